#include "tests/windows/plugin_kind.h"

#include <gtest/gtest.h>

namespace vantrel::wintest {

const testsupport::VariantIdentity& pluginKind() {
    static const testsupport::VariantIdentity& found = testsupport::variantIdentity(testhost::dllKindFromEnv());
    return found;
}

AEffect* loadAndOpen(testhost::TestHost& host) {
    if (!host.load()) {
        ADD_FAILURE() << host.error();
        return nullptr;
    }
    AEffect* effect = host.open();
    if (!effect) ADD_FAILURE() << host.error();
    return effect;
}

void answerAsTimeInfoHost(testhost::TestHost& host) {
    host.canDoAnswers["sendVstTimeInfo"] = 1;
    host.tempoAtAnswer = 1200000;
}

}  // namespace vantrel::wintest
