// The build variant of a per-variant test program: the program links that
// variant's plug-in or, like the engine tests, takes only its channel count
// (vantrel_add_variant_test defines VANTREL_TEST_MONO).
#pragma once

#include <cstdint>

#if VANTREL_TEST_MONO
constexpr bool kTestingMono = true;
#else
constexpr bool kTestingMono = false;
#endif
constexpr int32_t kTestChannels = kTestingMono ? 1 : 2;
