// What the editor needs of the plug-in it edits, whatever the plug-in format:
// parameter values and texts, the user's edits, and two facts that the audio
// side publishes. Each format's adaptor implements it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

class EditController {
public:
    virtual ~EditController() = default;

    // The value of parameter index as the host sees it (normally 0..1).
    virtual float parameterValue(int32_t index) const = 0;
    // The host-facing display text of parameter index (the rate's label, ...).
    virtual void parameterText(int32_t index, char* text, std::size_t size) const = 0;

    // One user edit of parameter index: begin, one or more values, end.
    virtual void beginEdit(int32_t index) = 0;
    virtual void performEdit(int32_t index, float value) = 0;
    virtual void endEdit(int32_t index) = 0;

    // True when the host supplies the tempo (a tempo value of 0 then follows it).
    virtual bool hostProvidesTempo() const = 0;
    // True once after the coefficients moved since the last call. The audio
    // side raises it from its own thread; the editor takes it at idle.
    virtual bool takeCoefficientsMoved() = 0;

    // The editor's scale the user chose in its zoom menu (1, 2, 3), or 0 to
    // follow the host; kept where the format keeps it (the plug-in's state),
    // here only while the editor lives. Main thread.
    virtual int editorZoom() const { return 0; }
    virtual void setEditorZoom(int /*zoom*/) {}
    // Whether the editor may rebuild its window at another scale while open
    // (the zoom menu): not where the host holds on to the window it was
    // given.
    virtual bool editorCanRescale() const { return true; }
};

}  // namespace vantrel
