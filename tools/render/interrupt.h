// Ctrl-C and termination for the render command: the signal only raises a
// flag, which the render checks between blocks and around the rename, so
// that what it says afterwards is what happened to the output.
#pragma once

namespace vantrel::render {

// Catches SIGINT, SIGTERM (and SIGHUP where it exists); a write beyond a
// file size limit then fails as a full disk does instead of ending the
// program.
void catchInterrupts();
bool interrupted();

// A test hook: with VANTREL_RENDER_TEST_INTERRUPT set to `step` the program
// raises SIGINT at that step itself ("first-block", "before-rename",
// "after-rename"), so that the tests can hit the windows around the rename.
void interruptAtTestStep(const char* step);

}  // namespace vantrel::render
