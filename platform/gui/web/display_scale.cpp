// The page sizes the editor's canvas itself (CSS pixels): the frame is
// drawn at 1x unless the page sets the scale on the editor.
#include "platform/gui/display_scale.h"

namespace gui {

double displayScaleFactor(void*) { return 1.0; }

}  // namespace gui
