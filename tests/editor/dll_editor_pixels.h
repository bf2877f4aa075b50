// What the shipped plug-in's editor window should show, pixel by pixel:
// where its controls sit, and the images of a slider with its handle at a
// given place (and, on Windows, of a text field), made from the plug-in's
// own bitmaps. Shared by the DLL editor test and the .so editor test.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "tools/screenshot/host_window.h"

namespace dll_editor_test {

using vantrel::hostwindow::Image;

constexpr int kWidth = 483;
constexpr int kHeight = 354;

// Placement of the controls (frame coordinates, right and bottom exclusive).
struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr Box kHorizontalSliders[3] = {{138, 60, 337, 77}, {138, 100, 337, 117}, {138, 140, 337, 157}};
constexpr Box kVerticalSliders[5] = {
    {134, 193, 151, 305}, {182, 193, 199, 305}, {230, 193, 247, 305}, {278, 193, 295, 305}, {326, 193, 343, 305}};
constexpr Box kTabSwitch = {158, 11, 326, 36};
constexpr Box kTextFields[3] = {{348, 62, 429, 74}, {348, 102, 429, 114}, {348, 142, 429, 154}};
// Handle travel: left edge 139..320, top edge 289 (value 0) to 194 (value 1).
constexpr int kHorizontalMin = 139, kHorizontalMax = 320;
constexpr int kVerticalMin = 194, kVerticalMax = 289;
constexpr uint32_t kWhite = 0xFFFFFF;

inline int expectedHorizontal(float value) {
    return kHorizontalMin + int(std::lround(value * (kHorizontalMax - kHorizontalMin)));
}
inline int expectedVertical(float value) {
    return kVerticalMax - int(std::lround(value * (kVerticalMax - kVerticalMin)));
}

// The plug-in's bitmaps, as the editor draws them.
struct Artwork {
    Image background, horizontalTrack, horizontalHandle, verticalTrack, verticalHandle, tabSwitch;
};

#ifdef _WIN32
// Draws text the way the kit draws a text field (Arial 12, black, one pixel
// in from the left, vertically centred) over the field's piece of the
// background (dll_editor_text.cpp).
Image expectedTextField(const Image& background, const Box& box, const std::string& text);
#endif
// Pixels of shot inside box that differ from expected (an image of the box).
int mismatches(const Image& shot, const Box& box, const Image& expected);
// Pixels of a shot at scale inside box (1x coordinates) that differ from
// the 1x image's pixel enlarged: what the scaled artwork drew anew.
int differencesFromEnlarged(const Image& shot, const Box& box, const Image& oneX, int scale);
// The slider image with its handle at position (left edge or top edge).
Image sliderWithHandle(const Image& track, const Image& handle, const Box& box, int position, bool vertical);
// Where the shot shows the slider's handle: the one position along the
// travel at which track and handle match every pixel, or -1.
int handlePositionIn(const Image& shot, const Image& track, const Image& handle, const Box& box, bool vertical);

}  // namespace dll_editor_test
