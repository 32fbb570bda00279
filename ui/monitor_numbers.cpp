/*
 * Draws a number as seven-segment digits and shows it in a small window centred on each monitor.
 * MonitorNumbers::Show drops the windows of the previous call and builds one FrmMonitorNumber per
 * monitor. The constructor does all the rest: it sizes the window, paints the picture, shows it
 * and starts a timer that hides it. A hidden window still exists until the next Show or the end of
 * MonitorNumbers, which owns them.
 */
#include "ui/monitor_numbers.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/app.h"
#include "model/window_routines.h"
#include "vscreen/monitor_pages.h"

namespace orv {

namespace {

constexpr Color kBackground = 0x800000;  // dark blue (red in the low byte)
constexpr Color kLit = 0xFFFFFF;

// Segments a to g (top, top right, bottom right, bottom, bottom left, top
// left, middle) lit for each digit.
constexpr std::array<uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit in the box `cell` (pixels), strokes `stroke` thick.
void DrawDigit(Image& pic, int digit, const Rect& cell, int32_t stroke) {
    const int32_t l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
    // The upper and lower side strokes meet here, so two lit strokes on one side form an unbroken
    // line.
    const int32_t mid = (t + b) / 2;
    const std::array<Rect, 7> segment = {
        Rect{l, t, r, t + stroke},                          // a
        Rect{r - stroke, t, r, mid},                        // b
        Rect{r - stroke, mid, r, b},                        // c
        Rect{l, b - stroke, r, b},                          // d
        Rect{l, mid, l + stroke, b},                        // e
        Rect{l, t, l + stroke, mid},                        // f
        Rect{l, mid - stroke / 2, r, mid - stroke / 2 + stroke},  // g
    };
    // Bit s of the digit's mask switches segment[s], so the rectangles must stay in the order a to
    // g. The digit must be 0 to 9, as it indexes the table unchecked.
    for (size_t s = 0; s < segment.size(); ++s)
        if (kSegments[static_cast<size_t>(digit)] & (1u << s)) pic.FillBox(segment[s], kLit);
}

}  // namespace

Image MonitorNumberPicture(int number, Size size) {
    Image pic(size.w, size.h, kBackground);
    // Without the lower limit a minus sign would reach DrawDigit as a digit and index outside the
    // table. A number such as 120 is drawn as 99.
    number = std::clamp(number, 0, 99);
    const std::string digits = std::to_string(number);
    const int32_t margin = size.w / 8;
    const int32_t gap = margin / 2;
    const auto n = static_cast<int32_t>(digits.size());
    // At 160 pixels wide the margin is 20 and the gap 10. One digit gets a cell of 120 and a
    // stroke of 24; two digits get (160 - 40 - 10) / 2 = 55 each and a stroke of 11. The second
    // then runs from 85 to 140, leaving the same margin on the right.
    const int32_t cellWidth = (size.w - 2 * margin - (n - 1) * gap) / n;
    const int32_t stroke = std::max<int32_t>(cellWidth / 5, 1);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t left = margin + i * (cellWidth + gap);
        DrawDigit(pic, digits[static_cast<size_t>(i)] - '0', Rect{left, margin, left + cellWidth, size.h - margin},
                  stroke);
    }
    return pic;
}

FrmMonitorNumber::FrmMonitorNumber(App& app, int number, const Rect& monitor) : ui::Form(app.ui(), "frmMonitorNumber") {
    SetCaption(std::to_string(number));
    borderStyle = ui::BorderStyle::None;
    hasCaption = false;
    controlBox = false;
    showInTaskbar = false;
    toolWindow = true;
    showNoActivate = true;
    const double tx = app.ui().TwipsPerPixelX(), ty = app.ui().TwipsPerPixelY();
    // Worked out in pixels from the monitor's own corner: a monitor at 1920 that is 1920 wide
    // gives 1920 + 880 = 2800. Only the Move calls below convert to twips.
    const int32_t x = monitor.left + (monitor.Width() - kSize.w) / 2;
    const int32_t y = monitor.top + (monitor.Height() - kSize.h) / 2;
    LoadForm();
    Move(static_cast<int32_t>(x * tx), static_cast<int32_t>(y * ty), static_cast<int32_t>(kSize.w * tx),
         static_cast<int32_t>(kSize.h * ty));
    picNumber.Move(0, 0, static_cast<int32_t>(kSize.w * tx), static_cast<int32_t>(kSize.h * ty));
    picNumber.stretch = true;
    picNumber.Picture() = MonitorNumberPicture(number, kSize);
    picNumber.Refresh();
    tmrHide.SetInterval(kShownMs);
    tmrHide.Tick = [this] {
        // Stopping the timer first makes it fire once per window.
        tmrHide.SetTimerEnabled(false);
        Hide();
    };
    ShowNoActivate();
    SetTopmost(app.mover, hWnd());
    tmrHide.SetTimerEnabled(true);
}

void MonitorNumbers::Show(App& app, const std::vector<MonitorInfo>& monitors) {
    for (auto& shown : shown_) shown->UnloadForm();
    shown_.clear();
    for (size_t i = 0; i < monitors.size(); ++i)
        shown_.push_back(std::make_unique<FrmMonitorNumber>(app, MonitorNumber(monitors, i), monitors[i].area));
}

MonitorNumbers::~MonitorNumbers() {
    for (auto& shown : shown_) shown->ReleaseWindow();
}

}  // namespace orv
