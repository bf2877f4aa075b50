// Counts every heap allocation of the test program, and can make one of them
// fail: operator new and delete in all their forms are replaced here, and the
// C allocation functions of the program's own code (the plug-in's libraries
// included) reach this counter through the linker's --wrap option.
//
// A failing throwing operator new throws std::bad_alloc; a failing
// non-throwing new, malloc, calloc or realloc answers null.
#pragma once

#include <cstdint>

namespace allocation_counter {

// Allocations made since the program started (successful or not).
int64_t allocations();
// Blocks obtained and not yet freed.
int64_t liveBlocks();

// Which allocations failNth may fail.
enum Kinds : unsigned {
    kNonThrowing = 1,  // new (std::nothrow), malloc, calloc, realloc: answer null
    kThrowing = 2,     // plain operator new: throws std::bad_alloc
    kAll = 3,
};

// The n-th allocation from now on (1-based, counting every kind) fails when
// it is of one of the given kinds; 0 fails none.
void failNth(int64_t n, Kinds kinds = kAll);
// True once the allocation chosen by failNth has been failed.
bool failureInjected();

// Counts the allocations of a stretch of code:
//   allocation_counter::Scope scope;  ...;  scope.allocations()
class Scope {
public:
    Scope() : startAllocations(allocation_counter::allocations()), startLive(allocation_counter::liveBlocks()) {}
    int64_t allocations() const { return allocation_counter::allocations() - startAllocations; }
    int64_t liveBlocksAdded() const { return allocation_counter::liveBlocks() - startLive; }

private:
    int64_t startAllocations;
    int64_t startLive;
};

}  // namespace allocation_counter
