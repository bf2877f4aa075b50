#include "tools/common/library_format.h"

#include <cstdint>
#include <cstdio>

namespace vantrel::common {

namespace {

// The DOS header's offset of the PE header, the PE signature and the COFF
// machine values; the ELF identification bytes.
constexpr std::size_t kPeOffsetField = 0x3C;
constexpr uint16_t kMachineI386 = 0x014C;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr std::size_t kElfClassByte = 4;
constexpr unsigned char kElfClass32 = 1;
constexpr unsigned char kElfClass64 = 2;

uint32_t littleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

LibraryFormat libraryFormatOf(const unsigned char* head, std::size_t size) {
    if (size > kElfClassByte && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') {
        if (head[kElfClassByte] == kElfClass32) return LibraryFormat::Linux32;
        if (head[kElfClassByte] == kElfClass64) return LibraryFormat::Linux64;
        return LibraryFormat::NotALibrary;
    }
    if (size < kPeOffsetField + 4 || head[0] != 'M' || head[1] != 'Z') return LibraryFormat::NotALibrary;
    const std::size_t pe = littleEndian(head + kPeOffsetField, 4);
    if (pe > size || size - pe < 6) return LibraryFormat::NotALibrary;
    if (head[pe] != 'P' || head[pe + 1] != 'E' || head[pe + 2] != 0 || head[pe + 3] != 0)
        return LibraryFormat::NotALibrary;
    switch (littleEndian(head + pe + 4, 2)) {
        case kMachineI386:
            return LibraryFormat::Windows32;
        case kMachineAmd64:
            return LibraryFormat::Windows64;
        default:
            return LibraryFormat::WindowsOther;
    }
}

LibraryFormat readLibraryFormat(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return LibraryFormat::NotALibrary;
    unsigned char head[kLibraryHeadBytes];
    const std::size_t size = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return libraryFormatOf(head, size);
}

LibraryFormat nativeLibraryFormat() {
    constexpr bool wide = sizeof(void*) == 8;
#ifdef _WIN32
    return wide ? LibraryFormat::Windows64 : LibraryFormat::Windows32;
#else
    return wide ? LibraryFormat::Linux64 : LibraryFormat::Linux32;
#endif
}

const char* describeLibraryFormat(LibraryFormat format) {
    switch (format) {
        case LibraryFormat::Windows32:
            return "a 32-bit Windows library";
        case LibraryFormat::Windows64:
            return "a 64-bit Windows library";
        case LibraryFormat::WindowsOther:
            return "a Windows library for another processor";
        case LibraryFormat::Linux32:
            return "a 32-bit Linux library";
        case LibraryFormat::Linux64:
            return "a 64-bit Linux library";
        case LibraryFormat::NotALibrary:
            break;
    }
    return "not a plug-in library";
}

}  // namespace vantrel::common
