// No window system headless: 1x, unless a test sets the scale on the editor.
#include "platform/gui/display_scale.h"

namespace gui {

double displayScaleFactor(void*) { return 1.0; }

}  // namespace gui
