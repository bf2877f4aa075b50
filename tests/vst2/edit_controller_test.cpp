// The editor's seam as the VST 2 plug-in implements it: the values and
// texts a host reads, edits as audioMasterAutomate and nothing else, the
// host's tempo answer, and the coefficients-moved notification.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin_fixture.h"
#include "plugins/vst2/vantrel_plugin.h"

namespace {

class EditControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugin.create();
        ASSERT_NE(plugin.effect, nullptr);
    }
    vantrel::EditController& controller() { return *static_cast<VantrelPlugin*>(plugin.effect->object); }
    PluginUnderTest plugin;
};

TEST_F(EditControllerTest, ValuesAndTextsAreTheHostsOnes) {
    plugin.effect->setParameter(plugin.effect, kSmoothing, 0.25f);
    plugin.effect->setParameter(plugin.effect, kB1, -3.5f);
    for (VstInt32 index : {VstInt32(kRate), VstInt32(kTempo), VstInt32(kSmoothing), VstInt32(kA0), VstInt32(kB1),
                           VstInt32(kNumParams), VstInt32(-1)}) {
        EXPECT_EQ(controller().parameterValue(index), plugin.effect->getParameter(plugin.effect, index)) << index;
        char text[64];
        std::memset(text, '#', sizeof text);
        controller().parameterText(index, text, sizeof text);
        const std::string expected = vantrel::isParameterIndex(index) ? plugin.text(effGetParamDisplay, index) : "";
        EXPECT_EQ(text, expected) << index;
    }
}

TEST_F(EditControllerTest, TextsAreCutToTheCallersSize) {
    plugin.effect->setParameter(plugin.effect, kTempo, 1.0f);  // "480.000"
    char text[8];
    std::memset(text, '#', sizeof text);
    controller().parameterText(kTempo, text, 4);
    EXPECT_STREQ(text, "480");
    EXPECT_EQ(text[4], '#');
}

TEST_F(EditControllerTest, AnEditIsOneAutomationAndNothingElse) {
    plugin.host.clearCalls();
    controller().beginEdit(kSmoothing);
    controller().performEdit(kSmoothing, 0.5f);
    controller().endEdit(kSmoothing);
    ASSERT_EQ(plugin.host.calls.size(), 1u) << "VST 2 hosts get no begin or end of an edit";
    EXPECT_EQ(plugin.host.calls[0].opcode, audioMasterAutomate);
    EXPECT_EQ(plugin.host.calls[0].index, kSmoothing);
    EXPECT_EQ(plugin.host.calls[0].opt, 0.5f);
    EXPECT_EQ(plugin.effect->getParameter(plugin.effect, kSmoothing), 0.5f);
}

TEST_F(EditControllerTest, HostTempoFollowsTheCapabilityAnswer) {
    EXPECT_TRUE(controller().hostProvidesTempo());
    PluginUnderTest other;
    other.host.clearCanDo();
    other.create();
    ASSERT_NE(other.effect, nullptr);
    EXPECT_FALSE(static_cast<VantrelPlugin*>(other.effect->object)->hostProvidesTempo());
}

TEST_F(EditControllerTest, CoefficientsMovedIsTakenOnce) {
    EXPECT_FALSE(controller().takeCoefficientsMoved());
    float silence[2] = {};
    float* io[2] = {silence, silence + 1};
    plugin.effect->processReplacing(plugin.effect, io, io, 1);  // the first cycle starts
    EXPECT_TRUE(controller().takeCoefficientsMoved());
    EXPECT_FALSE(controller().takeCoefficientsMoved());
}

}  // namespace
