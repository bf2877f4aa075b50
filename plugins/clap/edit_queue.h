// The editor's gestures on their way to the host: the main thread pushes,
// the thread that runs process or flush pops. Single producer, single
// consumer, fixed size, no lock and no allocation.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantrel::clapfx {

struct Edit {
    enum Kind : uint8_t { kBegin, kValue, kEnd };
    Kind kind;
    int32_t index;  // engine parameter index
    float value;    // for kValue
};

class EditQueue {
public:
    static constexpr uint32_t kCapacity = 256;  // a power of two

    // False when full (the host has not called process or flush for a long
    // while); the edit's value is in the engine already, only its event is lost.
    bool push(const Edit& edit) {
        const uint32_t tail = writeAt.load(std::memory_order_relaxed);
        if (tail - readAt.load(std::memory_order_acquire) >= kCapacity) return false;
        slots[tail % kCapacity] = edit;
        writeAt.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool pop(Edit& edit) {
        const uint32_t head = readAt.load(std::memory_order_relaxed);
        if (head == writeAt.load(std::memory_order_acquire)) return false;
        edit = slots[head % kCapacity];
        readAt.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    Edit slots[kCapacity] = {};
    std::atomic<uint32_t> writeAt{0};
    std::atomic<uint32_t> readAt{0};
};

}  // namespace vantrel::clapfx
