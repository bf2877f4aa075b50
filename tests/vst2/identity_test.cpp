// What only the linked adaptor shows of its identity (the rest, written once
// for every harness, is identity_cases.cpp): the object behind the record
// and its engine, and an entry called without a host.
#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "tests/support/variant_identity.h"

namespace {

TEST(LinkedIdentity, TheObjectOwnsItsRecordAndItsEngineHasTheVariantsChannels) {
    PluginUnderTest plugin;
    plugin.create();
    ASSERT_NE(plugin.effect, nullptr);
    EXPECT_EQ(static_cast<VantrelEffect*>(plugin.effect->object)->getAeffect(), plugin.effect);
    const auto& expected = vantrel::testsupport::variantIdentity(kTestingMono ? "mono" : "stereo");
    EXPECT_EQ(plugin.engine().channels(), expected.channels);
}

TEST(LinkedIdentity, MainWithoutAHostGivesNull) { EXPECT_EQ(vantrelMain(nullptr), nullptr); }

}  // namespace
