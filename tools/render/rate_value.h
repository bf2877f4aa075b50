// Finds the rate parameter value for a rate label. The host learns the
// labels from the effect itself (the rate parameter's display text), so it
// needs only a value that lands inside each table entry.
#pragma once

#include <string>
#include <vector>

#include "engine/sync_rate_table.h"

namespace vantrel::render {

// Index of `label` among `labels` (exact match first, then ignoring case),
// or -1 when there is none.
int findRateLabel(const std::vector<std::string>& labels, const std::string& label);

// The labels joined by ", " for an error message.
std::string joinLabels(const std::vector<std::string>& labels);

}  // namespace vantrel::render
