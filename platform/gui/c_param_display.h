// A text field showing a value: its background is the part of its bitmap
// that starts at the back offset (or the back colour without a bitmap), its
// text one line in the given font, colour and alignment. The text comes from
// the string converter, asked at every draw with the current value (and the
// user data) and an empty buffer of kTextSize bytes; without a converter the
// value is shown with "%.2f".
#pragma once

#include <string>

#include "platform/gui/c_color.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_font.h"

class CParamDisplay : public CControl {
public:
    static constexpr int kTextSize = 256;
    using StringConvert = void (*)(float value, char* string);
    using StringConvertWithData = void (*)(float value, char* string, void* userData);

    // Takes a reference on background, if given. The style is not used.
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);

    void setBackOffset(const CPoint& offset) { backOffset = offset; }
    void setFont(CFont newFont) { font = newFont; }
    CFont getFont() const { return font; }
    void setFontColor(const CColor& color) { fontColor = color; }
    void setBackColor(const CColor& color) { backColor = color; }  // default black
    void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; }

    void setStringConvert(StringConvert convert);
    void setStringConvert(StringConvertWithData convert, void* userData);

    // The text for the current value, as the next draw shows it.
    virtual std::string displayText() const;
    // The text drawn last (what the field shows now).
    const std::string& getDrawnText() const { return drawnText; }

    void draw(CDrawContext* context) override;

protected:
    void drawBackground(CDrawContext* context);
    void drawText(CDrawContext* context, const char* text);

    CPoint backOffset;
    CFont font = kSystemFont;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    StringConvert stringConvert = nullptr;
    StringConvertWithData stringConvertWithData = nullptr;
    void* userData = nullptr;
    std::string drawnText;
};
