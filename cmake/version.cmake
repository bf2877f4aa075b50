# The release version, from project(... VERSION) alone: the header
# <build>/generated/vantrel_version.h gives it to the code (the VST 2 vendor
# version), and the packaging reads PROJECT_VERSION from the build's cache.
#
# The vendor version is major * 1000 + minor * 100 + patch (1.0.10 -> 1010);
# a minor above 9 or a patch above 99 would run into the next digit.
if(PROJECT_VERSION_MINOR GREATER 9 OR PROJECT_VERSION_PATCH GREATER 99)
  message(FATAL_ERROR "Version ${PROJECT_VERSION} has no VST 2 vendor version (minor 0-9, patch 0-99)")
endif()
math(EXPR VANTREL_VENDOR_VERSION
  "${PROJECT_VERSION_MAJOR} * 1000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
set(VANTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel_version.h.in ${VANTREL_GENERATED_DIR}/vantrel_version.h @ONLY)
