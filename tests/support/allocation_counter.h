// Counts every heap allocation of the test program, and can make one of them
// fail: operator new and delete in all their forms are replaced here, and the
// C allocation functions of the program's own code (the plug-in's libraries
// included) reach this counter through the linker's --wrap option (the
// vantrel_allocation_counter target carries it).
//
// A failing throwing operator new throws std::bad_alloc; a failing
// non-throwing new, malloc, calloc or realloc answers null.
#pragma once

#include <cstdint>

namespace allocation_counter {

// The kinds of allocation, to count and to fail.
enum Kinds : unsigned {
    kNothrowNew = 1,                             // new (std::nothrow): answers null
    kMallocFamily = 2,                           // malloc, calloc, realloc: answer null
    kNonThrowing = kNothrowNew | kMallocFamily,  // every allocation that answers null
    kThrowing = 4,                               // plain operator new: throws std::bad_alloc
    kAll = kNonThrowing | kThrowing,
};

// Allocations made since the program started (successful or not), by kind.
struct Counts {
    int64_t nothrowNew = 0;
    int64_t mallocFamily = 0;
    int64_t throwing = 0;
    int64_t of(Kinds kinds) const {
        return ((kinds & kNothrowNew) ? nothrowNew : 0) + ((kinds & kMallocFamily) ? mallocFamily : 0) +
               ((kinds & kThrowing) ? throwing : 0);
    }
};
Counts counts();
inline int64_t allocations(Kinds kinds = kAll) { return counts().of(kinds); }
// Blocks obtained and not yet freed.
int64_t liveBlocks();

// The n-th allocation from now on (1-based, counting every kind) fails when
// it is of one of the given kinds; 0 fails none.
void failNth(int64_t n, Kinds kinds = kAll);
// True once the allocation chosen by failNth has been failed.
bool failureInjected();

// Starts a new log of the blocks freed from now on. The log is a fixed array
// (recording a free allocates nothing) and keeps the first kFreeLogSize.
constexpr int kFreeLogSize = 4096;
void startFreeLog();
// Position of the first free of block since startFreeLog() (0 the first
// block freed), or -1 when it was not freed or the log was full.
int freeOrder(const void* block);

// Counts the allocations of a stretch of code:
//   allocation_counter::Scope scope;  ...;  scope.allocations()
class Scope {
public:
    Scope() : start(allocation_counter::counts()), startLive(allocation_counter::liveBlocks()) {}
    int64_t allocations(Kinds kinds = kAll) const { return allocation_counter::counts().of(kinds) - start.of(kinds); }
    int64_t liveBlocksAdded() const { return allocation_counter::liveBlocks() - startLive; }

private:
    Counts start;
    int64_t startLive;
};

}  // namespace allocation_counter
