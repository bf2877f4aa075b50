#include "allocation_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void __real_free(void* block);
}

namespace {

using allocation_counter::Kinds;

std::atomic<int64_t> gAllocations{0};  // every kind: the numbering of failNth
std::atomic<int64_t> gNothrowNew{0};
std::atomic<int64_t> gMallocFamily{0};
std::atomic<int64_t> gThrowing{0};
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gFailAt{0};  // absolute allocation number to fail, 0 for none
std::atomic<bool> gInjected{false};
std::atomic<unsigned> gFailKinds{allocation_counter::kAll};

// The free log: a free takes the next slot while there is one. Until the
// first startFreeLog() the log counts as full and records nothing.
std::atomic<const void*> gFreed[allocation_counter::kFreeLogSize];
std::atomic<int> gFreedCount{allocation_counter::kFreeLogSize};

std::atomic<int64_t>& counterOf(Kinds kind) {
    switch (kind) {
        case allocation_counter::kNothrowNew:
            return gNothrowNew;
        case allocation_counter::kThrowing:
            return gThrowing;
        default:
            return gMallocFamily;
    }
}

// Counts one allocation; true when this one is to fail.
bool countAndDecide(Kinds kind) {
    counterOf(kind).fetch_add(1, std::memory_order_relaxed);
    const int64_t number = gAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    int64_t target = number;
    if (gFailAt.load(std::memory_order_relaxed) == number && (gFailKinds.load(std::memory_order_relaxed) & kind) &&
        gFailAt.compare_exchange_strong(target, 0, std::memory_order_relaxed)) {
        gInjected.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void* obtain(std::size_t size, Kinds kind) {
    if (countAndDecide(kind)) return nullptr;
    void* block = __real_malloc(size ? size : 1);
    if (block) gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void logFree(const void* block) {
    if (gFreedCount.load(std::memory_order_relaxed) >= allocation_counter::kFreeLogSize) return;
    const int slot = gFreedCount.fetch_add(1, std::memory_order_relaxed);
    if (slot < allocation_counter::kFreeLogSize) gFreed[slot].store(block, std::memory_order_relaxed);
}

void release(void* block) {
    if (!block) return;
    logFree(block);
    gLive.fetch_sub(1, std::memory_order_relaxed);
    __real_free(block);
}

void* obtainOrThrow(std::size_t size) {
    void* block = obtain(size, allocation_counter::kThrowing);
    if (!block) throw std::bad_alloc();
    return block;
}

void* obtainAligned(std::size_t size, std::align_val_t alignment) {
    if (countAndDecide(allocation_counter::kThrowing)) return nullptr;
    void* block = nullptr;
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    // Aligned blocks go through the real allocator's aligned form and are
    // freed with free like all others.
    if (posix_memalign(&block, align, size ? size : 1) != 0) return nullptr;
    gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}

}  // namespace

namespace allocation_counter {

Counts counts() {
    Counts c;
    c.nothrowNew = gNothrowNew.load(std::memory_order_relaxed);
    c.mallocFamily = gMallocFamily.load(std::memory_order_relaxed);
    c.throwing = gThrowing.load(std::memory_order_relaxed);
    return c;
}

int64_t liveBlocks() { return gLive.load(std::memory_order_relaxed); }

void failNth(int64_t n, Kinds kinds) {
    gInjected.store(false, std::memory_order_relaxed);
    gFailKinds.store(kinds, std::memory_order_relaxed);
    gFailAt.store(n > 0 ? gAllocations.load(std::memory_order_relaxed) + n : 0, std::memory_order_relaxed);
}

bool failureInjected() { return gInjected.load(std::memory_order_relaxed); }

void startFreeLog() { gFreedCount.store(0, std::memory_order_relaxed); }

int freeOrder(const void* block) {
    const int logged = std::min(gFreedCount.load(std::memory_order_relaxed), kFreeLogSize);
    for (int i = 0; i < logged; ++i)
        if (gFreed[i].load(std::memory_order_relaxed) == block) return i;
    return -1;
}

}  // namespace allocation_counter

extern "C" {
void* __wrap_malloc(std::size_t size) { return obtain(size, allocation_counter::kMallocFamily); }
void* __wrap_calloc(std::size_t count, std::size_t size) {
    if (countAndDecide(allocation_counter::kMallocFamily)) return nullptr;
    void* block = __real_calloc(count ? count : 1, size ? size : 1);
    if (block) gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}
void* __wrap_realloc(void* block, std::size_t size) {
    if (!block) return obtain(size, allocation_counter::kMallocFamily);
    if (countAndDecide(allocation_counter::kMallocFamily)) return nullptr;
    return __real_realloc(block, size ? size : 1);
}
void __wrap_free(void* block) { release(block); }
}

void* operator new(std::size_t size) { return obtainOrThrow(size); }
void* operator new[](std::size_t size) { return obtainOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return obtain(size, allocation_counter::kNothrowNew);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return obtain(size, allocation_counter::kNothrowNew);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    void* block = obtainAligned(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
