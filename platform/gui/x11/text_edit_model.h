// The content of a text edit box drawn by the kit itself (no native box):
// the text, the caret and a selection between an anchor and the caret, with
// the keys of a one-line edit box. Independent of any window system.
#pragma once

#include <cstddef>
#include <string>

namespace gui {

class TextEditModel {
public:
    // At most maxLength bytes of text (typing past it is ignored).
    explicit TextEditModel(std::size_t maxLength) : maxLength(maxLength) {}

    // New content, all of it selected, the caret at its end; cut to maxLength.
    void reset(const char* text);

    const std::string& text() const { return content; }
    std::size_t caret() const { return caretAt; }
    bool hasSelection() const { return anchor != caretAt; }
    std::size_t selectionStart() const { return anchor < caretAt ? anchor : caretAt; }
    std::size_t selectionEnd() const { return anchor < caretAt ? caretAt : anchor; }

    // Types c over the selection, or at the caret.
    void insert(char c);
    // Backspace and Delete: remove the selection, else the byte before or
    // after the caret.
    void deleteBackward();
    void deleteForward();
    // Caret moves; extend (Shift held) keeps the anchor, otherwise a move
    // drops the selection (Left and Right then stop at its edge, as in a
    // native box).
    void left(bool extend);
    void right(bool extend);
    void home(bool extend);
    void end(bool extend);
    // The caret at index (a click), clamped to the text.
    void place(std::size_t index, bool extend);

private:
    void removeSelection();
    void moveTo(std::size_t index, bool extend);

    std::size_t maxLength;
    std::string content;
    std::size_t caretAt = 0;
    std::size_t anchor = 0;
};

}  // namespace gui
