#include "tests/hosts/cycle_detector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vantrel::hosttest {
namespace {

constexpr int kTerms = 2;
// The level that a miss is measured against follows the output's recent
// magnitude (halving over about 70 samples), so a start after a loud ring
// that has died away still shows.
constexpr double kLevelDecay = 0.99;
using Row = std::array<double, kTerms>;

// Least-squares fit of d[n] = p1 d[n-1] + p2 d[n-2] over the rows added so
// far, through the normal equations. d is the output's first difference: it
// obeys the recurrence without the constant term, so the fit does not depend
// on the output's level. A settled stretch (d near 0) leaves the equations
// nearly singular; the small ridge keeps the prediction near 0 there.
class RecurrenceFit {
public:
    void clear() { *this = RecurrenceFit(); }

    void add(const Row& row, double target) {
        for (int i = 0; i < kTerms; ++i) {
            for (int j = 0; j < kTerms; ++j) normal_[i][j] += row[i] * row[j];
            rhs_[i] += row[i] * target;
        }
    }

    double predict(const Row& row) const {
        std::array<Row, kTerms> a = normal_;
        Row b = rhs_;
        const double ridge = 1e-12 * (a[0][0] + a[1][1]) + 1e-300;
        for (int i = 0; i < kTerms; ++i) a[i][i] += ridge;
        // Gaussian elimination with partial pivoting.
        for (int col = 0; col < kTerms; ++col) {
            int pivot = col;
            for (int r = col + 1; r < kTerms; ++r)
                if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
            std::swap(a[col], a[pivot]);
            std::swap(b[col], b[pivot]);
            for (int r = col + 1; r < kTerms; ++r) {
                const double f = a[r][col] / a[col][col];
                for (int c = col; c < kTerms; ++c) a[r][c] -= f * a[col][c];
                b[r] -= f * b[col];
            }
        }
        Row p{};
        for (int i = kTerms - 1; i >= 0; --i) {
            double s = b[i];
            for (int c = i + 1; c < kTerms; ++c) s -= a[i][c] * p[c];
            p[i] = s / a[i][i];
        }
        return p[0] * row[0] + p[1] * row[1];
    }

private:
    std::array<Row, kTerms> normal_{};
    Row rhs_{};
};

}  // namespace

std::vector<int64_t> findCycleStarts(const std::vector<double>& y, const DetectorOptions& options) {
    std::vector<int64_t> starts;
    RecurrenceFit fit;
    int64_t stretchStart = 0;
    double level = 0.0;
    const int64_t count = static_cast<int64_t>(y.size());
    for (int64_t n = 3; n < count; ++n) {
        const Row row{y[n - 1] - y[n - 2], y[n - 2] - y[n - 3]};
        const double difference = y[n] - y[n - 1];
        level = std::max(std::fabs(y[n]), level * kLevelDecay);
        if (n - stretchStart >= options.minimumStretch && level > options.silence) {
            const double miss = std::fabs(difference - fit.predict(row));
            if (miss > options.tolerance * level) {
                starts.push_back(n);
                fit.clear();
                stretchStart = n;
                // The start's own difference spans both coefficient sets:
                // the new stretch's rows begin with the next sample.
                continue;
            }
        }
        fit.add(row, difference);
    }
    return starts;
}

}  // namespace vantrel::hosttest
