// The module as a host scans it: the factory's vendor and the two classes
// in each class info form, the instance's interfaces, buses and bus
// arrangements, and the reference counts of everything handed out, with the
// module loaded and unloaded many times.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace {

using namespace vst3;
using namespace vantrel::vst3test;

std::string utf8(const char16 (&text)[PClassInfo::kNameSize]) {
    char out[256];
    copyText(out, text);
    return out;
}
std::string utf8(const char16 (&text)[PClassInfo2::kVersionSize], int) {
    char out[256];
    copyText(out, text);
    return out;
}

std::string wordsOf(const char* cid) {
    // The id's bytes back to its four words, in this platform's layout.
    const Uid probe = makeUid(0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F);
    std::string text;
    char written[16];  // byte i of the id holds the written byte numbered probe.bytes[i]
    for (int i = 0; i < 16; ++i) written[int(probe.bytes[i])] = cid[i];
    char hex[3];
    for (char c : written) {
        std::snprintf(hex, sizeof hex, "%02X", unsigned(static_cast<unsigned char>(c)));
        text += hex;
    }
    return text;
}

class Vst3Factory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Module::shared().factory(), nullptr) << Module::shared().error(); }
    IPluginFactory* factory() { return Module::shared().factory(); }
};

TEST_F(Vst3Factory, VendorAndClassesInEveryForm) {
    PFactoryInfo info;
    ASSERT_EQ(factory()->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Marrowvane");
    EXPECT_STREQ(info.url, "https://example.org/");
    EXPECT_EQ(info.flags & PFactoryInfo::kUnicode, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory()->countClasses(), 2);

    auto* f2 = ask<IPluginFactory2>(factory());
    auto* f3 = ask<IPluginFactory3>(factory());
    ASSERT_NE(f2, nullptr);
    ASSERT_NE(f3, nullptr);
    for (int32_t i = 0; i < 2; ++i) {
        const Kind& k = kKinds[i];
        SCOPED_TRACE(k.kind);
        PClassInfo c1;
        ASSERT_EQ(factory()->getClassInfo(i, &c1), kResultOk);
        EXPECT_EQ(wordsOf(c1.cid), k.classIdText) << "class ids never change";
        EXPECT_TRUE(sameUid(c1.cid, k.classId));
        EXPECT_EQ(c1.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ(c1.category, "Audio Module Class");
        EXPECT_STREQ(c1.name, k.name);

        PClassInfo2 c2;
        ASSERT_EQ(f2->getClassInfo2(i, &c2), kResultOk);
        EXPECT_TRUE(sameUid(c2.cid, k.classId));
        EXPECT_STREQ(c2.category, "Audio Module Class");
        EXPECT_STREQ(c2.name, k.name);
        EXPECT_STREQ(c2.subCategories, "Fx|Filter");
        EXPECT_STREQ(c2.vendor, "Marrowvane");
        EXPECT_STREQ(c2.version, VANTREL_PROJECT_VERSION);
        EXPECT_EQ(std::string(c2.sdkVersion).rfind("VST 3.", 0), 0u) << c2.sdkVersion;

        PClassInfoW cw;
        ASSERT_EQ(f3->getClassInfoUnicode(i, &cw), kResultOk);
        EXPECT_TRUE(sameUid(cw.cid, k.classId));
        EXPECT_STREQ(cw.category, "Audio Module Class");
        EXPECT_EQ(utf8(cw.name), k.name);
        EXPECT_STREQ(cw.subCategories, "Fx|Filter");
        EXPECT_EQ(utf8(cw.vendor, 0), "Marrowvane");
        EXPECT_EQ(utf8(cw.version, 0), VANTREL_PROJECT_VERSION);
        EXPECT_EQ(utf8(cw.sdkVersion, 0), c2.sdkVersion);
    }
    PClassInfo c1;
    EXPECT_NE(factory()->getClassInfo(2, &c1), kResultOk);
    EXPECT_NE(factory()->getClassInfo(-1, &c1), kResultOk);
    EXPECT_EQ(f3->setHostContext(nullptr), kResultOk);
    f2->release();
    f3->release();
}

// The bundle's moduleinfo.json tells what the factory tells.
TEST_F(Vst3Factory, ModuleInfoMatchesTheFactory) {
    const char* path = std::getenv("VANTREL_VST3_MODULEINFO");
    if (!path) GTEST_SKIP() << "no VANTREL_VST3_MODULEINFO";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto has = [&](const std::string& field, const std::string& value) {
        return json.find("\"" + field + "\": \"" + value + "\"") != std::string::npos;
    };
    auto* f2 = ask<IPluginFactory2>(factory());
    ASSERT_NE(f2, nullptr);
    PFactoryInfo info;
    ASSERT_EQ(factory()->getFactoryInfo(&info), kResultOk);
    EXPECT_TRUE(has("Name", "Vantrel"));
    EXPECT_TRUE(has("Version", VANTREL_PROJECT_VERSION));
    EXPECT_TRUE(has("Vendor", info.vendor));
    EXPECT_TRUE(has("URL", info.url));
    std::size_t classesAt = json.find("\"Classes\"");
    ASSERT_NE(classesAt, std::string::npos);
    for (int32_t i = 0; i < factory()->countClasses(); ++i) {
        PClassInfo2 c;
        ASSERT_EQ(f2->getClassInfo2(i, &c), kResultOk);
        // In the factory's order.
        const std::size_t at = json.find("\"CID\": \"" + wordsOf(c.cid) + "\"", classesAt);
        ASSERT_NE(at, std::string::npos) << wordsOf(c.cid);
        classesAt = at;
        const std::string entry = json.substr(at, json.find('}', at) - at);
        for (const auto& [field, value] : {std::pair<std::string, std::string>{"Name", c.name},
                                           {"Category", c.category},
                                           {"Vendor", c.vendor},
                                           {"Version", c.version},
                                           {"SDKVersion", c.sdkVersion}}) {
            EXPECT_NE(entry.find("\"" + field + "\": \"" + value + "\""), std::string::npos) << field << " " << entry;
        }
        EXPECT_NE(entry.find("\"Sub Categories\": [\"Fx\", \"Filter\"]"), std::string::npos) << entry;
    }
    f2->release();
}

TEST_F(Vst3Factory, UnknownClassesAndInterfacesGiveNothing) {
    void* obj = reinterpret_cast<void*>(1);
    const Uid other = makeUid(1, 2, 3, 4);
    EXPECT_NE(factory()->createInstance(other.bytes, IComponent::kIid.bytes, &obj), kResultOk);
    EXPECT_EQ(obj, nullptr);
    obj = reinterpret_cast<void*>(1);
    EXPECT_NE(factory()->createInstance(kKinds[0].classId.bytes, IPluginFactory::kIid.bytes, &obj), kResultOk);
    EXPECT_EQ(obj, nullptr);
    EXPECT_NE(factory()->createInstance(nullptr, IComponent::kIid.bytes, &obj), kResultOk);
}

TEST_F(Vst3Factory, OneObjectIsComponentProcessorAndController) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.kind);
        Instance instance(k.classId);
        ASSERT_TRUE(instance.ok());
        EXPECT_FALSE(instance.separateController);
        TUID cid;
        EXPECT_NE(instance.component->getControllerClassId(cid), kResultOk) << "no controller class of its own";
        auto* requirements = ask<IProcessContextRequirements>(instance.component);
        ASSERT_NE(requirements, nullptr);
        using R = IProcessContextRequirements;
        const uint32_t needed = R::kNeedProjectTimeMusic | R::kNeedBarPositionMusic | R::kNeedTempo |
                                R::kNeedTimeSignature | R::kNeedTransportState;
        EXPECT_EQ(requirements->getProcessContextRequirements(), needed);
        requirements->release();
        EXPECT_EQ(ask<IPlugViewContentScaleSupport>(instance.component), nullptr);
        EXPECT_EQ(ask<IPluginFactory>(instance.component), nullptr);
        // The same object whichever interface it is reached by.
        auto* unknown = ask<FUnknown>(instance.controller);
        auto* again = ask<FUnknown>(instance.processor);
        EXPECT_EQ(unknown, again);
        unknown->release();
        again->release();
    }
}

TEST_F(Vst3Factory, BusesAndArrangements) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.kind);
        Instance instance(k.classId);
        ASSERT_TRUE(instance.ok());
        IComponent& c = *instance.component;
        EXPECT_EQ(c.getBusCount(kAudio, kInput), 1);
        EXPECT_EQ(c.getBusCount(kAudio, kOutput), 1);
        EXPECT_EQ(c.getBusCount(kEvent, kInput), 0);
        EXPECT_EQ(c.getBusCount(kEvent, kOutput), 0);
        for (BusDirection dir : {kInput, kOutput}) {
            BusInfo bus;
            ASSERT_EQ(c.getBusInfo(kAudio, dir, 0, bus), kResultOk);
            EXPECT_EQ(bus.channelCount, k.channels);
            EXPECT_EQ(bus.busType, kMain);
            EXPECT_EQ(bus.direction, dir);
            EXPECT_EQ(bus.flags & BusInfo::kDefaultActive, BusInfo::kDefaultActive);
            EXPECT_NE(c.getBusInfo(kAudio, dir, 1, bus), kResultOk);
            EXPECT_NE(c.getBusInfo(kEvent, dir, 0, bus), kResultOk);
            EXPECT_EQ(c.activateBus(kAudio, dir, 0, 1), kResultOk);
        }
        const SpeakerArrangement own = k.channels == 2 ? kArrangementStereo : kArrangementMono;
        const SpeakerArrangement other = k.channels == 2 ? kArrangementMono : kArrangementStereo;
        SpeakerArrangement arr = 0;
        ASSERT_EQ(instance.processor->getBusArrangement(kOutput, 0, arr), kResultOk);
        EXPECT_EQ(arr, own);
        struct Case {
            SpeakerArrangement in, out;
            int32_t ins, outs;
            bool accepted;
        };
        for (const Case& t :
             {Case{own, own, 1, 1, true}, Case{other, other, 1, 1, false}, Case{own, other, 1, 1, false},
              Case{own, own, 0, 1, false}, Case{own, own, 1, 0, false}, Case{kArrangementEmpty, own, 1, 1, false}}) {
            SpeakerArrangement in = t.in, out = t.out;
            EXPECT_EQ(instance.processor->setBusArrangements(&in, t.ins, &out, t.outs) == kResultOk, t.accepted)
                << std::hex << t.in << " -> " << t.out;
        }
        EXPECT_EQ(instance.processor->canProcessSampleSize(kSample32), kResultOk);
        EXPECT_NE(instance.processor->canProcessSampleSize(kSample64), kResultOk);
        ProcessSetup setup{kRealtime, kSample64, 512, 48000.0};
        EXPECT_NE(instance.processor->setupProcessing(setup), kResultOk) << "64-bit samples are not claimed";
        EXPECT_EQ(instance.processor->getLatencySamples(), 0u);
        EXPECT_EQ(instance.processor->getTailSamples(), kNoTail);
    }
}

TEST_F(Vst3Factory, EveryReferenceHandedOutIsCountedAndReturned) {
    void* obj = nullptr;
    ASSERT_EQ(factory()->createInstance(kKinds[0].classId.bytes, IAudioProcessor::kIid.bytes, &obj), kResultOk);
    auto* processor = static_cast<IAudioProcessor*>(obj);
    EXPECT_EQ(referenceCount(processor), 1u) << "a new instance holds the caller's reference alone";
    auto* component = ask<IComponent>(processor);
    auto* controller = ask<IEditController>(processor);
    auto* unknown = ask<FUnknown>(processor);
    ASSERT_NE(component, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(referenceCount(processor), 4u);
    ComponentHandler handler;
    ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
    EXPECT_EQ(handler.refs, 2u) << "the controller holds the handler";
    ASSERT_EQ(component->initialize(nullptr), kResultOk);
    ASSERT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(handler.refs, 1u) << "terminate lets the handler go";
    MemoryStream stream;
    ASSERT_EQ(component->getState(&stream), kResultOk);
    stream.at = 0;
    ASSERT_EQ(component->setState(&stream), kResultOk);
    EXPECT_EQ(stream.refs, 1u) << "a stream is not kept";
    EXPECT_EQ(unknown->release(), 3u);
    EXPECT_EQ(controller->release(), 2u);
    EXPECT_EQ(component->release(), 1u);
    EXPECT_EQ(processor->release(), 0u);
}

TEST_F(Vst3Factory, ModuleLoadsAndUnloadsManyTimes) {
    for (int round = 0; round < 20; ++round) {
        Module module;
        ASSERT_TRUE(module.load(modulePath())) << module.error();
        Instance instance(kKinds[round % 2].classId, module.factory());
        ASSERT_TRUE(instance.ok());
        ASSERT_TRUE(instance.start(44100.0, 64));
        float in[64] = {}, out[64] = {};
        float* ins[2] = {in, in};
        float* outs[2] = {out, out};
        EXPECT_EQ(instance.process(ins, outs, kKinds[round % 2].channels, 64, nullptr, nullptr, nullptr), kResultOk);
    }
}

}  // namespace
