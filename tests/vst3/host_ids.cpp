// Looks for the ids a host queries in a real host's files (given on the
// command line): a host built with the interface holds each id it asks for
// as 16 bytes in the platform's layout. Prints the ids it does not find.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/vst3/vst3.h"

namespace {

struct HostId {
    const char* name;
    vst3::Uid uid;
};

// The interfaces a host asks of a plug-in or hands to it. (A host that never
// names an id, such as the run loop's handlers it only calls, does not hold it.)
const HostId kHostIds[] = {
    {"FUnknown", vst3::FUnknown::kIid},
    {"IPluginBase", vst3::IPluginBase::kIid},
    {"IPluginFactory", vst3::IPluginFactory::kIid},
    {"IPluginFactory2", vst3::IPluginFactory2::kIid},
    {"IComponent", vst3::IComponent::kIid},
    {"IAudioProcessor", vst3::IAudioProcessor::kIid},
    {"IEditController", vst3::IEditController::kIid},
    {"IComponentHandler", vst3::IComponentHandler::kIid},
    {"IBStream", vst3::IBStream::kIid},
    {"IParamValueQueue", vst3::IParamValueQueue::kIid},
    {"IParameterChanges", vst3::IParameterChanges::kIid},
    {"IEventList", vst3::IEventList::kIid},
    {"IAttributeList", vst3::IAttributeList::kIid},
    {"IMessage", vst3::IMessage::kIid},
    {"IConnectionPoint", vst3::IConnectionPoint::kIid},
    {"IHostApplication", vst3::IHostApplication::kIid},
    {"IPlugView", vst3::IPlugView::kIid},
    {"IPlugFrame", vst3::IPlugFrame::kIid},
    {"IPlugViewContentScaleSupport", vst3::IPlugViewContentScaleSupport::kIid},
    {"IRunLoop", vst3::IRunLoop::kIid},
};

}  // namespace

int main(int argc, char** argv) {
    std::string contents;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        contents.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    int missing = 0;
    for (const HostId& id : kHostIds) {
        const char* begin = id.uid.bytes;
        if (std::search(contents.begin(), contents.end(), begin, begin + 16) == contents.end()) {
            std::printf("not in the host: %s\n", id.name);
            ++missing;
        }
    }
    std::printf("%d of %zu ids found\n", static_cast<int>(std::size(kHostIds)) - missing, std::size(kHostIds));
    return missing == 0 ? 0 : 1;
}
