// The VST 2 vendor version a release must answer, from the project version
// that CMake passes to the tests (VANTREL_PROJECT_VERSION, "major.minor.patch"):
// major * 1000 + minor * 100 + patch.
#pragma once

namespace vantrel::testsupport {

constexpr int vendorVersionOf(const char* text) {
    int parts[3] = {0, 0, 0};
    for (int part = 0; *text && part < 3; ++text) {
        if (*text == '.')
            ++part;
        else
            parts[part] = parts[part] * 10 + (*text - '0');
    }
    return parts[0] * 1000 + parts[1] * 100 + parts[2];
}

static_assert(vendorVersionOf("1.0.10") == 1010);
static_assert(vendorVersionOf("2.3.4") == 2304);

constexpr int kProjectVendorVersion = vendorVersionOf(VANTREL_PROJECT_VERSION);

}  // namespace vantrel::testsupport
