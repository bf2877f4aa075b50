// Text for the Win32 backend: GDI on the back buffer's memory DC.
#include <windows.h>

#include "platform/gui/CDrawContext.h"

void CDrawContext::drawString(const char*, const CRect&, CFont, const CColor&, CHoriTxtAlign) {}
