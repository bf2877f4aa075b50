// CTextEdit: the edit box opens on a click with the text selected; Return or
// leaving the field ends it, and only a changed text is reported.
#include <cstring>

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/gui/headless/testing.h"

using namespace kit_test;
using gui::testing::editBoxText;
using gui::testing::leaveTextEdit;
using gui::testing::pressReturn;
using gui::testing::typeText;

namespace {

struct EditFixture : FrameFixture {
    EditFixture() {
        field = new CTextEdit(CRect(348, 102, 429, 114), &listener, 333, "", nullptr, 0);
        field->setText("120.000  bpm");
        frame->addView(field);
        frame->addView(new CParamDisplay(CRect(0, 0, 50, 12)));
        editor.idle();
    }
    void openBox() { frame->mouseDown(CPoint(360, 108), kLButton), frame->mouseUp(CPoint(360, 108), 0); }
    RecordingListener listener;
    CTextEdit* field;
};

enum class End { kReturn, kLeave, kClickElsewhere };

}  // namespace

TEST(TextEdit, EndOfEditReportsOnlyAChangedText) {
    struct Case {
        const char* typed;  // '\b' deletes
        End end;
        const char* text;  // the field's text afterwards
        bool reported;
    };
    const Case cases[] = {
        {"120", End::kReturn, "120", true},
        {"abc", End::kLeave, "abc", true},  // headless: the path of Return
        {"9", End::kClickElsewhere, "9", true},
        {"", End::kReturn, "120.000  bpm", false},              // nothing typed
        {"120.000  bpm", End::kReturn, "120.000  bpm", false},  // same text again
        {"x\b", End::kReturn, "", true},                        // emptied
    };
    for (const Case& c : cases) {
        EditFixture f;
        f.openBox();
        ASSERT_EQ(f.frame->getEditingTextEdit(), f.field);
        EXPECT_TRUE(f.field->isEditing());
        EXPECT_STREQ(editBoxText(*f.frame), "120.000  bpm");
        ASSERT_TRUE(typeText(*f.frame, c.typed));
        switch (c.end) {
            case End::kReturn:
                EXPECT_TRUE(pressReturn(*f.frame));
                break;
            case End::kLeave:
                EXPECT_TRUE(leaveTextEdit(*f.frame));
                break;
            case End::kClickElsewhere:
                f.frame->mouseDown(CPoint(10, 5), kLButton);
                f.frame->mouseUp(CPoint(10, 5), 0);
                break;
        }
        EXPECT_EQ(f.frame->getEditingTextEdit(), nullptr) << c.typed;
        EXPECT_FALSE(f.field->isEditing());
        EXPECT_STREQ(f.field->getText(), c.text) << c.typed;
        ASSERT_EQ(f.listener.heard.size(), c.reported ? 1u : 0u) << c.typed;
        if (c.reported) {
            EXPECT_EQ(f.listener.heard[0].tag, 333);
            EXPECT_EQ(f.listener.lastContext, f.frame->getDrawContext());
            EXPECT_EQ(f.field->getDrawnText(), c.text);  // redrawn before the listener heard
        }
        // A second Return has nothing to end.
        EXPECT_FALSE(pressReturn(*f.frame));
    }
}

TEST(TextEdit, ListenerMayRewriteTheTextItWasToldAbout) {
    struct Rewriter : CControlListener {
        void valueChanged(CDrawContext* context, CControl* control) override {
            auto* field = static_cast<CTextEdit*>(control);
            char text[CParamDisplay::kTextSize];
            field->getText(text);
            seen = text;
            field->setText("bad");
            field->update(context);
        }
        std::string seen;
    } rewriter;
    FrameFixture f;
    auto* field = new CTextEdit(CRect(0, 0, 80, 12), &rewriter, 333);
    f.frame->addView(field);
    f.editor.idle();
    EXPECT_STREQ(field->getText(), "");
    f.frame->mouseDown(CPoint(5, 5), kLButton);
    typeText(*f.frame, "abc");
    pressReturn(*f.frame);
    EXPECT_EQ(rewriter.seen, "abc");
    EXPECT_STREQ(field->getText(), "bad");
    EXPECT_EQ(field->getDrawnText(), "bad");
}

TEST(TextEdit, SetTextMarksDirtyOnlyOnChangeAndTruncates) {
    EditFixture f;
    EXPECT_FALSE(f.field->isDirty());
    f.field->setText("120.000  bpm");
    EXPECT_FALSE(f.field->isDirty());
    f.field->setText("auto");
    EXPECT_TRUE(f.field->isDirty());
    f.editor.idle();
    EXPECT_EQ(f.field->getDrawnText(), "auto");
    std::string longText(400, 'x');
    f.field->setText(longText.c_str());
    EXPECT_EQ(std::strlen(f.field->getText()), static_cast<size_t>(CParamDisplay::kTextSize - 1));
    f.field->setText(nullptr);
    EXPECT_STREQ(f.field->getText(), "");
}

TEST(TextEdit, DeletingTheFrameMidEditReportsNothing) {
    RecordingListener listener;
    {
        FrameFixture f;
        f.frame->addView(new CTextEdit(CRect(0, 0, 80, 12), &listener, 333, "old"));
        f.frame->mouseDown(CPoint(5, 5), kLButton);
        typeText(*f.frame, "new");
    }
    EXPECT_TRUE(listener.heard.empty());
}
