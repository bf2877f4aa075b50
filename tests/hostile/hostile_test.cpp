// Runs the table of bad inputs (hostile_cases.cpp) on the sessions that
// makeSession gives: the linked adaptor or a shipped library
// (tests/support/plugin_session.h).
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "hostile_cases.h"

namespace hostile {

namespace {

std::string testName(const std::string& name, std::size_t index) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out + "_" + std::to_string(index);
}

class DispatchTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DispatchTable, AnswersAndLeavesEverythingAlone) {
    const DispatchCase& row = dispatchCases()[GetParam()];
    SCOPED_TRACE(row.name);
    std::unique_ptr<PluginSession> session = makeSession();
    runDispatchCase(*session, row);
}

INSTANTIATE_TEST_SUITE_P(Hostile, DispatchTable, ::testing::Range<std::size_t>(0, dispatchCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testName(dispatchCases()[info.param].name, info.param);
                         });

class SessionTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SessionTable, HasItsAnswer) {
    const SessionCase& row = sessionCases()[GetParam()];
    SCOPED_TRACE(row.name);
    std::unique_ptr<PluginSession> session = makeSession();
    row.run(*session);
    session->close();
}

INSTANTIATE_TEST_SUITE_P(Hostile, SessionTable, ::testing::Range<std::size_t>(0, sessionCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testName(sessionCases()[info.param].name, info.param);
                         });

}  // namespace

}  // namespace hostile
