// The release version, from project(Vantrel VERSION ...) alone (through the
// generated vantrel_version.h), and the one way each format writes it.
#pragma once

#include <cstdint>

#include "vantrel_version.h"

namespace vantrel::product {

struct Version {
    int32_t major;
    int32_t minor;
    int32_t patch;
};

constexpr Version kVersion = {VANTREL_VERSION_MAJOR, VANTREL_VERSION_MINOR, VANTREL_VERSION_PATCH};
// "major.minor.patch", as CLAP descriptors and the packages carry it.
constexpr const char* kVersionText = VANTREL_VERSION_TEXT;

// VST 2's vendor version is one number: major * 1000 + minor * 100 + patch
// (1.0.10 answers 1010), which orders releases only while the minor stays
// below 10 and the patch below 100.
constexpr bool hasVst2VendorVersion(Version v) {
    return v.major >= 0 && v.minor >= 0 && v.minor <= 9 && v.patch >= 0 && v.patch <= 99;
}
constexpr int32_t vst2VendorVersion(Version v) { return v.major * 1000 + v.minor * 100 + v.patch; }

// LV2 has no major version (a new major is a new URI) and reads a version as
// minor.micro, compared in that order. It also reads an odd minor or micro
// number as a development build, and a minor of 0 as an experimental
// plug-in that hosts hide by default. So each release maps to even numbers
// and a minor above 0: minor = 2 * (1000 * major + minor), micro = 2 * patch
// (1.0.10 is 2000.20). Later releases always compare higher, and the odd
// numbers stay free for builds between releases.
struct Lv2Version {
    int32_t minor;
    int32_t micro;
};
constexpr Lv2Version lv2Version(Version v) { return {2 * (1000 * v.major + v.minor), 2 * v.patch}; }
// Releases must be told apart by LV2: a major of at least 1 and a minor below 1000.
constexpr bool hasLv2Version(Version v) { return v.major >= 1 && v.minor >= 0 && v.minor < 1000 && v.patch >= 0; }

static_assert(hasVst2VendorVersion(kVersion),
              "the project version has no VST 2 vendor version (minor 0-9, patch 0-99)");
static_assert(hasLv2Version(kVersion), "the project version has no LV2 version (major 1 or more, minor below 1000)");

}  // namespace vantrel::product
