// CParamDisplay: converter asked at every draw with the value and user data,
// background cut from the back offset.
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "kit_fixture.h"

using namespace kit_test;

namespace {

int gCalls = 0;

void copyUserData(float, char* text, void* userData) {
    ++gCalls;
    EXPECT_STREQ(text, "");  // handed over empty
    if (userData) std::strcpy(text, static_cast<const char*>(userData));
}

void percent(float value, char* text) {
    ++gCalls;
    std::sprintf(text, "%.1f %%", value * 100.0);
}

}  // namespace

TEST(ParamDisplay, ConverterWithUserDataIsAskedAtEveryDraw) {
    FrameFixture f;
    char label[16] = "1/4";
    auto* display = new CParamDisplay(CRect(348, 62, 429, 74), nullptr, 0);
    display->setStringConvert(copyUserData, label);
    f.frame->addView(display);
    gCalls = 0;
    f.editor.idle();
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(display->getDrawnText(), "1/4");
    // The text is read at the draw, which follows a value change.
    std::strcpy(label, "infinity");
    f.editor.idle();
    EXPECT_EQ(gCalls, 1);  // value unchanged: not redrawn
    display->setValue(1.0f);
    f.editor.idle();
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(display->getDrawnText(), "infinity");
    // Without user data the text stays empty.
    display->setStringConvert(copyUserData, nullptr);
    f.editor.idle();
    EXPECT_EQ(display->getDrawnText(), "");
}

TEST(ParamDisplay, ConverterWithoutUserDataAndTheDefaultText) {
    FrameFixture f;
    auto* withConverter = new CParamDisplay(CRect(0, 0, 80, 12));
    withConverter->setStringConvert(percent);
    withConverter->setValue(1.0f / 3.0f);
    auto* plain = new CParamDisplay(CRect(0, 20, 80, 32));
    plain->setValue(0.25f);
    f.frame->addView(withConverter);
    f.frame->addView(plain);
    f.editor.idle();
    EXPECT_EQ(withConverter->getDrawnText(), "33.3 %");
    EXPECT_EQ(plain->getDrawnText(), "0.25");
}

TEST(ParamDisplay, BackgroundComesFromTheBackOffsetAndTextIsInk) {
    FrameFixture f(100, 40);
    CBitmap* background = coordinateBitmap(100, 40);
    auto* display = new CParamDisplay(CRect(10, 20, 91, 32), background, 0);
    background->forget();
    display->setBackOffset(CPoint(10, 20));
    display->setFont(kNormalFont);
    display->setFontColor(kBlackCColor);
    display->setHoriAlign(kLeftText);
    display->setStringConvert(percent);
    display->setValue(1.0f);
    f.frame->addView(display);
    f.editor.idle();
    EXPECT_EQ(display->getDrawnText(), "100.0 %");
    // Right of the text: the background pixel that lies under the field.
    EXPECT_EQ(f.frame->pixel(88, 21), (CColor{88, 21, 7, 0}));
    // Some black ink near the left edge, none outside the field.
    int ink = 0;
    for (CCoord y = 20; y < 32; ++y)
        for (CCoord x = 10; x < 40; ++x) ink += f.frame->pixel(x, y) == kBlackCColor;
    EXPECT_GT(ink, 10);
    for (CCoord x = 0; x < 100; ++x) {
        EXPECT_NE(f.frame->pixel(x, 19), kBlackCColor);
        EXPECT_NE(f.frame->pixel(x, 32), kBlackCColor);
    }
    EXPECT_NE(f.frame->pixel(10, 26), kBlackCColor);  // one pixel in from the left
}
