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

std::atomic<int64_t> gAllocations{0};
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gFailAt{0};  // absolute allocation number to fail, 0 for none
std::atomic<bool> gInjected{false};
std::atomic<unsigned> gFailKinds{allocation_counter::kAll};

// Counts one allocation; true when this one is to fail.
bool countAndDecide(allocation_counter::Kinds kind = allocation_counter::kNonThrowing) {
    const int64_t number = gAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    int64_t target = number;
    if (gFailAt.load(std::memory_order_relaxed) == number && (gFailKinds.load(std::memory_order_relaxed) & kind) &&
        gFailAt.compare_exchange_strong(target, 0, std::memory_order_relaxed)) {
        gInjected.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void* obtain(std::size_t size, allocation_counter::Kinds kind = allocation_counter::kNonThrowing) {
    if (countAndDecide(kind)) return nullptr;
    void* block = __real_malloc(size ? size : 1);
    if (block) gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void release(void* block) {
    if (!block) return;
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

int64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
int64_t liveBlocks() { return gLive.load(std::memory_order_relaxed); }

void failNth(int64_t n, Kinds kinds) {
    gInjected.store(false, std::memory_order_relaxed);
    gFailKinds.store(kinds, std::memory_order_relaxed);
    gFailAt.store(n > 0 ? allocations() + n : 0, std::memory_order_relaxed);
}

bool failureInjected() { return gInjected.load(std::memory_order_relaxed); }

}  // namespace allocation_counter

extern "C" {
void* __wrap_malloc(std::size_t size) { return obtain(size); }
void* __wrap_calloc(std::size_t count, std::size_t size) {
    if (countAndDecide()) return nullptr;
    void* block = __real_calloc(count ? count : 1, size ? size : 1);
    if (block) gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}
void* __wrap_realloc(void* block, std::size_t size) {
    if (!block) return obtain(size);
    if (countAndDecide()) return nullptr;
    return __real_realloc(block, size ? size : 1);
}
void __wrap_free(void* block) { release(block); }
}

void* operator new(std::size_t size) { return obtainOrThrow(size); }
void* operator new[](std::size_t size) { return obtainOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return obtain(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return obtain(size); }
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
