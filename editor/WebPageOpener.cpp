#include "editor/WebPageOpener.h"

#include <atomic>

namespace vantrel {

namespace {
std::atomic<WebPageOpenFunction> currentOpener{&openWebPageWithSystem};
}

const char* makerWebPageAddress() { return VANTREL_MAKER_URL; }

void openWebPage(const char* address) { currentOpener.load()(address); }

WebPageOpenFunction setWebPageOpener(WebPageOpenFunction opener) {
    return currentOpener.exchange(opener ? opener : &openWebPageWithSystem);
}

#ifndef _WIN32
// Native builds are for tests and tools: no browser is started from them.
void openWebPageWithSystem(const char*) {}
#endif

}  // namespace vantrel
