#include "platform/gui/c_param_display.h"

#include <cstdio>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, long) : CControl(size, nullptr, 0, background) {}

void CParamDisplay::setStringConvert(StringConvert convert) {
    stringConvert = convert;
    stringConvertWithData = nullptr;
    userData = nullptr;
    setDirty(true);
}

void CParamDisplay::setStringConvert(StringConvertWithData convert, void* data) {
    stringConvertWithData = convert;
    userData = data;
    stringConvert = nullptr;
    setDirty(true);
}

std::string CParamDisplay::displayText() const {
    char text[kTextSize] = {};
    const float v = getValue();
    if (stringConvertWithData) {
        stringConvertWithData(v, text, userData);
    } else if (stringConvert) {
        stringConvert(v, text);
    } else {
        std::snprintf(text, sizeof text, "%.2f", v);
    }
    text[kTextSize - 1] = '\0';
    return text;
}

void CParamDisplay::drawBackground(CDrawContext* context) {
    if (background) {
        background->draw(context, size, backOffset);
    } else {
        context->fillRect(size, backColor);
    }
}

void CParamDisplay::drawText(CDrawContext* context, const char* text) {
    drawnText = text;
    context->drawString(text, size, font, fontColor, horiAlign);
}

void CParamDisplay::draw(CDrawContext* context) {
    drawBackground(context);
    drawText(context, displayText().c_str());
}
