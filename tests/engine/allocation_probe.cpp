#include "allocation_probe.h"

#include <cstdlib>
#include <new>

namespace {

constexpr int kMaxTracked = 4096;
bool gArmed = false;
int gFailAt = 0;
int gCount = 0;
void* gLive[kMaxTracked];
int gLiveCount = 0;
const void* gFreed[kMaxTracked];
int gFreedCount = 0;

void* allocate(std::size_t size) {
    if (!gArmed) return std::malloc(size ? size : 1);
    ++gCount;
    if (gCount == gFailAt) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p && gLiveCount < kMaxTracked) gLive[gLiveCount++] = p;
    return p;
}

void release(void* p) {
    if (!p) return;
    if (gArmed && gFreedCount < kMaxTracked) gFreed[gFreedCount++] = p;
    for (int i = 0; i < gLiveCount; ++i) {
        if (gLive[i] == p) {
            gLive[i] = gLive[--gLiveCount];
            break;
        }
    }
    std::free(p);
}

}  // namespace

namespace allocation_probe {

void arm(int failAt) {
    gArmed = true;
    gFailAt = failAt;
    gCount = 0;
    gLiveCount = 0;
    gFreedCount = 0;
}
void disarm() { gArmed = false; }
int allocations() { return gCount; }
int liveBlocks() { return gLiveCount; }
int freeOrder(const void* block) {
    for (int i = 0; i < gFreedCount; ++i)
        if (gFreed[i] == block) return i;
    return -1;
}

}  // namespace allocation_probe

// Every allocation of the program goes through malloc so that release() can
// free any block; only the non-throwing forms are counted and failed.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
