// Headless backend only: what native tests do in place of a user at the
// keyboard. Mouse input goes through CFrame::mouseDown/mouseMoved/mouseUp.
#pragma once

class CFrame;

namespace gui::testing {

// Types characters into the open edit box (the first replaces the selected
// text, '\b' deletes the last character). Answers false when no edit is open.
bool typeText(CFrame& frame, const char* characters);
// Return: ends the open edit. Answers false when no edit is open.
bool pressReturn(CFrame& frame);
// The box loses the keyboard focus: headless, the same path as Return (there
// is no focus to lose); the Win32 tests cover the focus path itself.
bool leaveTextEdit(CFrame& frame);
// The box's content while an edit is open, empty otherwise.
const char* editBoxText(CFrame& frame);

}  // namespace gui::testing
