// A minimal FUnknown object, called the way a host calls one: through the
// slots of its function table, with the platform's calling convention and
// ids in the platform's byte order.
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>

#include "platform/vst3/vst3.h"

namespace {

using vst3::TResult;

// Reference counting and queryInterface for FUnknown and IPluginBase; every
// other id is refused.
class CountedBase final : public vst3::IPluginBase {
public:
    explicit CountedBase(bool& destroyed) : destroyed_(destroyed) {}

    TResult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override {
        if (obj == nullptr) return vst3::kInvalidArgument;
        if (vst3::sameUid(iid, FUnknown::kIid) || vst3::sameUid(iid, IPluginBase::kIid)) {
            addRef();
            *obj = static_cast<IPluginBase*>(this);
            return vst3::kResultOk;
        }
        *obj = nullptr;
        return vst3::kNoInterface;
    }
    uint32_t VST3_CALL addRef() override { return ++refs_; }
    uint32_t VST3_CALL release() override {
        const uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    TResult VST3_CALL initialize(FUnknown* context) override {
        context_ = context;
        return vst3::kResultOk;
    }
    TResult VST3_CALL terminate() override {
        context_ = nullptr;
        return vst3::kResultOk;
    }

    FUnknown* context() const { return context_; }

private:
    ~CountedBase() { destroyed_ = true; }

    std::atomic<uint32_t> refs_{1};
    bool& destroyed_;
    FUnknown* context_ = nullptr;
};

// How a host calls every interface method: stdcall on 32-bit Windows, the
// object first. Spelt out here rather than taken from the declarations, so
// that a wrong convention there fails here.
#if defined(_WIN32) && !defined(_WIN64)
#define HOST_CALL __stdcall
#else
#define HOST_CALL
#endif

// A host's call of the function in slot `slot` of object's table.
template <typename R, typename... Args>
R callSlot(void* object, int slot, Args... args) {
    using Function = R(HOST_CALL*)(void*, Args...);
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Function>(table[slot])(object, args...);
}

// FUnknown's slots, then IPluginBase's.
constexpr int kQueryInterface = 0;
constexpr int kAddRef = 1;
constexpr int kRelease = 2;
constexpr int kInitialize = 3;
constexpr int kTerminate = 4;

TResult query(void* object, const vst3::Uid& iid, void** obj) {
    return callSlot<TResult>(object, kQueryInterface, static_cast<const char*>(iid.bytes), obj);
}

TEST(Vst3Unknown, CountsReferencesThroughTheTable) {
    bool destroyed = false;
    void* object = static_cast<vst3::IPluginBase*>(new CountedBase(destroyed));
    EXPECT_EQ(callSlot<uint32_t>(object, kAddRef), 2u);
    EXPECT_EQ(callSlot<uint32_t>(object, kAddRef), 3u);
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 2u);
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(Vst3Unknown, AnswersItsOwnIdsWithAReference) {
    bool destroyed = false;
    void* object = static_cast<vst3::IPluginBase*>(new CountedBase(destroyed));
    for (const vst3::Uid& iid : {vst3::FUnknown::kIid, vst3::IPluginBase::kIid}) {
        void* answer = nullptr;
        EXPECT_EQ(query(object, iid, &answer), vst3::kResultOk);
        EXPECT_EQ(answer, object);
        EXPECT_EQ(callSlot<uint32_t>(answer, kRelease), 1u);  // the reference the answer added
    }
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(Vst3Unknown, RefusesOtherIdsWithoutAReference) {
    bool destroyed = false;
    void* object = static_cast<vst3::IPluginBase*>(new CountedBase(destroyed));
    // The derived id in the other platform's byte order is another id.
    const vst3::Uid& own = vst3::IPluginBase::kIid;
    const vst3::Uid otherOrder = {{own.bytes[3], own.bytes[2], own.bytes[1], own.bytes[0], own.bytes[5], own.bytes[4],
                                   own.bytes[7], own.bytes[6], own.bytes[8], own.bytes[9], own.bytes[10], own.bytes[11],
                                   own.bytes[12], own.bytes[13], own.bytes[14], own.bytes[15]}};
    for (const vst3::Uid& iid : {vst3::IComponent::kIid, vst3::IEditController::kIid, otherOrder}) {
        void* answer = &destroyed;
        EXPECT_EQ(query(object, iid, &answer), vst3::kNoInterface);
        EXPECT_EQ(answer, nullptr);
    }
    void* answer = &destroyed;
    EXPECT_EQ(callSlot<TResult>(object, kQueryInterface, static_cast<const char*>(nullptr), &answer),
              vst3::kNoInterface);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 0u);  // still the first reference only
    EXPECT_TRUE(destroyed);
}

TEST(Vst3Unknown, DerivedSlotsFollowFUnknownsWithTheirArguments) {
    bool destroyed = false;
    auto* counted = new CountedBase(destroyed);
    void* object = static_cast<vst3::IPluginBase*>(counted);
    vst3::FUnknown* context = counted;
    EXPECT_EQ(callSlot<TResult>(object, kInitialize, context), vst3::kResultOk);
    EXPECT_EQ(counted->context(), context);
    EXPECT_EQ(callSlot<TResult>(object, kTerminate), vst3::kResultOk);
    EXPECT_EQ(counted->context(), nullptr);
    EXPECT_EQ(callSlot<uint32_t>(object, kRelease), 0u);
}

}  // namespace
