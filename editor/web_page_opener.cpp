#include "editor/web_page_opener.h"

#include <atomic>

#include "platform/gui/c_frame.h"
#include "product/maker_page.h"

namespace vantrel {

namespace {
std::atomic<WebPageOpenFunction> installedOpener{nullptr};
}

const char* makerWebPageAddress() { return product::kMakerUrl; }

void openWebPage(CFrame& frame, const char* address) {
    if (WebPageOpenFunction opener = installedOpener.load())
        opener(address);
    else
        frame.openWebPage(address);
}

WebPageOpenFunction setWebPageOpener(WebPageOpenFunction opener) { return installedOpener.exchange(opener); }

}  // namespace vantrel
