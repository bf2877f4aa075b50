// A module without an editor: no view.
#include "plugins/vst3/plug_view.h"

namespace vantrel::vst3fx {

vst3::IPlugView* createEditorView(VantrelComponent&) { return nullptr; }

}  // namespace vantrel::vst3fx
