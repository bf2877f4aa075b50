#include "product/parameter_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"

namespace {

using vantrel::product::kParameters;
using vantrel::product::Parameter;

// A name as hosts show it: not empty, no blank at either end.
bool isClean(const char* text) {
    const std::size_t n = std::strlen(text);
    return n > 0 && !std::isspace(static_cast<unsigned char>(text[0])) &&
           !std::isspace(static_cast<unsigned char>(text[n - 1]));
}

TEST(ParameterTable, IdsAndSymbolsNameOneParameterEach) {
    std::set<uint32_t> ids;
    std::set<std::string> symbols;
    for (int32_t i = 0; i < kNumParams; ++i) {
        ids.insert(kParameters[i].id);
        symbols.insert(kParameters[i].symbol);
        EXPECT_EQ(vantrel::product::indexOfId(kParameters[i].id), i);
    }
    EXPECT_EQ(ids.size(), size_t(kNumParams));
    EXPECT_EQ(symbols.size(), size_t(kNumParams));
    EXPECT_EQ(vantrel::product::indexOfId(0), -1);
    EXPECT_EQ(vantrel::product::indexOfId(4), -1);
}

TEST(ParameterTable, NamesAreCleanAndSymbolsAreWords) {
    for (const Parameter& p : kParameters) {
        EXPECT_TRUE(isClean(p.name)) << '"' << p.name << '"';
        EXPECT_TRUE(isClean(p.shortName)) << '"' << p.shortName << '"';
        EXPECT_TRUE(p.unit[0] == '\0' || isClean(p.unit)) << '"' << p.unit << '"';
        for (const char* c = p.symbol; *c; ++c)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(*c)) || std::isdigit(static_cast<unsigned char>(*c)))
                << p.symbol;
    }
}

TEST(ParameterTable, DefaultsLieInsideTheRange) {
    for (const Parameter& p : kParameters) {
        EXPECT_LT(p.minValue, p.maxValue) << p.symbol;
        EXPECT_GE(p.defaultValue, p.minValue) << p.symbol;
        EXPECT_LE(p.defaultValue, p.maxValue) << p.symbol;
    }
}

// The read-only parameters are the coefficients that the engine moves, and
// every other parameter is the user's.
TEST(ParameterTable, TheCoefficientsAloneAreReadOnly) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        const bool coefficient = i >= kA0 && i < kA0 + kNumCoefficients;
        EXPECT_EQ(vantrel::product::isReadOnly(i), coefficient) << kParameters[i].symbol;
        EXPECT_NE(vantrel::product::isAutomatable(i), vantrel::product::isReadOnly(i)) << kParameters[i].symbol;
    }
    for (int32_t outside : {-1, int32_t(kNumParams)}) {
        EXPECT_FALSE(vantrel::product::isReadOnly(outside));
        EXPECT_FALSE(vantrel::product::isAutomatable(outside));
    }
}

// A stepped parameter's plain values are its steps: the range's ends are the
// first and the last, and each step's value shows that step again.
TEST(ParameterTable, StepsAreThePlainValuesOfTheRange) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        const Parameter& p = kParameters[i];
        if (p.steps == 0) continue;
        EXPECT_EQ(vantrel::product::plainFromValue(i, float(p.minValue)), 0.0f) << p.symbol;
        EXPECT_EQ(vantrel::product::plainFromValue(i, float(p.maxValue)), float(p.steps)) << p.symbol;
        for (int step = 0; step <= p.steps; ++step)
            EXPECT_EQ(vantrel::product::plainFromValue(i, vantrel::product::valueFromPlain(i, float(step))),
                      float(step))
                << p.symbol << " step " << step;
    }
    EXPECT_EQ(kParameters[kRate].steps + 1, vantrel::kNumSyncRates) << "one step per rate table entry";
}

// A continuous parameter's plain value converts back to the same value.
TEST(ParameterTable, PlainValuesConvertBack) {
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (kParameters[i].steps != 0) continue;
        for (float value : {0.0f, 0.03f, 0.25f, 0.5f, 1.0f}) {
            const float plain = vantrel::product::plainFromValue(i, value);
            EXPECT_NEAR(vantrel::product::valueFromPlain(i, plain), value, 1e-6f) << kParameters[i].symbol;
        }
    }
}

}  // namespace
