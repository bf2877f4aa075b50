// The interface ids in this platform's byte order, against their published
// string forms: the COM GUID layout on Windows, the bytes as written elsewhere.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "platform/vst3/vst3.h"

namespace {

struct IdCase {
    const char* name;
    vst3::Uid uid;
    const char* published;  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"
};

const IdCase kIds[] = {
    {"FUnknown", vst3::FUnknown::kIid, "00000000-0000-0000-C000-000000000046"},
    {"IPluginBase", vst3::IPluginBase::kIid, "22888DDB-156E-45AE-8358-B34808190625"},
    {"IPluginFactory", vst3::IPluginFactory::kIid, "7A4D811C-5211-4A1F-AED9-D2EE0B43BF9F"},
    {"IPluginFactory2", vst3::IPluginFactory2::kIid, "0007B650-F24B-4C0B-A464-EDB9F00B2ABB"},
    {"IPluginFactory3", vst3::IPluginFactory3::kIid, "4555A2AB-C123-4E57-9B12-291036878931"},
    {"IComponent", vst3::IComponent::kIid, "E831FF31-F2D5-4301-928E-BBEE25697802"},
    {"IAudioProcessor", vst3::IAudioProcessor::kIid, "42043F99-B7DA-453C-A569-E79D9AAEC33D"},
    {"IProcessContextRequirements", vst3::IProcessContextRequirements::kIid, "2A654303-EF76-4E3D-95B5-FE83730EF6D0"},
    {"IEditController", vst3::IEditController::kIid, "DCD7BBE3-7742-448D-A874-AACC979C759E"},
    {"IComponentHandler", vst3::IComponentHandler::kIid, "93A0BEA3-0BD0-45DB-8E89-0B0CC1E46AC6"},
    {"IBStream", vst3::IBStream::kIid, "C3BF6EA2-3099-4752-9B6B-F9901EE33E9B"},
    {"IParamValueQueue", vst3::IParamValueQueue::kIid, "01263A18-ED07-4F6F-98C9-D3564686F9BA"},
    {"IParameterChanges", vst3::IParameterChanges::kIid, "A4779663-0BB6-4A56-B443-84A8466FEB9D"},
    {"IEventList", vst3::IEventList::kIid, "3A2C4214-3463-49FE-B2C4-F397B9695A44"},
    {"IAttributeList", vst3::IAttributeList::kIid, "1E5F0AEB-CC7F-4533-A254-401138AD5EE4"},
    {"IMessage", vst3::IMessage::kIid, "936F033B-C6C0-47DB-BB08-82F813C1E613"},
    {"IConnectionPoint", vst3::IConnectionPoint::kIid, "70A4156F-6E6E-4026-9891-48BFAA60D8D1"},
    {"IHostApplication", vst3::IHostApplication::kIid, "58E595CC-DB2D-4969-8B6A-AF8C36A664E5"},
    {"IPlugView", vst3::IPlugView::kIid, "5BC32507-D060-49EA-A615-1B522B755B29"},
    {"IPlugFrame", vst3::IPlugFrame::kIid, "367FAF01-AFA9-4693-8D4D-A2A0ED0882A3"},
    {"IPlugViewContentScaleSupport", vst3::IPlugViewContentScaleSupport::kIid, "65ED9690-8AC4-4525-8AAD-EF7A72EA703F"},
    {"IRunLoop", vst3::IRunLoop::kIid, "18C35366-9776-4F1A-9C5B-83857A871389"},
    {"IEventHandler", vst3::IEventHandler::kIid, "561E65C9-13A0-496F-813A-2C35654D7983"},
    {"ITimerHandler", vst3::ITimerHandler::kIid, "10BDD94F-4142-4774-821F-AD8FECA72CA9"},
};

// The sixteen bytes of a string form in the order written.
std::string writtenBytes(const char* text) {
    std::string hex;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '-') hex += *c;
    }
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The bytes this platform stores for a string form.
std::string platformBytes(const char* text) {
    const std::string b = writtenBytes(text);
#if defined(_WIN32)
    // GUID: Data1 (4 bytes), Data2 and Data3 (2 each) little-endian, Data4 as written.
    return std::string{b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6]} + b.substr(8);
#else
    return b;
#endif
}

TEST(Vst3Ids, EachIdHasThePlatformBytesOfItsPublishedForm) {
    for (const IdCase& id : kIds) {
        ASSERT_EQ(writtenBytes(id.published).size(), 16u) << id.name;
        EXPECT_EQ(std::string(id.uid.bytes, 16), platformBytes(id.published)) << id.name;
        EXPECT_TRUE(vst3::sameUid(platformBytes(id.published).data(), id.uid)) << id.name;
    }
}

TEST(Vst3Ids, IdsAreDistinct) {
    std::set<std::string> seen;
    for (const IdCase& id : kIds) EXPECT_TRUE(seen.insert(std::string(id.uid.bytes, 16)).second) << id.name;
}

// The byte order spelt out for one id whose words are all asymmetric.
TEST(Vst3Ids, ComponentIdBytesOnThisPlatform) {
#if defined(_WIN32)
    const unsigned char expected[16] = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                                        0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
    EXPECT_TRUE(vst3::kComIdLayout);
#else
    const unsigned char expected[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                        0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
    EXPECT_FALSE(vst3::kComIdLayout);
#endif
    EXPECT_EQ(std::memcmp(vst3::IComponent::kIid.bytes, expected, 16), 0);
}

TEST(Vst3Ids, SameUidRefusesNullAndOneDifferentByte) {
    const vst3::Uid id = vst3::IAudioProcessor::kIid;
    EXPECT_FALSE(vst3::sameUid(nullptr, id));
    for (int i = 0; i < 16; ++i) {
        vst3::TUID changed;
        vst3::copyUid(changed, id);
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_FALSE(vst3::sameUid(changed, id)) << "byte " << i;
    }
}

}  // namespace
