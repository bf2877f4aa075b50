// The shipped library under test (VANTREL_DLL_KIND) as the identity table
// gives it, and helpers of the tests that drive it through the test host.
#pragma once

#include <string>

#include "tests/support/variant_identity.h"
#include "tools/testhost/test_host.h"

namespace vantrel::wintest {

// The identity row of the library under test; ends the test program with
// status 2 when VANTREL_DLL_KIND names no known kind.
const testsupport::VariantIdentity& pluginKind();

// Loads the DLL under test into `host` and calls main; returns the record or
// null (with a failure added to the running test).
AEffect* loadAndOpen(testhost::TestHost& host);

// Host answers of a host that sends time information, 120 bpm at position 0.
void answerAsTimeInfoHost(testhost::TestHost& host);

}  // namespace vantrel::wintest
