#include "tools/render/interrupt.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace vantrel::render {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void onSignal(int) { gInterrupted = 1; }

}  // namespace

void catchInterrupts() {
#ifdef _WIN32
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
#else
    struct sigaction action {};
    action.sa_handler = onSignal;
    // No SA_RESTART: a wait on the Wine helper's pipe ends at once (its
    // first start can take seconds); writes to files carry on by themselves.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool interrupted() { return gInterrupted != 0; }

void interruptAtTestStep(const char* step) {
    const char* wanted = std::getenv("VANTREL_RENDER_TEST_INTERRUPT");
    if (wanted != nullptr && std::strcmp(wanted, step) == 0) std::raise(SIGINT);
}

}  // namespace vantrel::render
