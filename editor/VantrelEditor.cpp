#include "editor/VantrelEditor.h"

#include <cstdio>
#include <new>

#include "editor/WebPageOpener.h"
#include "editor/tempo_text.h"
#include "engine/SyncRateTable.h"
#include "plugins/vst2/VantrelEffect.h"
#include "platform/vst2/text_copy.h"
#include "resources/bitmap_ids.h"

using namespace vantrel::editor_layout;

static_assert(kTempoTextSize == CParamDisplay::kTextSize, "the tempo field's text and its working copy match");

namespace {

// Copies the label of the rate table entry that value selects into label.
void copyRateLabel(const VantrelEffect& effect, float value, char* label) {
    vst2::copyText(label, effect.rateTable->labelFor(value), kRateLabelSize);
}

// Loads bitmap id into field unless it is already there.
void loadBitmap(CBitmap*& field, int32_t id) {
    if (!field) field = new (std::nothrow) CBitmap(id);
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

VantrelEditor::VantrelEditor(VantrelEffect* effect) : AEffGUIEditor(effect) {
    backgroundBitmap = new (std::nothrow) CBitmap(kBackgroundBitmap);
    rect.top = 0;
    rect.left = 0;
    rect.right = static_cast<int16_t>(widthOf(backgroundBitmap));
    rect.bottom = static_cast<int16_t>(heightOf(backgroundBitmap));
    tempoText = new (std::nothrow) char[kTempoTextSize];
    rateLabel = new (std::nothrow) char[kRateLabelSize];
    if (tempoText) tempoText[0] = '\0';
    if (rateLabel) rateLabel[0] = '\0';
}

VantrelEditor::~VantrelEditor() {
    if (isOpen || frame) close();
    forgetBitmap(backgroundBitmap);
    delete[] tempoText;
    tempoText = nullptr;
    delete[] rateLabel;
    rateLabel = nullptr;
}

bool VantrelEditor::isComplete() const { return tempoText && rateLabel && backgroundBitmap; }

VantrelEffect* VantrelEditor::vantrel() const { return static_cast<VantrelEffect*>(effect); }

bool VantrelEditor::onEditorThread() const {
    return editorThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool VantrelEditor::open(void* ptr) {
    // A second open without a close first takes the old window down.
    if (isOpen || frame) close();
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
    AEffGUIEditor::open(ptr);
    editorThread.store(std::this_thread::get_id(), std::memory_order_release);
    pendingParameters.store(0, std::memory_order_relaxed);

    loadBitmap(horizontalTrackBitmap, kHorizontalTrackBitmap);
    loadBitmap(horizontalHandleBitmap, kHorizontalHandleBitmap);
    loadBitmap(verticalTrackBitmap, kVerticalTrackBitmap);
    loadBitmap(verticalHandleBitmap, kVerticalHandleBitmap);
    loadBitmap(tabSwitchBitmap, kTabSwitchBitmap);

    VantrelEffect& fx = *vantrel();
    const int width = widthOf(backgroundBitmap);
    const int height = heightOf(backgroundBitmap);
    frame = new (std::nothrow) CFrame(CRect(0, 0, width, height), ptr, this);
    if (!frame) {
        close();
        return false;
    }
    frame->setBackground(backgroundBitmap);
    // From here on changes from other threads are kept for the first idle.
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
        CHorizontalSlider* slider = new (std::nothrow)
            CHorizontalSlider(place, this, tag, kHorizontalSliderMinPos, horizontalMaxPos, horizontalHandleBitmap,
                              horizontalTrackBitmap, CPoint(0, 0), kLeft);
        if (slider) {
            slider->setOffsetHandle(CPoint(0, 0));
            slider->setValue(fx.getParameter(tag));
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
        CVerticalSlider* slider = new (std::nothrow)
            CVerticalSlider(place, this, tag, kVerticalSliderMinPos, verticalMaxPos, verticalHandleBitmap,
                            verticalTrackBitmap, CPoint(0, 0), kBottom);
        if (slider) {
            slider->setOffsetHandle(CPoint(0, 0));
            slider->setValue(fx.getParameter(tag));
            frame->addView(slider);
            coefficientSliders[i] = slider;
        }
        place.offset(kVerticalSliderStep, 0);
    }

    // The tab switch always starts on the product's tab.
    const int imageHeight = heightOf(tabSwitchBitmap) / 2;
    CHorizontalSwitch* newSwitch = new (std::nothrow)
        CHorizontalSwitch(CRect(kTabSwitchLeft, kTabSwitchTop, kTabSwitchLeft + widthOf(tabSwitchBitmap),
                                kTabSwitchTop + imageHeight),
                          this, kTabSwitchTag, imageHeight, kTabSwitchPositions, tabSwitchBitmap, CPoint(0, 0));
    if (newSwitch) {
        newSwitch->setValue(0.0f);
        frame->addView(newSwitch);
        tabSwitch = newSwitch;
    }

    copyRateLabel(fx, fx.getParameter(kRate), rateLabel);
    const CRect rateRect = textFieldRect(0);
    CParamDisplay* newRateDisplay = new (std::nothrow) CParamDisplay(rateRect, backgroundBitmap, 0);
    if (newRateDisplay) {
        setUpTextField(newRateDisplay, rateRect);
        newRateDisplay->setValue(fx.getParameter(kRate));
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
    // The frame exists from here on, so this writes the first tempo text.
    setParameter(kTempo, fx.getParameter(kTempo));

    const CRect smoothingRect = textFieldRect(2);
    CParamDisplay* newSmoothingDisplay = new (std::nothrow) CParamDisplay(smoothingRect, backgroundBitmap, 0);
    if (newSmoothingDisplay) {
        setUpTextField(newSmoothingDisplay, smoothingRect);
        newSmoothingDisplay->setValue(fx.getParameter(kSmoothing));
        newSmoothingDisplay->setStringConvert(&VantrelEditor::smoothingDisplayConvert);
        frame->addView(newSmoothingDisplay);
        smoothingDisplay = newSmoothingDisplay;
    }

    isOpen = true;
    return true;
}

void VantrelEditor::close() {
    isOpen = false;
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
    AEffGUIEditor::close();
}

void VantrelEditor::setParameter(VstInt32 index, float value) {
    if (!onEditorThread()) {
        // Another thread: leave the change for the editor's next idle.
        if (!windowOpen.load(std::memory_order_acquire) || !vantrel::isParameterIndex(index)) return;
        if (index == kTempo) pendingTempoValue.store(value, std::memory_order_relaxed);
        pendingParameters.fetch_or(1u << index, std::memory_order_release);
        return;
    }
    if (!frame) return;
    if (!vantrel::isParameterIndex(index)) return;
    showParameter(index, value);
    postUpdate();
}

void VantrelEditor::showParameter(VstInt32 index, float tempoValue) {
    VantrelEffect& fx = *vantrel();
    const float stored = fx.getParameter(index);
    switch (index) {
        case kRate:
            copyRateLabel(fx, stored, rateLabel);
            if (rateSlider) rateSlider->setValue(stored);
            if (rateDisplay) rateDisplay->setValue(stored);
            break;
        case kTempo:
            if (tempoSlider) tempoSlider->setValue(stored);
            if (tempoTextEdit) {
                vantrel::formatTempoText(tempoValue, fx.hostSendsTimeInfo, tempoText, kTempoTextSize);
                tempoTextEdit->setText(tempoText);
            }
            break;
        case kSmoothing:
            if (smoothingSlider) smoothingSlider->setValue(stored);
            if (smoothingDisplay) smoothingDisplay->setValue(stored);
            break;
        default:
            if (CVerticalSlider* slider = coefficientSliders[index - kA0]) slider->setValue(stored);
            break;
    }
}

bool VantrelEditor::applyPendingParameters() {
    const uint32_t pending = pendingParameters.exchange(0, std::memory_order_acquire);
    if (!pending) return false;
    for (VstInt32 index = 0; index < kNumParams; ++index)
        if (pending & (1u << index)) showParameter(index, pendingTempoValue.load(std::memory_order_relaxed));
    return true;
}

void VantrelEditor::idle() {
    if (isOpen) {
        bool changed = applyPendingParameters();
        // Clearing the flag before reading the values keeps a change that the
        // audio code makes meanwhile for the next idle.
        if (vantrel()->coefficientsChanged.exchange(false)) {
            for (int i = 0; i < kNumCoefficients; ++i)
                if (coefficientSliders[i]) coefficientSliders[i]->setValue(vantrel()->getParameter(kA0 + i));
            changed = true;
        }
        if (changed) postUpdate();
    }
    AEffGUIEditor::idle();
}

void VantrelEditor::valueChanged(CDrawContext* context, CControl* control) {
    const int32_t tag = control->getTag();
    if (vantrel::isParameterIndex(tag)) {
        effect->setParameterAutomated(tag, control->getValue());
        control->update(context);
    } else if (tag == kTabSwitchTag) {
        valueChangedTabSwitch(context, control);
    } else if (tag == kTempoTextTag) {
        valueChangedTempoText(context, control);
    }
}

void VantrelEditor::valueChangedTabSwitch(CDrawContext* context, CControl* control) {
    if (control->getValue() < kTabSwitchThreshold) return;
    vantrel::openWebPage(vantrel::makerWebPageAddress());
    control->update(context);
}

void VantrelEditor::valueChangedTempoText(CDrawContext* context, CControl* control) {
    CTextEdit* field = static_cast<CTextEdit*>(control);
    field->getText(tempoText);
    const vantrel::TypedTempo typed = vantrel::parseTypedTempo(tempoText);
    switch (typed.result) {
        case vantrel::TypedTempoResult::kNoNumber:
            field->setText(vantrel::kTempoTextBad);
            return;
        case vantrel::TypedTempoResult::kZero:
            field->setText(vantrel::kTempoTextVeryBad);
            return;
        case vantrel::TypedTempoResult::kAccepted:
            break;
    }
    setParameter(kTempo, typed.value);
    effect->setParameterAutomated(kTempo, typed.value);
    field->update(context);
}

void VantrelEditor::rateDisplayConvert(float, char* string, void* userData) {
    if (userData) vst2::copyText(string, static_cast<const char*>(userData), CParamDisplay::kTextSize);
}

void VantrelEditor::smoothingDisplayConvert(float value, char* string) {
    std::snprintf(string, CParamDisplay::kTextSize, "%.1f %%", double(value) * 100.0);
}
