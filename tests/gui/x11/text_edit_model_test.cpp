// The kit-drawn edit box's content: keys of a one-line box over a text that
// starts all selected.
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/x11/text_edit_model.h"

namespace {

using gui::TextEditModel;

constexpr std::size_t kMax = 8;

// One key script: l r h e (Left Right Home End), L R H E (the same with
// Shift), < (Backspace), > (Delete); anything else is typed.
void play(TextEditModel& model, const std::string& keys) {
    for (char k : keys) {
        switch (k) {
            case 'l':
                model.left(false);
                break;
            case 'r':
                model.right(false);
                break;
            case 'h':
                model.home(false);
                break;
            case 'e':
                model.end(false);
                break;
            case 'L':
                model.left(true);
                break;
            case 'R':
                model.right(true);
                break;
            case 'H':
                model.home(true);
                break;
            case 'E':
                model.end(true);
                break;
            case '<':
                model.deleteBackward();
                break;
            case '>':
                model.deleteForward();
                break;
            default:
                model.insert(k);
                break;
        }
    }
}

struct Case {
    const char* start;
    const char* keys;
    const char* text;
    std::size_t caret;
    std::size_t selectionStart;
    std::size_t selectionEnd;
};

class Keys : public ::testing::TestWithParam<Case> {};

TEST_P(Keys, GiveTextCaretAndSelection) {
    const Case& c = GetParam();
    TextEditModel model(kMax);
    model.reset(c.start);
    play(model, c.keys);
    EXPECT_EQ(model.text(), c.text);
    EXPECT_EQ(model.caret(), c.caret);
    EXPECT_EQ(model.selectionStart(), c.selectionStart);
    EXPECT_EQ(model.selectionEnd(), c.selectionEnd);
}

INSTANTIATE_TEST_SUITE_P(
    TextEditModel, Keys,
    ::testing::Values(Case{"auto", "", "auto", 4, 0, 4},            // opened all selected
                      Case{"auto", "120", "120", 3, 3, 3},          // the first key replaces it
                      Case{"auto", "<", "", 0, 0, 0},               // Backspace clears the selection
                      Case{"auto", ">", "", 0, 0, 0},               // so does Delete
                      Case{"auto", "l", "auto", 0, 0, 0},           // Left stops at the selection's start
                      Case{"auto", "r", "auto", 4, 4, 4},           // Right at its end
                      Case{"auto", "hX", "Xauto", 1, 1, 1},         // typing at Home
                      Case{"auto", "e<<", "au", 2, 2, 2},           // Backspace before the caret
                      Case{"auto", "hr>", "ato", 1, 1, 1},          // Delete after it
                      Case{"auto", "h<", "auto", 0, 0, 0},          // nothing before the start
                      Case{"auto", "e>", "auto", 4, 4, 4},          // nothing after the end
                      Case{"auto", "hlllrrrrrr", "auto", 4, 4, 4},  // moves stop at both ends
                      Case{"auto", "hRR9", "9to", 1, 1, 1},         // Shift-Right selects, typing replaces
                      Case{"auto", "eLL<", "au", 2, 2, 2},          // Shift-Left selects, Backspace removes
                      Case{"auto", "lE", "auto", 4, 0, 4},          // Shift-End from the start
                      Case{"12345678", "e9", "12345678", 8, 8, 8},  // full: typing is ignored
                      Case{"123456789", "", "12345678", 8, 0, 8},   // a longer text is cut
                      Case{"", "140.5", "140.5", 5, 5, 5},          // from empty
                      Case{"auto", "hrr7e8", "au7to8", 6, 6, 6}));  // typing in the middle

TEST(TextEditModel, PlaceClampsAndExtends) {
    TextEditModel model(kMax);
    model.reset("120");
    model.place(99, false);
    EXPECT_EQ(model.caret(), 3u);
    EXPECT_FALSE(model.hasSelection());
    model.place(1, true);
    EXPECT_EQ(model.selectionStart(), 1u);
    EXPECT_EQ(model.selectionEnd(), 3u);
    model.reset(nullptr);
    EXPECT_EQ(model.text(), "");
}

}  // namespace
