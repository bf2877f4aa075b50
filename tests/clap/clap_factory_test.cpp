// The file as a host meets it: the entry, the factory and its two
// descriptors, the extensions of each plug-in and their answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"

namespace {

using namespace vantrel::claptest;

std::vector<std::string> features(const clap::PluginDescriptor* d) {
    std::vector<std::string> list;
    for (const char* const* f = d->features; f && *f; ++f) list.push_back(*f);
    return list;
}

TEST(ClapEntry, VersionAndFactory) {
    ClapFile& file = ClapFile::shared();
    ASSERT_NE(file.entry(), nullptr) << file.error();
    EXPECT_EQ(file.entry()->clap_version.major, 1u);
    EXPECT_NE(file.factory(), nullptr);
    EXPECT_EQ(file.entry()->get_factory("clap.no-such-factory"), nullptr);
}

TEST(ClapFactory, TwoDescriptorsStereoThenMono) {
    const clap::PluginFactory* factory = ClapFile::shared().factory();
    ASSERT_NE(factory, nullptr) << ClapFile::shared().error();
    ASSERT_EQ(factory->get_plugin_count(factory), 2u);
    const std::vector<std::string> expectedFeatures[] = {{"audio-effect", "filter", "stereo"},
                                                         {"audio-effect", "filter", "mono"}};
    const char* const names[] = {"Vantrel (stereo)", "Vantrel (mono)"};
    for (uint32_t i = 0; i < 2; ++i) {
        const clap::PluginDescriptor* d = factory->get_plugin_descriptor(factory, i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->clap_version.major, 1u);
        EXPECT_EQ(d->id, kKinds[i].id);
        EXPECT_STREQ(d->name, names[i]);
        EXPECT_STREQ(d->vendor, "Marrowvane");
        EXPECT_STRNE(d->version, "");
        EXPECT_NE(d->url, nullptr);
        EXPECT_EQ(features(d), expectedFeatures[i]);
    }
    EXPECT_EQ(factory->get_plugin_descriptor(factory, 2), nullptr);
}

TEST(ClapFactory, CreatesOnlyKnownIdsForACompatibleHost) {
    const clap::PluginFactory* factory = ClapFile::shared().factory();
    ASSERT_NE(factory, nullptr);
    Host host;
    EXPECT_EQ(factory->create_plugin(factory, host.record(), "org.example.other"), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, host.record(), nullptr), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, nullptr, kStereoId.c_str()), nullptr);
    clap::Host old = *host.record();
    old.clap_version = {0, 9, 0};
    EXPECT_EQ(factory->create_plugin(factory, &old, kStereoId.c_str()), nullptr);
}

TEST(ClapPlugin, PortsLatencyAndLifecycle) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Host host;
        Instance instance(host, kind.id.c_str());
        ASSERT_NE(instance.plugin(), nullptr);
        EXPECT_EQ(instance.plugin()->desc->id, kind.id);

        const auto* ports = instance.extension<clap::PluginAudioPorts>(clap::kExtAudioPorts);
        ASSERT_NE(ports, nullptr);
        for (bool input : {true, false}) {
            ASSERT_EQ(ports->count(instance.plugin(), input), 1u);
            clap::AudioPortInfo info;
            ASSERT_TRUE(ports->get(instance.plugin(), 0, input, &info));
            EXPECT_EQ(info.channel_count, kind.channels);
            EXPECT_STREQ(info.port_type, kind.channels == 2 ? "stereo" : "mono");
            EXPECT_TRUE(info.flags & clap::kAudioPortIsMain);
            EXPECT_EQ(info.in_place_pair, info.id) << "input and output may share buffers";
            EXPECT_FALSE(ports->get(instance.plugin(), 1, input, &info));
        }
        const auto* latency = instance.extension<clap::PluginLatency>(clap::kExtLatency);
        ASSERT_NE(latency, nullptr);
        EXPECT_EQ(latency->get(instance.plugin()), 0u);
        EXPECT_NE(instance.params(), nullptr);
        EXPECT_NE(instance.state(), nullptr);
        EXPECT_EQ(instance.extension<void>("clap.no-such-extension"), nullptr);

        EXPECT_FALSE(instance.activate(0.0)) << "no sample rate";
        ASSERT_TRUE(instance.activate(48000.0));
        instance.plugin()->reset(instance.plugin());
        instance.deactivate();
        ASSERT_TRUE(instance.activate(44100.0)) << "activates again";
    }
}

}  // namespace
