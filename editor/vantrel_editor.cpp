#include "editor/vantrel_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "editor/web_page_opener.h"
#include "editor/bitmaps.h"
#include "platform/gui/text_copy.h"
#include "product/tempo_text.h"
#include "resources/bitmap_ids.h"

using namespace vantrel::editor_layout;

static_assert(kTempoTextSize == CParamDisplay::kTextSize, "the tempo field's text and its working copy match");

namespace {

constexpr uint32_t kEveryParameter = (1u << kNumParams) - 1;
constexpr uint32_t kEveryCoefficient = kEveryParameter & ~((1u << kA0) - 1);

// Loads bitmap id at the scale into field unless it is already there at
// that scale.
void loadBitmap(CBitmap*& field, int32_t id, int scale = 1) {
    if (field && field->getScale() != scale) {
        field->forget();
        field = nullptr;
    }
    if (!field) field = new (std::nothrow) CBitmap(vantrel::editorBitmap(id, scale));
}

void forgetBitmap(CBitmap*& field) {
    if (field) field->forget();
    field = nullptr;
}

int widthOf(const CBitmap* bitmap) { return bitmap ? bitmap->getWidth() : 0; }
int heightOf(const CBitmap* bitmap) { return bitmap ? bitmap->getHeight() : 0; }

// Text field settings shared by the three fields.
void setUpTextField(CParamDisplay* field, const CRect& place) {
    field->setBackOffset(CPoint(place.left, place.top));
    field->setHoriAlign(kLeftText);
    field->setFont(kNormalFont);
    field->setFontColor(kBlackCColor);
}

CRect textFieldRect(int row) {
    const int top = kTextFieldTop + kTextFieldStep * row;
    return CRect(kTextFieldLeft, top, kTextFieldLeft + kTextFieldWidth, top + kTextFieldHeight);
}

}  // namespace

VantrelEditor::VantrelEditor(vantrel::EditController& controller) : controller(controller) {
    loadBitmap(backgroundBitmap, kBackgroundBitmap);
    // The window is the background's size.
    setSize(widthOf(backgroundBitmap), heightOf(backgroundBitmap));
    tempoText = new (std::nothrow) char[kTempoTextSize];
    rateLabel = new (std::nothrow) char[kRateLabelSize];
    if (tempoText) tempoText[0] = '\0';
    if (rateLabel) rateLabel[0] = '\0';
}

VantrelEditor::~VantrelEditor() {
    if (isOpen()) close();
    forgetBitmap(backgroundBitmap);
    delete[] tempoText;
    tempoText = nullptr;
    delete[] rateLabel;
    rateLabel = nullptr;
}

CPoint VantrelEditor::windowSize() {
    CBitmap* background = nullptr;
    loadBitmap(background, kBackgroundBitmap);
    const CPoint size(widthOf(background), heightOf(background));
    forgetBitmap(background);
    return size;
}

int VantrelEditor::scaleFor(double factor) {
    // Whole factors only: the 483 x 354 geometry (odd sizes, 17-pixel
    // handles) keeps every edge on a pixel only there. Halves round up (a
    // 150 % screen gets 200 %), down to the largest scale drawn.
    long scale = std::lround(factor);
    scale = std::max(1L, std::min(scale, static_cast<long>(kMaxScale)));
    while (scale > 1 && !vantrel::editorHasScale(static_cast<int>(scale))) --scale;
    return static_cast<int>(scale);
}

int VantrelEditor::scaleFitting(double width, double height) {
    const CPoint size = windowSize();
    if (size.h <= 0 || size.v <= 0) return 1;
    return scaleFor(std::min(width / size.h, height / size.v));
}

int VantrelEditor::supportedScale(double factor) const {
    const int chosen = controller.editorZoom() ? controller.editorZoom() : zoom;
    return scaleFor(chosen > 0 ? chosen : factor);
}

void VantrelEditor::contextMenu(const CPoint& where) {
    if (!frame || !controller.editorCanRescale()) return;
    std::vector<std::string> items;
    std::vector<int> zooms;
    for (int scale = 1; scale <= kMaxScale; ++scale) {
        if (!vantrel::editorHasScale(scale)) continue;
        items.push_back(std::to_string(100 * scale) + " %");
        zooms.push_back(scale);
    }
    items.push_back("Follow the host");
    zooms.push_back(0);
    const int chosen = controller.editorZoom() ? controller.editorZoom() : zoom;
    int checked = static_cast<int>(zooms.size()) - 1;
    for (std::size_t i = 0; i < zooms.size(); ++i)
        if (zooms[i] == chosen) checked = static_cast<int>(i);
    frame->popupMenu(std::make_unique<CPopupMenu>(std::move(items), checked,
                                                  [this, zooms](int row) { chooseZoom(zooms[std::size_t(row)]); }),
                     where);
}

void VantrelEditor::chooseZoom(int chosen) {
    zoom = chosen;
    controller.setEditorZoom(chosen);
    // The window is rebuilt at the next idle, outside the click that chose.
    requestScaleFactor(getScaleFactor());
}

bool VantrelEditor::isComplete() const { return tempoText && rateLabel && backgroundBitmap; }

bool VantrelEditor::open(void* ptr) {
    // A second open without a close first takes the old window down.
    if (isOpen()) close();
    try {
        return build(ptr);
    } catch (...) {
        close();
        return false;
    }
}

void VantrelEditor::forgetControls() {
    rateSlider = tempoSlider = smoothingSlider = nullptr;
    for (CVerticalSlider*& slider : coefficientSliders) slider = nullptr;
    tabSwitch = nullptr;
    rateDisplay = nullptr;
    tempoTextEdit = nullptr;
    smoothingDisplay = nullptr;
}

bool VantrelEditor::build(void* ptr) {
    // The references of the last window are stale; a control that this one
    // does not get must not reach back to them.
    forgetControls();
    CEditor::open(ptr);

    // Every bitmap at the frame's scale; the sizes below stay logical.
    const int scale = getScale();
    loadBitmap(backgroundBitmap, kBackgroundBitmap, scale);
    loadBitmap(horizontalTrackBitmap, kHorizontalTrackBitmap, scale);
    loadBitmap(horizontalHandleBitmap, kHorizontalHandleBitmap, scale);
    loadBitmap(verticalTrackBitmap, kVerticalTrackBitmap, scale);
    loadBitmap(verticalHandleBitmap, kVerticalHandleBitmap, scale);
    loadBitmap(tabSwitchBitmap, kTabSwitchBitmap, scale);

    const int width = widthOf(backgroundBitmap);
    const int height = heightOf(backgroundBitmap);
    frame = new (std::nothrow) CFrame(CRect(0, 0, width, height), ptr, this, scale);
    if (!frame) {
        close();
        return false;
    }
    frame->setBackground(backgroundBitmap);
    // From here on changes are marked; the values are read below.
    windowOpen.store(true, std::memory_order_release);

    // Rate, tempo and smoothing sliders, one row apart.
    const int trackWidth = widthOf(horizontalTrackBitmap);
    const int trackHeight = heightOf(horizontalTrackBitmap);
    const int horizontalMaxPos = kHorizontalSliderLeft + trackWidth - widthOf(horizontalHandleBitmap);
    CHorizontalSlider** horizontalSliders[] = {&rateSlider, &tempoSlider, &smoothingSlider};
    const float horizontalDefaults[] = {kRateSliderDefault, kTempoSliderDefault, kSmoothingSliderDefault};
    CRect place(kHorizontalSliderLeft, kHorizontalSliderTop, kHorizontalSliderLeft + trackWidth,
                kHorizontalSliderTop + trackHeight);
    for (int tag = kRate; tag <= kSmoothing; ++tag) {
        CHorizontalSlider* slider =
            new (std::nothrow) CHorizontalSlider(place, this, tag, kHorizontalSliderMinPos, horizontalMaxPos,
                                                 horizontalHandleBitmap, horizontalTrackBitmap, CPoint(0, 0), kLeft);
        if (slider) {
            slider->setOffsetHandle(CPoint(0, 0));
            slider->setDefaultValue(horizontalDefaults[tag]);
            frame->addView(slider);
            *horizontalSliders[tag] = slider;
        }
        place.offset(0, kHorizontalSliderStep);
    }

    // The five coefficient sliders, one column apart.
    const int columnWidth = widthOf(verticalTrackBitmap);
    const int columnHeight = heightOf(verticalTrackBitmap);
    const int verticalMaxPos = kVerticalSliderTop + columnHeight - heightOf(verticalHandleBitmap);
    place = CRect(kVerticalSliderLeft, kVerticalSliderTop, kVerticalSliderLeft + columnWidth,
                  kVerticalSliderTop + columnHeight);
    for (int i = 0; i < kNumCoefficients; ++i) {
        const int tag = kA0 + i;
        CVerticalSlider* slider =
            new (std::nothrow) CVerticalSlider(place, this, tag, kVerticalSliderMinPos, verticalMaxPos,
                                               verticalHandleBitmap, verticalTrackBitmap, CPoint(0, 0), kBottom);
        if (slider) {
            slider->setOffsetHandle(CPoint(0, 0));
            frame->addView(slider);
            coefficientSliders[i] = slider;
        }
        place.offset(kVerticalSliderStep, 0);
    }

    // The tab switch always starts on the product's tab.
    const int imageHeight = heightOf(tabSwitchBitmap) / 2;
    CHorizontalSwitch* newSwitch = new (std::nothrow) CHorizontalSwitch(
        CRect(kTabSwitchLeft, kTabSwitchTop, kTabSwitchLeft + widthOf(tabSwitchBitmap), kTabSwitchTop + imageHeight),
        this, kTabSwitchTag, imageHeight, kTabSwitchPositions, tabSwitchBitmap, CPoint(0, 0));
    if (newSwitch) {
        newSwitch->setValue(0.0f);
        frame->addView(newSwitch);
        tabSwitch = newSwitch;
    }

    const CRect rateRect = textFieldRect(0);
    CParamDisplay* newRateDisplay = new (std::nothrow) CParamDisplay(rateRect, backgroundBitmap, 0);
    if (newRateDisplay) {
        setUpTextField(newRateDisplay, rateRect);
        newRateDisplay->setStringConvert(&VantrelEditor::rateDisplayConvert, rateLabel);
        frame->addView(newRateDisplay);
        rateDisplay = newRateDisplay;
    }

    const CRect tempoRect = textFieldRect(1);
    CTextEdit* newTempoTextEdit =
        new (std::nothrow) CTextEdit(tempoRect, this, kTempoTextTag, nullptr, backgroundBitmap, 0);
    if (newTempoTextEdit) {
        setUpTextField(newTempoTextEdit, tempoRect);
        frame->addView(newTempoTextEdit);
        tempoTextEdit = newTempoTextEdit;
    }

    const CRect smoothingRect = textFieldRect(2);
    CParamDisplay* newSmoothingDisplay = new (std::nothrow) CParamDisplay(smoothingRect, backgroundBitmap, 0);
    if (newSmoothingDisplay) {
        setUpTextField(newSmoothingDisplay, smoothingRect);
        newSmoothingDisplay->setStringConvert(&VantrelEditor::smoothingDisplayConvert);
        frame->addView(newSmoothingDisplay);
        smoothingDisplay = newSmoothingDisplay;
    }

    // Every control starts from the controller's values, through the one
    // change path; a change marked meanwhile is shown again at the next idle.
    changed.store(kEveryParameter, std::memory_order_release);
    showChanges();
    return true;
}

void VantrelEditor::close() {
    windowOpen.store(false, std::memory_order_release);
    if (frame) {
        delete frame;
        frame = nullptr;
    }
    forgetBitmap(horizontalTrackBitmap);
    forgetBitmap(horizontalHandleBitmap);
    forgetBitmap(verticalTrackBitmap);
    forgetBitmap(verticalHandleBitmap);
    forgetBitmap(tabSwitchBitmap);
    CEditor::close();
}

void VantrelEditor::setParameter(int32_t index, float) {
    if (isOpen() && vantrel::isParameterIndex(index)) markChanged(index);
}

void VantrelEditor::showParameter(int32_t index) {
    const float value = controller.parameterValue(index);
    switch (index) {
        case kRate:
            controller.parameterText(kRate, rateLabel, kRateLabelSize);
            if (rateSlider) rateSlider->setValue(value);
            if (rateDisplay) rateDisplay->setValue(value);
            break;
        case kTempo:
            if (tempoSlider) tempoSlider->setValue(value);
            if (tempoTextEdit) {
                vantrel::product::formatTempoText(value, controller.hostProvidesTempo(), tempoText, kTempoTextSize);
                tempoTextEdit->setText(tempoText);
            }
            break;
        case kSmoothing:
            if (smoothingSlider) smoothingSlider->setValue(value);
            if (smoothingDisplay) smoothingDisplay->setValue(value);
            break;
        default:
            if (CVerticalSlider* slider = coefficientSliders[index - kA0]) slider->setValue(value);
            break;
    }
}

void VantrelEditor::showChanges() {
    const uint32_t bits = changed.exchange(0, std::memory_order_acq_rel);
    for (int32_t index = 0; index < kNumParams; ++index)
        if (bits & (1u << index)) showParameter(index);
}

void VantrelEditor::idle() {
    if (isOpen()) {
        // Taking the flag before reading the values keeps a move that the
        // audio code makes meanwhile for the next idle.
        if (controller.takeCoefficientsMoved()) changed.fetch_or(kEveryCoefficient, std::memory_order_acq_rel);
        showChanges();
    }
    CEditor::idle();
}

void VantrelEditor::controlBeginEdit(CControl* control) {
    const int32_t tag = control->getTag();
    if (vantrel::isParameterIndex(tag)) controller.beginEdit(tag);
}

void VantrelEditor::controlEndEdit(CControl* control) {
    const int32_t tag = control->getTag();
    if (vantrel::isParameterIndex(tag)) controller.endEdit(tag);
}

void VantrelEditor::valueChanged(CDrawContext* context, CControl* control) {
    const int32_t tag = control->getTag();
    if (vantrel::isParameterIndex(tag)) {
        // Inside the gesture the slider opened; the parameter's other
        // controls follow at the idle that the kit runs next.
        controller.performEdit(tag, control->getValue());
        markChanged(tag);
        control->update(context);
    } else if (tag == kTabSwitchTag) {
        valueChangedTabSwitch(context, control);
    } else if (tag == kTempoTextTag) {
        valueChangedTempoText(context, control);
    }
}

void VantrelEditor::valueChangedTabSwitch(CDrawContext* context, CControl* control) {
    if (control->getValue() < kTabSwitchThreshold) return;
    if (frame) vantrel::openWebPage(*frame, vantrel::makerWebPageAddress());
    control->update(context);
}

void VantrelEditor::valueChangedTempoText(CDrawContext* context, CControl* control) {
    CTextEdit* field = static_cast<CTextEdit*>(control);
    field->getText(tempoText);
    const vantrel::product::TypedTempo typed = vantrel::product::parseTypedTempo(tempoText);
    switch (typed.result) {
        case vantrel::product::TypedTempoResult::kNoNumber:
            field->setText(vantrel::product::kTempoTextBad);
            return;
        case vantrel::product::TypedTempoResult::kZero:
            field->setText(vantrel::product::kTempoTextVeryBad);
            return;
        case vantrel::product::TypedTempoResult::kAccepted:
            break;
    }
    // A typed tempo is one whole edit; the field shows its text at once.
    controller.beginEdit(kTempo);
    controller.performEdit(kTempo, typed.value);
    controller.endEdit(kTempo);
    markChanged(kTempo);
    showChanges();
    field->update(context);
}

void VantrelEditor::rateDisplayConvert(float, char* string, void* userData) {
    if (userData) gui::copyText(string, static_cast<const char*>(userData), CParamDisplay::kTextSize);
}

void VantrelEditor::smoothingDisplayConvert(float value, char* string) {
    std::snprintf(string, CParamDisplay::kTextSize, "%.1f %%", double(value) * 100.0);
}
