// Counts and fails the engine's non-throwing allocations (operator new with
// std::nothrow), which is how the plug-in obtains everything it builds.
#pragma once

#include <cstddef>

namespace allocation_probe {

// Arms the probe: the n-th non-throwing allocation from now on (1-based)
// returns null; 0 fails none. Resets the counters.
void arm(int failAt);
void disarm();
// Non-throwing allocations made since arm(), and how many of their blocks are
// still live.
int allocations();
int liveBlocks();
// Position of a block in the order of frees since arm(), or -1.
int freeOrder(const void* block);

}  // namespace allocation_probe
