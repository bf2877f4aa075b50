// The editor's view: createView("editor") of an instance, over the same
// VantrelEditor as the other formats. Compiled into the module with the
// kit's backend (plug_view.cpp), or without an editor (plug_view_none.cpp).
#pragma once

#include "platform/vst3/vst3.h"

namespace vantrel::vst3fx {

class VantrelComponent;

// A new view of the instance's editor (one reference, the caller's), or
// null when the build has none or the editor could not be made.
vst3::IPlugView* createEditorView(VantrelComponent& instance);

}  // namespace vantrel::vst3fx
