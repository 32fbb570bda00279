// The move buttons along the map's edges and the reset button in its corner.
#include <cmath>

#include "core/app.h"
#include "core/modifier_state.h"
#include "map/button_skins.h"
#include "map/lader.h"
#include "platform/rounding.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
// Modifier masks at or above this name no modifier key.
constexpr int16_t kPageMaskLimit = 256;

int32_t ToPixels(int32_t twips, int32_t twipsPerPixel) {
    return twipsPerPixel > 0 ? RoundToInt(static_cast<double>(twips) / twipsPerPixel) : 0;
}

}  // namespace

void Lader::WireButtons() {
    for (int i = 0; i < 2; ++i) {
        for (int axis : {kHorizontal, kVertical}) {
            ui::PictureBox& b = axis == kHorizontal ? cmdLR(i) : cmdUD(i);
            b.MouseDown = [this, axis, i](int, int shift, int32_t, int32_t) { MoveButtonDown(axis, i, shift); };
            b.MouseUp = [this, axis, i](int, int, int32_t, int32_t) { MoveButtonUp(axis, i); };
            // A quick second press arrives as a double click; it is a press all the same.
            b.DblClick = [this, axis, i] { MoveButtonDown(axis, i, ModifierState(app_.ws())); };
        }
    }
    cmdReset.MouseDown = [this](int, int, int32_t, int32_t) {
        resetPressed_ = true;
        PaintReset();
    };
    cmdReset.MouseUp = [this](int, int, int32_t, int32_t) {
        resetPressed_ = false;
        PaintReset();
    };
    cmdReset.Click = [this] { JumpToInitialPos(app_); };
}

void Lader::PaintButton(ui::PictureBox& button, int glyph, bool pressed) {
    const TwipsScale tpp = PixelScale();  // the map's monitor
    const int32_t w = ToPixels(button.Width(), tpp.x), h = ToPixels(button.Height(), tpp.y);
    if (w <= 0 || h <= 0) return;
    Image& pic = button.Picture();
    pic.Resize(w, h, button.BackColor());
    pic.DrawScaled(MoveButtonSkin(pressed), {0, 0, w, h});
    const Image g = ButtonGlyph(glyph, ToPixels(kGlyphTwips, tpp.x));
    pic.DrawOver(g, (w - g.Width()) / 2 + (pressed ? 1 : 0), (h - g.Height()) / 2 + (pressed ? 1 : 0));
    button.Refresh();
}

void Lader::PaintReset() {
    const TwipsScale tpp = PixelScale();
    const int32_t w = ToPixels(cmdReset.Width(), tpp.x), h = ToPixels(cmdReset.Height(), tpp.y);
    if (w <= 0 || h <= 0) return;
    Image& pic = cmdReset.Picture();
    pic.Resize(w, h, cmdReset.BackColor());
    const Image face = ResetButtonFace(resetPressed_, ToPixels(kGlyphTwips, tpp.x));
    pic.DrawOver(face, (w - face.Width()) / 2, (h - face.Height()) / 2);
    cmdReset.Refresh();
}

void Lader::MoveButtonDown(int axis, int index, int shift) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    if (st.activity.BusyDepth() != 0) return;
    const auto slot = static_cast<size_t>(axis * 2 + index);
    pressed_[slot] = true;
    PaintButton(axis == kHorizontal ? cmdLR(index) : cmdUD(index), axis * 2 + index, true);
    const auto a = static_cast<size_t>(axis);
    const auto direction = static_cast<int16_t>(2 * index - 1);
    repeatCount_[a] = 0;
    repeatDir_[a] = direction;
    // Restarted, so the repeat always begins a whole wait after the press.
    Timer1.SetTimerEnabled(false);
    Timer1.SetTimerEnabled(true);
    app_.ui().PumpMessages();
    // The step is fixed at the press: a whole page with a PageMask modifier
    // held or MapMoveSnap on, otherwise the Pull step.
    const bool snap = ((shift & s.PageMask) != 0 && s.PageMask < kPageMaskLimit) || s.MapMoveSnap != 0;
    const int32_t page = axis == kHorizontal ? st.metrics.ScreenSize.w : st.metrics.ScreenSize.h;
    stepUnits_ = snap ? static_cast<int16_t>(RoundToInt(static_cast<double>(page) / st.MoveUnit)) : st.PullUnits;
    // In the press's own direction: a quick click's release may already have
    // been handled while messages were let through above.
    Step(axis, direction);
    app_.ui().PumpMessages();
}

void Lader::MoveButtonUp(int axis, int index) {
    repeatDir_[static_cast<size_t>(axis)] = 0;
    // Any release ends the repeat, whichever axis it was on.
    Timer1.SetTimerEnabled(false);
    pressed_[static_cast<size_t>(axis * 2 + index)] = false;
    PaintButton(axis == kHorizontal ? cmdLR(index) : cmdUD(index), axis * 2 + index, false);
}

void Lader::Timer1_Timer() {
    for (int axis : {kHorizontal, kVertical}) {
        const auto a = static_cast<size_t>(axis);
        if (repeatDir_[a] == 0) continue;
        // The first two ticks wait, then every tick moves.
        if (++repeatCount_[a] < 3) return;
        repeatCount_[a] = 2;
        Step(axis, repeatDir_[a]);
        return;
    }
}

// One step of the press; the product is a 16-bit value.
void Lader::Step(int axis, int16_t direction) {
    const RuntimeState& st = app_.state;
    const auto step = static_cast<int16_t>(direction * stepUnits_ * st.MoveUnit);
    if (axis == kHorizontal) ScreenMoveX(app_, step + st.view.ViewPos.x);
    else ScreenMoveY(app_, step + st.view.ViewPos.y);
}

}  // namespace orv
