#include "plugins/lv2/ui_controller.h"

#include "plugins/lv2/ports.h"
#include "product/parameter_text.h"

namespace vantrel::lv2 {

namespace {
// The UI thread's, as every UI's; an atomic since hosts may run one thread
// per UI.
std::atomic<int> chosenZoom{0};
}  // namespace

UiController::UiController(LV2UI_Write_Function write, LV2UI_Controller host, const LV2UI_Touch* touch)
    : write(write), host(host), touch(touch) {
    // Hosts send every port's value after instantiation; until then the
    // declared defaults.
    for (int32_t i = 0; i < kNumParams; ++i) ports[i] = portFromParameter(i, kParameterDefaults[i]);
}

bool UiController::portEvent(uint32_t port, float value) {
    if (port >= uint32_t(kNumParams)) return false;
    ports[port] = value;
    if (isControlOutput(port)) coefficientsMoved.store(true);
    return true;
}

float UiController::parameterValue(int32_t index) const {
    return isParameterIndex(index) ? parameterFromPort(index, ports[index]) : 0.0f;
}

void UiController::parameterText(int32_t index, char* text, std::size_t size) const {
    if (!product::formatValue(index, parameterValue(index), hostProvidesTempo(), text, size) && size > 0)
        text[0] = '\0';
}

void UiController::beginEdit(int32_t index) {
    if (touch && isControlInput(uint32_t(index))) touch->touch(touch->handle, uint32_t(index), true);
}

void UiController::performEdit(int32_t index, float value) {
    // The coefficients are outputs: a drag of their sliders has nowhere to
    // go, and the next port event puts the slider back.
    if (!isParameterIndex(index) || !isControlInput(uint32_t(index))) return;
    ports[index] = portFromParameter(index, value);
    if (write) write(host, uint32_t(index), sizeof(float), 0, &ports[index]);
}

void UiController::endEdit(int32_t index) {
    if (touch && isControlInput(uint32_t(index))) touch->touch(touch->handle, uint32_t(index), false);
}

int UiController::editorZoom() const { return chosenZoom.load(std::memory_order_relaxed); }

void UiController::setEditorZoom(int zoom) { chosenZoom.store(zoom, std::memory_order_relaxed); }

}  // namespace vantrel::lv2
