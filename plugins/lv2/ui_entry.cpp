// The UI library's entry (ui:X11UI): the editor in a container window of
// ours inside the host's (ui:parent), idled through ui:idleInterface, drawn
// at the zoom chosen in its menu, else the host's ui:scaleFactor option (or,
// without one, the X resources' Xft.dpi); its size announced through the
// host's ui:resize when it offers it, and a size the host sets (the UI's
// resize interface) snapped to the nearest scale. No exception reaches the
// host.
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/vantrel_editor.h"
#include "plugins/lv2/ui_container.h"
#include "plugins/lv2/ui_controller.h"
#include "plugins/lv2/uris.h"
#include "platform/gui/display_scale.h"

namespace {

using vantrel::lv2::UiContainer;
using vantrel::lv2::UiController;

struct Ui {
    // First: taken down after the editor's frame inside it.
    UiContainer container;
    UiController controller;
    VantrelEditor editor;
    const LV2UI_Resize* hostResize = nullptr;
    int shownScale = 0;  // the scale the container and the host were told

    Ui(LV2UI_Write_Function write, LV2UI_Controller host, const LV2UI_Touch* touch)
        : controller(write, host, touch), editor(controller) {}

    // After the editor came back at another scale (the zoom menu, a size
    // the host set): the container takes its size and, with tell, the host
    // is asked for it.
    void followScale(bool tell) {
        if (editor.getScale() == shownScale) return;
        shownScale = editor.getScale();
        container.resize(editor.getWidth(), editor.getHeight());
        if (tell) tellHost();
    }

    void tellHost() const {
        if (hostResize && hostResize->ui_resize)
            hostResize->ui_resize(hostResize->handle, editor.getWidth(), editor.getHeight());
    }
};

const void* findFeature(const LV2_Feature* const* features, const char* uri) {
    for (int i = 0; features && features[i]; ++i) {
        if (features[i]->URI && std::strcmp(features[i]->URI, uri) == 0) return features[i]->data;
    }
    return nullptr;
}

// The host's ui:scaleFactor among its options (found through urid:map), or 0
// when it gives none.
float hostScaleFactor(const LV2_Feature* const* features) {
    const auto* map = static_cast<const LV2_URID_Map*>(findFeature(features, LV2_URID__map));
    const auto* options = static_cast<const LV2_Options_Option*>(findFeature(features, LV2_OPTIONS__options));
    if (!map || !map->map || !options) return 0.0f;
    const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
    for (const LV2_Options_Option* option = options; option->key || option->value; ++option) {
        if (option->key != key || option->type != floatType || option->size != sizeof(float) || !option->value)
            continue;
        float factor;
        std::memcpy(&factor, option->value, sizeof factor);
        return factor;
    }
    return 0.0f;
}

bool isOurPlugin(const char* uri) {
    for (const auto& v : vantrel::lv2::kVariants)
        if (uri && std::strcmp(uri, v.uri) == 0) return true;
    return false;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller host, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    void* parent = const_cast<void*>(findFeature(features, LV2_UI__parent));
    if (!parent || !isOurPlugin(pluginUri) || !widget) return nullptr;
    Ui* ui = nullptr;
    try {
        ui = new (std::nothrow) Ui(write, host, static_cast<const LV2UI_Touch*>(findFeature(features, LV2_UI__touch)));
        if (!ui) return nullptr;
        const float factor = hostScaleFactor(features);
        ui->editor.setScaleFactor(factor > 0.0f ? factor : gui::displayScaleFactor(parent));
        // The parent is an X window id passed as a pointer, as the editor's
        // open takes it.
        if (!ui->editor.isComplete() || !ui->container.open(parent, ui->editor.getWidth(), ui->editor.getHeight()) ||
            !ui->editor.open(ui->container.handle())) {
            delete ui;
            return nullptr;
        }
    } catch (...) {
        delete ui;
        return nullptr;
    }
    *widget = ui->container.handle();
    ui->hostResize = static_cast<const LV2UI_Resize*>(findFeature(features, LV2_UI__resize));
    ui->shownScale = ui->editor.getScale();
    ui->tellHost();
    return ui;
}

void cleanup(LV2UI_Handle handle) { delete static_cast<Ui*>(handle); }

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
    // Control ports speak the float protocol (format 0) only.
    if (format != 0 || size != sizeof(float) || !buffer) return;
    float value;
    std::memcpy(&value, buffer, sizeof value);
    Ui* ui = static_cast<Ui*>(handle);
    if (ui->controller.portEvent(port, value)) ui->editor.setParameter(int32_t(port), value);
}

int idle(LV2UI_Handle handle) {
    Ui* ui = static_cast<Ui*>(handle);
    try {
        ui->editor.idle();
    } catch (...) {
        // A shortage of memory inside the kit: the next idle tries again.
    }
    ui->followScale(true);
    return 0;
}

// The host sets the widget's size (the user dragged its window): the editor
// takes the nearest scale, and a size that is not one of the scales is
// answered with the snapped one through the host's ui:resize. A host that
// answers by setting that size gets no answer again.
int resizeUi(LV2UI_Feature_Handle handle, int width, int height) {
    Ui* ui = static_cast<Ui*>(handle);
    if (!ui || width <= 0 || height <= 0) return 1;
    const int scale = VantrelEditor::scaleFitting(width, height);
    try {
        // A zoom the user chose becomes the size dragged to.
        if (ui->controller.editorZoom()) ui->controller.setEditorZoom(scale);
        ui->editor.setScaleFactor(scale);
    } catch (...) {
        return 1;
    }
    ui->followScale(false);
    if (width != ui->editor.getWidth() || height != ui->editor.getHeight()) ui->tellHost();
    return 0;
}

const LV2UI_Idle_Interface kIdle = {idle};
// The host calls it with the UI's handle; the handle here is not used.
const LV2UI_Resize kResize = {nullptr, resizeUi};

const void* extensionData(const char* uri) {
    if (!uri) return nullptr;
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &kIdle;
    if (std::strcmp(uri, LV2_UI__resize) == 0) return &kResize;
    return nullptr;
}

const LV2UI_Descriptor kDescriptor = {vantrel::lv2::kUiUri, instantiate, cleanup, portEvent, extensionData};

}  // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &kDescriptor : nullptr;
}
