#include "platform/gui/x11/text_edit_model.h"

#include <algorithm>

namespace gui {

void TextEditModel::reset(const char* text) {
    content.assign(text ? text : "");
    if (content.size() > maxLength) content.resize(maxLength);
    anchor = 0;
    caretAt = content.size();
}

void TextEditModel::removeSelection() {
    const std::size_t start = selectionStart();
    content.erase(start, selectionEnd() - start);
    anchor = caretAt = start;
}

void TextEditModel::insert(char c) {
    if (hasSelection()) removeSelection();
    if (content.size() >= maxLength) return;
    content.insert(caretAt, 1, c);
    anchor = ++caretAt;
}

void TextEditModel::deleteBackward() {
    if (hasSelection()) return removeSelection();
    if (caretAt == 0) return;
    content.erase(--caretAt, 1);
    anchor = caretAt;
}

void TextEditModel::deleteForward() {
    if (hasSelection()) return removeSelection();
    if (caretAt < content.size()) content.erase(caretAt, 1);
}

void TextEditModel::moveTo(std::size_t index, bool extend) {
    caretAt = std::min(index, content.size());
    if (!extend) anchor = caretAt;
}

void TextEditModel::left(bool extend) {
    if (hasSelection() && !extend) return moveTo(selectionStart(), false);
    moveTo(caretAt > 0 ? caretAt - 1 : 0, extend);
}

void TextEditModel::right(bool extend) {
    if (hasSelection() && !extend) return moveTo(selectionEnd(), false);
    moveTo(caretAt + 1, extend);
}

void TextEditModel::home(bool extend) { moveTo(0, extend); }

void TextEditModel::end(bool extend) { moveTo(content.size(), extend); }

void TextEditModel::place(std::size_t index, bool extend) { moveTo(index, extend); }

}  // namespace gui
