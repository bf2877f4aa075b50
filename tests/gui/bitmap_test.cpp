// CBitmap: reference counting, opaque and transparent drawing, loading from
// what the editor hands over.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "tests/gui/committed_bitmap.h"

using namespace kit_test;

TEST(Bitmap, LastForgetFreesAndNotBefore) {
    const int before = CBitmap::liveCount();
    CBitmap* b = solidBitmap(2, 2, kRed);
    b->remember();
    b->remember();
    EXPECT_EQ(b->getNbReference(), 3);
    b->forget();
    b->forget();
    EXPECT_EQ(CBitmap::liveCount(), before + 1);
    b->forget();
    EXPECT_EQ(CBitmap::liveCount(), before);
}

TEST(Bitmap, ControlsAndFrameHoldTheirOwnReferences) {
    const int before = CBitmap::liveCount();
    {
        FrameFixture f(40, 40);
        CBitmap* track = solidBitmap(20, 5, kGreen);
        CBitmap* handle = ballBitmap(5, 5, kRed);
        f.frame->addView(new CHorizontalSlider(CRect(0, 0, 20, 5), nullptr, 0, 0, 15, handle, track));
        track->forget();
        handle->forget();
        EXPECT_EQ(track->getNbReference(), 1);  // the slider's
        EXPECT_EQ(CBitmap::liveCount(), before + 3);
    }
    EXPECT_EQ(CBitmap::liveCount(), before);
}

TEST(Bitmap, DrawTransparentLeavesOutExactlyWhite) {
    const uint32_t src[4] = {0xFFFFFF, 0xFEFFFF, 0xFFFFFE, 0x000000};
    CBitmap* b = new CBitmap(4, 1, src);
    std::vector<uint32_t> buffer(4, kBlue.packed());
    CDrawContext context(buffer.data(), 4, 1);
    b->drawTransparent(&context, CRect(0, 0, 4, 1));
    EXPECT_EQ(context.getPixel(0, 0), kBlue);                       // white left out
    EXPECT_EQ(context.getPixel(1, 0), (CColor{254, 255, 255, 0}));  // near-white copied
    EXPECT_EQ(context.getPixel(2, 0), (CColor{255, 255, 254, 0}));
    EXPECT_EQ(context.getPixel(3, 0), kBlackCColor);
    b->draw(&context, CRect(0, 0, 4, 1));
    EXPECT_EQ(context.getPixel(0, 0), kWhiteCColor);  // opaque draw copies white
    b->forget();
}

TEST(Bitmap, DrawsFromOffsetAndStopsAtItsEdges) {
    CBitmap* b = coordinateBitmap(10, 10);
    std::vector<uint32_t> buffer(20 * 20, kBlue.packed());
    CDrawContext context(buffer.data(), 20, 20);
    // 8 x 8 asked from offset (6, 7): only 4 x 3 exist.
    b->draw(&context, CRect(2, 3, 10, 11), CPoint(6, 7));
    EXPECT_EQ(context.getPixel(2, 3), (CColor{6, 7, 7, 0}));
    EXPECT_EQ(context.getPixel(5, 5), (CColor{9, 9, 7, 0}));
    EXPECT_EQ(context.getPixel(6, 3), kBlue);
    EXPECT_EQ(context.getPixel(2, 6), kBlue);
    // Destinations off the buffer are clipped.
    b->draw(&context, CRect(-5, -5, 5, 5));
    EXPECT_EQ(context.getPixel(0, 0), (CColor{5, 5, 7, 0}));
    b->forget();
}

TEST(Bitmap, UnknownResourceIsEmptyAndDrawsNothing) {
    CBitmap* b = new CBitmap(committedBitmap(9999));
    EXPECT_EQ(b->getWidth(), 0);
    EXPECT_EQ(b->getHeight(), 0);
    std::vector<uint32_t> buffer(4, kBlue.packed());
    CDrawContext context(buffer.data(), 2, 2);
    b->draw(&context, CRect(0, 0, 2, 2));
    EXPECT_EQ(context.getPixel(1, 1), kBlue);
    b->forget();
}

TEST(Bitmap, LoadsTheCommittedBitmapsWithTheirSizes) {
    struct Expected {
        long id;
        CCoord w, h;
    };
    const Expected table[] = {{128, 483, 354}, {129, 199, 17}, {130, 17, 17},
                              {131, 17, 112},  {132, 17, 16},  {133, 168, 50}};
    // The files are committed: a missing one fails here.
    for (const auto& e : table) {
        CBitmap* b = new CBitmap(committedBitmap(e.id));
        EXPECT_EQ(b->getWidth(), e.w) << e.id;
        EXPECT_EQ(b->getHeight(), e.h) << e.id;
        b->forget();
    }
    // Handles are drawn with white left out: their corners are pure white.
    CBitmap* handle = new CBitmap(committedBitmap(130));
    EXPECT_EQ(handle->getPixel(0, 0), kWhiteCColor);
    handle->forget();
}

// The backend knows no bitmap of its own: it decodes the bytes it is handed,
// whatever the ID, and nothing without them; one ID with other bytes is
// another bitmap.
TEST(Bitmap, TheBackendLoadsWhatItIsHandedNotWhatTheIdNames) {
    const gui::BitmapResource background = committedBitmap(128);
    const gui::BitmapResource handle = committedBitmap(130);
    ASSERT_NE(background.data, nullptr);
    ASSERT_NE(handle.data, nullptr);
    struct Case {
        const char* name;
        gui::BitmapResource resource;
        CCoord width, height;
    };
    const Case cases[] = {
        {"its own bytes", background, 483, 354},
        {"the handle's bytes under the background's ID", {128, "other", handle.data, handle.size}, 17, 17},
        {"an unknown ID with the background's bytes", {4242, nullptr, background.data, background.size}, 483, 354},
        {"the background's ID without bytes", {128, "128_background.bmp", nullptr, 0}, 0, 0},
        {"a cut file", {128, "cut", background.data, 40}, 0, 0},
    };
    for (const Case& c : cases) {
        CBitmap* b = new CBitmap(c.resource);
        EXPECT_EQ(b->getWidth(), c.width) << c.name;
        EXPECT_EQ(b->getHeight(), c.height) << c.name;
        b->forget();
    }
}

// Bitmaps alive when the decoded resources are dropped keep their pixels
// (under ASan a freed picture would be a use after free), and a later bitmap
// decodes the same picture again.
TEST(Bitmap, LiveBitmapsOutlastForgettingTheDecodedResources) {
    CBitmap* first = new CBitmap(committedBitmap(128));
    CBitmap* second = new CBitmap(committedBitmap(128));
    CBitmap::forgetDecodedResources();
    CBitmap* third = new CBitmap(committedBitmap(128));
    ASSERT_TRUE(first->isLoaded() && third->isLoaded());
    for (const CPoint p : {CPoint(0, 0), CPoint(240, 177), CPoint(482, 353), CPoint(17, 301)}) {
        EXPECT_EQ(first->getPixel(p.h, p.v), second->getPixel(p.h, p.v)) << p.h << "," << p.v;
        EXPECT_EQ(first->getPixel(p.h, p.v), third->getPixel(p.h, p.v)) << p.h << "," << p.v;
    }
    std::vector<uint32_t> drawn(4, kBlue.packed());
    CDrawContext context(drawn.data(), 2, 2);
    first->forget();
    second->draw(&context, CRect(0, 0, 2, 2), CPoint(240, 177));
    EXPECT_EQ(context.getPixel(0, 0), third->getPixel(240, 177));
    second->forget();
    third->forget();
}

TEST(Bitmap, FrameIsBlackWhereItsBackgroundDoesNotReach) {
    struct Case {
        const char* name;
        CCoord width, height;  // of the background; 0 x 0: none loaded
    };
    const Case cases[] = {{"frame-sized", 40, 30}, {"narrower and lower", 25, 20}, {"missing", 0, 0}};
    for (const Case& c : cases) {
        FrameFixture f(40, 30);
        CBitmap* background = c.width ? solidBitmap(c.width, c.height, kGreen) : new CBitmap(committedBitmap(9999));
        f.frame->setBackground(background);
        background->forget();
        f.frame->idle();
        const bool inside = c.width > 0;
        EXPECT_EQ(f.frame->pixel(0, 0), inside ? kGreen : kBlackCColor) << c.name;
        EXPECT_EQ(f.frame->pixel(c.width ? c.width - 1 : 0, c.height ? c.height - 1 : 0),
                  inside ? kGreen : kBlackCColor)
            << c.name;
        if (c.width < 40) {
            EXPECT_EQ(f.frame->pixel(c.width, 0), kBlackCColor) << c.name;
        }
        if (c.height < 30) {
            EXPECT_EQ(f.frame->pixel(0, c.height), kBlackCColor) << c.name;
        }
        EXPECT_EQ(f.frame->pixel(39, 29), c.width == 40 ? kGreen : kBlackCColor) << c.name;
    }
}
