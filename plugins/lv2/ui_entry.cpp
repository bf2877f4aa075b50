// The UI library's entry (ui:X11UI): the editor in the host's window
// (ui:parent), idled through ui:idleInterface, drawn at the host's
// ui:scaleFactor option (or, without one, the X resources' Xft.dpi) and its
// size announced through ui:resize when the host offers it. No exception
// reaches the host.
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "editor/vantrel_editor.h"
#include "plugins/lv2/ui_controller.h"
#include "plugins/lv2/uris.h"
#include "platform/gui/display_scale.h"

namespace {

using vantrel::lv2::UiController;

struct Ui {
    UiController controller;
    VantrelEditor editor;

    Ui(LV2UI_Write_Function write, LV2UI_Controller host, const LV2UI_Touch* touch)
        : controller(write, host, touch), editor(controller) {}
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
        if (!ui->editor.isComplete() || !ui->editor.open(parent)) {
            delete ui;
            return nullptr;
        }
    } catch (...) {
        delete ui;
        return nullptr;
    }
    *widget = ui->editor.getFrame() ? ui->editor.getFrame()->getSystemWindow() : nullptr;
    if (const auto* resize = static_cast<const LV2UI_Resize*>(findFeature(features, LV2_UI__resize)))
        resize->ui_resize(resize->handle, ui->editor.getWidth(), ui->editor.getHeight());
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
    try {
        static_cast<Ui*>(handle)->editor.idle();
    } catch (...) {
        // A shortage of memory inside the kit: the next idle tries again.
    }
    return 0;
}

const LV2UI_Idle_Interface kIdle = {idle};

const void* extensionData(const char* uri) {
    return uri && std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &kIdle : nullptr;
}

const LV2UI_Descriptor kDescriptor = {vantrel::lv2::kUiUri, instantiate, cleanup, portEvent, extensionData};

}  // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &kDescriptor : nullptr;
}
