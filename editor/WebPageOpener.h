// Opens the maker's web page in the user's browser. The opening goes through
// a replaceable function so that tests can count the requests without a
// browser; on Windows the default asks the shell, elsewhere it does nothing.
#pragma once

namespace vantrel {

using WebPageOpenFunction = void (*)(const char* address);

// The address of the maker's web page (a build setting).
const char* makerWebPageAddress();

// Opens the page at address with the current opener. The result is not
// reported: a page that cannot be opened changes nothing.
void openWebPage(const char* address);

// Installs another opener (null restores the default) and returns the one
// it replaced.
WebPageOpenFunction setWebPageOpener(WebPageOpenFunction opener);

// The platform's own opener.
void openWebPageWithSystem(const char* address);

}  // namespace vantrel
