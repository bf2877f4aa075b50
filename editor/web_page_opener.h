// Opens the maker's web page in the user's browser. The opening goes through
// the frame's backend (the shell on Windows, nothing headless) unless a test
// installed an opener of its own to count the requests without a browser.
#pragma once

class CFrame;

namespace vantrel {

using WebPageOpenFunction = void (*)(const char* address);

// The address of the maker's web page (the product's, a build setting).
const char* makerWebPageAddress();

// Opens the page at address with the installed opener, or else through
// frame's backend. The result is not reported: a page that cannot be opened
// changes nothing.
void openWebPage(CFrame& frame, const char* address);

// Installs another opener (null: the frame's backend again) and returns the
// one it replaced.
WebPageOpenFunction setWebPageOpener(WebPageOpenFunction opener);

}  // namespace vantrel
