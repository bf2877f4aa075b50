# The release version, from project(... VERSION) alone: the header
# <build>/generated/vantrel_version.h gives it to the code (product/version.h
# turns it into each format's version), and the packaging reads
# PROJECT_VERSION from the build's cache.
set(VANTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel_version.h.in ${VANTREL_GENERATED_DIR}/vantrel_version.h @ONLY)
