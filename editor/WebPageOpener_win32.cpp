// The Windows opener: the shell opens the address with the user's browser.
#include <windows.h>
#include <shellapi.h>

#include "editor/WebPageOpener.h"

namespace vantrel {

void openWebPageWithSystem(const char* address) {
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace vantrel
