#pragma once
// The options dialog's "identify": each monitor's number, shown on it for
// two seconds, as the system numbers the monitors.
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace orv {

class App;

// The number drawn as lit segments of seven-segment digits, white on dark
// blue, in a picture of `size` pixels. Numbers up to 99.
Image MonitorNumberPicture(int number, Size size);

// A borderless, topmost window in the middle of one monitor showing its number.
class FrmMonitorNumber : public ui::Form {
public:
    FrmMonitorNumber(App& app, int number, const Rect& monitor);
    ui::PictureBox picNumber{*this, "picNumber"};
    ui::Timer tmrHide{*this, "tmrHide"};
    static constexpr Size kSize{160, 200};  // pixels
    static constexpr uint32_t kShownMs = 2000;
};

class MonitorNumbers {
public:
    // Shows each monitor's number on it; those of an earlier press go first.
    void Show(App& app, const std::vector<MonitorInfo>& monitors);
    const std::vector<std::unique_ptr<FrmMonitorNumber>>& Shown() const { return shown_; }
    ~MonitorNumbers();

private:
    std::vector<std::unique_ptr<FrmMonitorNumber>> shown_;
};

}  // namespace orv
