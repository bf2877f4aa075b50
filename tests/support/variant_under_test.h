// The build variant that a per-variant test program is linked with
// (vantrel_add_variant_test defines VANTREL_TEST_MONO).
#pragma once

#include <cstdint>

#if VANTREL_TEST_MONO
constexpr bool kTestingMono = true;
#else
constexpr bool kTestingMono = false;
#endif
constexpr int32_t kTestChannels = kTestingMono ? 1 : 2;
