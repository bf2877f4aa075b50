// What a file's first bytes say it is: a Windows (PE) or Linux (ELF) library
// and for which width. The render command picks its program by it, and the
// loaders refuse a file that is no library of their kind before the system
// loader gives a bare error number.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel::common {

enum class LibraryFormat { NotALibrary, Windows32, Windows64, WindowsOther, Linux32, Linux64 };

// Bytes read from the start of a file; a PE header must begin within them.
constexpr std::size_t kLibraryHeadBytes = 4096;

// The format of a file whose first `size` bytes are `head`.
LibraryFormat libraryFormatOf(const unsigned char* head, std::size_t size);

// The format of the file at `path`; NotALibrary also when it cannot be read.
LibraryFormat readLibraryFormat(const std::string& path);

// The kind of library this program can load.
LibraryFormat nativeLibraryFormat();

// "a 32-bit Windows library", ... for messages.
const char* describeLibraryFormat(LibraryFormat format);

}  // namespace vantrel::common
