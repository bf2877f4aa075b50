// The UI library as a host meets it: dlopen'ed from the built bundle, its
// descriptor instantiated in a parent X window under Xvfb with ui:parent,
// ui:resize and ui:touch. Pixels are read back from the screen; real input
// (XTEST) must become control port writes through the host's write
// function, and coefficient port events must move their sliders. The
// widget is the UI's own window for the UI's life: the zoom menu and a size
// the host sets rebuild the editor inside it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/layout.h"
#include "plugins/lv2/ports.h"
#include "plugins/lv2/uris.h"
#include "tests/gui/x11/x_test_host.h"
#include "tests/lv2/urid_map.h"

namespace {

using namespace vantrel::editor_layout;
using vantrel::lv2::portFromParameter;

constexpr int kWidth = 483;
constexpr int kHeight = 354;

struct Write {
    uint32_t port;
    float value;
};

// The host side: what the UI asked of it.
struct HostRecord {
    std::vector<Write> writes;
    std::vector<std::pair<uint32_t, bool>> touches;
    int width = 0, height = 0;
    int resizeRequests = 0;
};

void writePort(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer) {
    ASSERT_EQ(size, sizeof(float));
    ASSERT_EQ(protocol, 0u);
    float value;
    std::memcpy(&value, buffer, sizeof value);
    static_cast<HostRecord*>(controller)->writes.push_back({port, value});
}

int resizeUi(LV2UI_Feature_Handle handle, int width, int height) {
    auto* record = static_cast<HostRecord*>(handle);
    record->width = width;
    record->height = height;
    ++record->resizeRequests;
    return 0;
}

void touchPort(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
    static_cast<HostRecord*>(handle)->touches.push_back({port, grabbed});
}

class Lv2Ui : public ::testing::Test {
protected:
    void SetUp() override {
        library = dlopen(VANTREL_LV2_BUNDLE "/vantrel_lv2_ui.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
        ASSERT_NE(entry, nullptr);
        descriptor = entry(0);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(entry(1), nullptr);
        EXPECT_STREQ(descriptor->URI, vantrel::lv2::kUiUri);
        // Room for the UI at 2x.
        host = std::make_unique<x11_test::TestHost>(2 * kWidth, 2 * kHeight);
        ASSERT_TRUE(host->hasWindow());
        ASSERT_TRUE(host->hasXTest());
    }
    void TearDown() override {
        if (ui) descriptor->cleanup(ui);
        host.reset();
        if (library) dlclose(library);
    }
    void instantiate(const char* pluginUri) {
        LV2UI_Widget widget = nullptr;
        std::vector<const LV2_Feature*> features = {&parentFeature, &resizeFeature, &touchFeature};
        features.insert(features.end(), extraFeatures.begin(), extraFeatures.end());
        features.push_back(nullptr);
        ui = descriptor->instantiate(descriptor, pluginUri, VANTREL_LV2_BUNDLE "/", writePort, &record, &widget,
                                     features.data());
        ASSERT_NE(ui, nullptr);
        window = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
        ASSERT_NE(window, 0u);
        idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
        ASSERT_NE(idle, nullptr);
        // As a host does: every control port's value after instantiation.
        for (int32_t i = 0; i < kNumParams; ++i)
            send(uint32_t(i), portFromParameter(i, vantrel::kParameterDefaults[i]));
        for (int i = 0; i < 20; ++i) pump();
    }
    // The mouse pressed on the smoothing slider's handle (third row) at its
    // default and moved dx to the right, the button still held.
    // At a scale, every distance is that many times as long.
    void pressSmoothingHandleAndMove(int dx, int scale = 1) {
        const int row = kHorizontalSliderTop + 2 * kHorizontalSliderStep;
        const int handleX = kHorizontalSliderMinPos + int(vantrel::kDefaultSmoothing * 181.0f) + 8;
        host->moveTo(window, handleX * scale, (row + 8) * scale);
        host->button(true);
        host->moveTo(window, (handleX + dx) * scale, (row + 8) * scale);
    }
    void send(uint32_t port, float value) { descriptor->port_event(ui, port, sizeof value, 0, &value); }
    void pump() { ASSERT_EQ(idle->idle(ui), 0); }
    bool until(const std::function<bool()>& done) {
        return x11_test::pumpUntil([&] { pump(); }, done);
    }
    // A strip down the middle of coefficient slider k as the screen shows it.
    std::vector<CColor> coefficientStrip(int k) {
        std::vector<CColor> strip;
        for (int y = kVerticalSliderTop; y < kHeight - 10; y += 2)
            strip.push_back(host->pixel(window, kVerticalSliderLeft + kVerticalSliderStep * k + 8, y));
        return strip;
    }

    // The size of a window as the server has it.
    std::pair<int, int> sizeOf(Window w) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(host->display(), w, &attributes)) return {0, 0};
        return {attributes.width, attributes.height};
    }
    // The window's first child, or 0.
    Window childOf(Window parent) const {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(host->display(), parent, &root, &up, &children, &count)) return 0;
        const Window first = count > 0 ? children[0] : 0;
        if (children) XFree(children);
        return first;
    }
    // Every third pixel each way of the 1x editor as the screen shows it.
    std::vector<CColor> pictureAtOne() const {
        std::vector<CColor> picture;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) picture.push_back(host->pixel(window, x, y));
        return picture;
    }
    // A right click at (x, y) of the widget, then a left click on the zoom
    // menu's row (0: 100 %, 1: 200 %, 2: 300 %, 3: follow the host; rows of
    // 16 logical pixels from one below the click), all at the given scale.
    void chooseZoomRow(int row, int scale) {
        const int x = 30, y = 200;
        host->moveTo(window, x * scale, y * scale);
        host->button(true, 3);
        host->button(false, 3);
        ASSERT_TRUE(until([&] { return host->pixel(window, (x + 1) * scale, (y + 1) * scale) == kWhiteCColor; }))
            << "no menu";
        host->click(window, (x + 30) * scale, (y + 1 + 16 * row + 8) * scale);
    }

    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    std::unique_ptr<x11_test::TestHost> host;
    HostRecord record;
    LV2UI_Resize resize = {&record, resizeUi};
    LV2UI_Touch touch = {&record, touchPort};
    LV2_Feature parentFeature = {LV2_UI__parent, nullptr};
    LV2_Feature resizeFeature = {LV2_UI__resize, &resize};
    LV2_Feature touchFeature = {LV2_UI__touch, &touch};
    std::vector<const LV2_Feature*> extraFeatures;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    Window window = 0;
};

TEST_F(Lv2Ui, OpensInTheHostsWindowAtItsFixedSize) {
    parentFeature.data = host->parentHandle();
    for (const auto& v : vantrel::lv2::kVariants) {
        instantiate(v.uri);
        EXPECT_EQ(host->parentOf(window), host->window()) << v.uri;
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(host->display(), window, &attributes));
        EXPECT_EQ(attributes.width, kWidth);
        EXPECT_EQ(attributes.height, kHeight);
        EXPECT_EQ(record.width, kWidth);
        EXPECT_EQ(record.height, kHeight);
        EXPECT_TRUE(record.writes.empty()) << "port events are no edits";
        descriptor->cleanup(ui);
        ui = nullptr;
        record = {};
    }
}

// The host's ui:scaleFactor 2: a window of twice the size, announced so,
// where a drag of 2n pixels writes what a drag of n writes at 1x.
TEST_F(Lv2Ui, AtTheHostsScaleFactorTwoTheWindowIsTwiceAsLarge) {
    parentFeature.data = host->parentHandle();
    const auto dragWrites = [&] {
        pressSmoothingHandleAndMove(30, record.width / kWidth);
        EXPECT_TRUE(until([&] { return !record.writes.empty(); }));
        for (int i = 0; i < 10; ++i) pump();
        host->button(false);
        for (int i = 0; i < 10; ++i) pump();
        const float last = record.writes.empty() ? -1.0f : record.writes.back().value;
        descriptor->cleanup(ui);
        ui = nullptr;
        record = {};
        return last;
    };
    instantiate(vantrel::lv2::kStereoUri);
    ASSERT_EQ(record.width, kWidth);
    const float atOne = dragWrites();
    ASSERT_GT(atOne, 0.0f) << "the drag wrote a value";

    vantrel::lv2test::UridMap map;
    const float two = 2.0f;
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, map.map(LV2_UI__scaleFactor), sizeof two, map.map(LV2_ATOM__Float), &two},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    const LV2_Feature mapFeature{LV2_URID__map, map.mapFeature()};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
    extraFeatures = {&mapFeature, &optionsFeature};
    instantiate(vantrel::lv2::kStereoUri);
    EXPECT_EQ(record.width, 2 * kWidth);
    EXPECT_EQ(record.height, 2 * kHeight);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(host->display(), window, &attributes));
    EXPECT_EQ(attributes.width, 2 * kWidth);
    EXPECT_EQ(attributes.height, 2 * kHeight);
    EXPECT_EQ(dragWrites(), atOne);
}

TEST_F(Lv2Ui, RefusesWithoutAParentOrForAnotherPlugin) {
    LV2UI_Widget widget = nullptr;
    const LV2_Feature* noParent[] = {&resizeFeature, nullptr};
    EXPECT_EQ(descriptor->instantiate(descriptor, vantrel::lv2::kStereoUri, "", writePort, &record, &widget, noParent),
              nullptr);
    parentFeature.data = host->parentHandle();
    const LV2_Feature* withParent[] = {&parentFeature, nullptr};
    EXPECT_EQ(descriptor->instantiate(descriptor, "urn:another:plugin", "", writePort, &record, &widget, withParent),
              nullptr);
}

TEST_F(Lv2Ui, CoefficientPortEventsMoveTheirSliders) {
    parentFeature.data = host->parentHandle();
    instantiate(vantrel::lv2::kStereoUri);
    std::vector<std::vector<CColor>> before;
    for (int k = 0; k < kNumCoefficients; ++k) before.push_back(coefficientStrip(k));
    send(kA0 + 1, 1.0f);  // a1 to the end of its range
    send(kA0 + 3, 0.0f);  // b1 to the other end
    ASSERT_TRUE(until([&] { return coefficientStrip(1) != before[1] && coefficientStrip(3) != before[3]; }));
    EXPECT_NE(coefficientStrip(1), coefficientStrip(3)) << "opposite ends";
    for (int k : {0, 2, 4}) EXPECT_EQ(coefficientStrip(k), before[k]) << "coefficient " << k << " moved";
    EXPECT_TRUE(record.writes.empty()) << "outputs are never written";
}

TEST_F(Lv2Ui, ADragAndATypedTempoBecomePortWrites) {
    parentFeature.data = host->parentHandle();
    instantiate(vantrel::lv2::kMonoUri);
    // The smoothing slider's handle dragged to the right end: 100 % in one
    // gesture, touched and released.
    pressSmoothingHandleAndMove(200);
    ASSERT_TRUE(until([&] { return !record.writes.empty() && record.writes.back().value == 100.0f; }));
    host->button(false);
    ASSERT_TRUE(until([&] { return record.touches.size() == 2; }));
    for (const Write& w : record.writes) EXPECT_EQ(w.port, uint32_t(kSmoothing));
    EXPECT_EQ(record.touches.front(), std::make_pair(uint32_t(kSmoothing), true));
    EXPECT_EQ(record.touches.back(), std::make_pair(uint32_t(kSmoothing), false));

    // The tempo field: 140 typed and entered is 140 bpm on the tempo port.
    record.writes.clear();
    host->click(window, kTextFieldLeft + 20, kTextFieldTop + kTextFieldStep + 6);
    for (int i = 0; i < 10; ++i) pump();
    host->type("140");
    host->tap(XK_Return);
    ASSERT_TRUE(until([&] { return !record.writes.empty(); }));
    EXPECT_EQ(record.writes.back().port, uint32_t(kTempo));
    EXPECT_NEAR(record.writes.back().value, 140.0f, 1e-3);
}

// The host closes the UI while the mouse still holds a slider: the touch
// is released with it, so the host's automation does not stay grabbed.
TEST_F(Lv2Ui, ClosingMidDragReleasesTheTouch) {
    parentFeature.data = host->parentHandle();
    instantiate(vantrel::lv2::kStereoUri);
    pressSmoothingHandleAndMove(40);
    ASSERT_TRUE(until([&] { return !record.writes.empty(); }));
    descriptor->cleanup(ui);
    ui = nullptr;
    host->button(false);
    ASSERT_EQ(record.touches.size(), 2u);
    EXPECT_EQ(record.touches.front(), std::make_pair(uint32_t(kSmoothing), true));
    EXPECT_EQ(record.touches.back(), std::make_pair(uint32_t(kSmoothing), false));
}

// The zoom menu by real input: "200 %" brings the editor back at twice the
// size inside the same widget, which takes that size, and the host is asked
// for it; "Follow the host" brings the 1x editor back as it was.
TEST_F(Lv2Ui, TheZoomMenuRebuildsTheEditorInsideTheSameWidget) {
    parentFeature.data = host->parentHandle();
    instantiate(vantrel::lv2::kStereoUri);
    const Window widget = window;
    const std::vector<CColor> before = pictureAtOne();
    ASSERT_NE(std::count(before.begin(), before.end(), kBlackCColor), std::ptrdiff_t(before.size())) << "never drawn";
    ASSERT_EQ(record.resizeRequests, 1);

    chooseZoomRow(1, 1);
    ASSERT_TRUE(until([&] { return record.resizeRequests == 2; }));
    EXPECT_EQ(record.width, 2 * kWidth);
    EXPECT_EQ(record.height, 2 * kHeight);
    host->sync();
    EXPECT_EQ(host->parentOf(widget), host->window()) << "the widget stays where the host put it";
    EXPECT_EQ(sizeOf(widget), std::make_pair(2 * kWidth, 2 * kHeight));
    const Window frame = childOf(widget);
    ASSERT_NE(frame, 0u) << "the editor lives inside the widget";
    EXPECT_EQ(sizeOf(frame), std::make_pair(2 * kWidth, 2 * kHeight));

    // Back to the host's factor (none here, and no Xft.dpi: 1x).
    chooseZoomRow(3, 2);
    ASSERT_TRUE(until([&] { return record.resizeRequests == 3; }));
    EXPECT_EQ(record.width, kWidth);
    EXPECT_EQ(sizeOf(widget), std::make_pair(kWidth, kHeight));
    ASSERT_TRUE(until([&] { return pictureAtOne() == before; })) << "the 1x editor is not as it was";
}

// The host sets sizes (its window dragged): the nearest scale with the
// editor's aspect, the snapped size answered through the host's ui:resize,
// and no answer to a size that already is a scale's.
TEST_F(Lv2Ui, ASizeTheHostSetsSnapsToTheNearestScale) {
    parentFeature.data = host->parentHandle();
    instantiate(vantrel::lv2::kMonoUri);
    const auto* resizing = static_cast<const LV2UI_Resize*>(descriptor->extension_data(LV2_UI__resize));
    ASSERT_NE(resizing, nullptr);
    ASSERT_NE(resizing->ui_resize, nullptr);
    struct Case {
        int width, height;
        int expectedScale;
        bool answered;
    };
    const Case cases[] = {
        {1000, 700, 2, true},  // height limits: 700 / 354 is nearest to 2
        {2 * kWidth, 2 * kHeight, 2, false},
        {1500, 1000, 3, true},
        {5000, 5000, 3, true},  // never beyond the largest scale
        {100, 100, 1, true},    // nor below 1x
        {kWidth, kHeight, 1, false},
    };
    for (const Case& c : cases) {
        const int requests = record.resizeRequests;
        EXPECT_EQ(resizing->ui_resize(ui, c.width, c.height), 0);
        for (int i = 0; i < 5; ++i) pump();
        host->sync();
        const std::string at = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(sizeOf(window), std::make_pair(c.expectedScale * kWidth, c.expectedScale * kHeight)) << at;
        EXPECT_EQ(sizeOf(childOf(window)), sizeOf(window)) << at;
        EXPECT_EQ(record.resizeRequests, requests + (c.answered ? 1 : 0)) << at;
        if (c.answered) {
            EXPECT_EQ(record.width, c.expectedScale * kWidth) << at;
            EXPECT_EQ(record.height, c.expectedScale * kHeight) << at;
        }
    }
}

}  // namespace
