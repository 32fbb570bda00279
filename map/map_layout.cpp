// The map window's layout and where it stands on the screen. Twips throughout:
// the layout in the map's own (at the DPI of its monitor), places in screen twips.
#include <algorithm>

#include "core/app.h"
#include "map/lader.h"
#include "map/lader_view.h"
#include "map/map_monitors.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "platform/rounding.h"

namespace orv {

namespace {

constexpr int32_t kLabelHeight = 255;  // twips, as designed
// A line with the font's tallest and lowest marks.
constexpr const char* kLabelProbe = "\"Ag\" : Shell_Tray";

}  // namespace

void Lader::InitLaderForm(int16_t showButtons) {
    const bool show = showButtons != 0;
    for (ui::PictureBox* b : {&cmdUD0, &cmdLR0, &cmdUD1, &cmdLR1}) b->SetVisible(show);
    buttonsShown_ = show;
    Form_Resize();
}

void Lader::Form_Resize() {
    // The show and hide animations size the window step by step; the layout
    // waits for the final size.
    if (app_.state.map.MapAnimating) return;
    const int32_t w = ScaleWidth(), h = ScaleHeight();
    if (w < cmdReset.Width() || h < cmdReset.Height()) return;

    const int32_t lrWidth = (w - cmdReset.Width()) / 2;
    cmdLR0.Move(0, h - cmdLR0.Height(), lrWidth, cmdLR0.Height());
    cmdLR1.Move(lrWidth, h - cmdLR1.Height(), lrWidth, cmdLR1.Height());
    const int32_t udHeight = (h - cmdReset.Height()) / 2;
    cmdUD0.Move(w - cmdUD0.Width(), 0, cmdUD0.Width(), udHeight);
    cmdUD1.Move(w - cmdUD1.Width(), udHeight, cmdUD1.Width(), udHeight);
    cmdReset.Move(cmdUD0.Left(), cmdLR0.Top(), cmdReset.Width(), cmdReset.Height());

    // The borderless picture has no border allowance to take off.
    if (buttonsShown_) pctLdr.Move(0, 0, cmdUD0.Left(), cmdLR0.Top());
    else pctLdr.Move(0, 0, w, h);
    // At least one line of the label's font: a font taller than the design's
    // strip would lose its underscores and descenders at the bottom.
    const int32_t labelHeight = std::max(kLabelHeight, app_.ui().LabelTextSize(kLabelProbe, Dpi()).h);
    lblClass.Move(lblClass.Left(), pctLdr.Height() - labelHeight, pctLdr.Width(), labelHeight);

    for (int i = 0; i < 2; ++i) {
        PaintButton(cmdLR(i), i, pressed_[static_cast<size_t>(i)]);
        PaintButton(cmdUD(i), 2 + i, pressed_[static_cast<size_t>(2 + i)]);
    }
    PaintReset();
    if (app_.state.map.MapVisible) app_.mapView().Redraw();
}

namespace {

// Puts the map beside `anchor` (the icon window or the title-bar icon
// window), or at the stored offset from it when AutoPos is 0.
void PlaceMapBeside(App& app, const FormPlace& anchor) {
    const Settings& s = app.settings;
    const RuntimeState& st = app.state;
    Lader& map = app.lader();
    int32_t left, top;
    if (s.AutoPos != 0) {
        // On the side with more room: the anchor's centre (pixels) against the
        // middle lines of the screen; exactly on a line counts as the first half.
        // Places are screen twips; each window's size is taken to them.
        const double cx = st.metrics.TwipsPerPixel.PixelsX(anchor.left + anchor.screenWidth / 2.0);
        const double cy = st.metrics.TwipsPerPixel.PixelsY(anchor.top + anchor.screenHeight / 2.0);
        const MiddleLines middle = MonitorMiddleAt(st.metrics, cx, cy);
        left = cx > middle.x ? anchor.left - map.ScreenWidth() : anchor.left + anchor.screenWidth;
        top = cy > middle.y ? anchor.top + anchor.screenHeight - map.ScreenHeight() : anchor.top;
    } else {
        left = anchor.left + s.MapLeft;
        top = anchor.top + s.MapTop;
    }
    map.Move(left, top, map.Width(), map.Height());
}

// Keeps the map's picture in the proportions of the pages: its height follows
// from its width, the grid and the page's shape, within the work area's
// height (the width gives way where the height would not fit). Nothing in
// full-screen mode, which fills the work area.
void FitMapToPages(App& app) {
    const Settings& s = app.settings;
    const RuntimeState& st = app.state;
    Lader& map = app.lader();
    const Size page = st.metrics.ScreenSize;  // pixels
    if (st.map.FullMap || st.map.MapAnimating || page.w <= 0 || page.h <= 0 || s.hMulti <= 0 || s.vMulti <= 0) return;
    // The map's own twips (at its monitor's DPI): what lies around the
    // picture, the buttons and the frame, keeps its size.
    const int32_t aroundW = map.Width() - map.pctLdr.Width(), aroundH = map.Height() - map.pctLdr.Height();
    const double tall = static_cast<double>(s.vMulti) * page.h / (static_cast<double>(s.hMulti) * page.w);
    int32_t pictureW = map.Width() - aroundW;
    int32_t pictureH = RoundToInt(pictureW * tall);
    const double ownPerScreen = map.ScreenHeight() > 0 ? static_cast<double>(map.Height()) / map.ScreenHeight() : 1.0;
    const int32_t maxH = RoundToInt(st.metrics.WorkArea.height * ownPerScreen);
    if (maxH > aroundH && pictureH + aroundH > maxH) {
        pictureH = maxH - aroundH;
        pictureW = RoundToInt(pictureH / tall);
    }
    if (pictureW <= 0 || pictureH <= 0) return;
    const int32_t width = pictureW + aroundW, height = pictureH + aroundH;
    if (width != map.Width() || height != map.Height()) map.Move(map.Left(), map.Top(), width, height);
}

void PlaceMap(App& app) {
    if (app.settings.IconVis == 0) return;
    PlaceMapBeside(app, app.iconWindow().Place());
}

void PlaceMapAtCaret(App& app) {
    if (app.settings.Caret == 0) return;
    PlaceMapBeside(app, app.caretView().Place());
    MapWriter::Map(app.state).MapAtCaret = 1;
}

// The map window's top-left corner (twips), kept inside the screen.
void MoveMapTo(App& app, int32_t left, int32_t top) {
    Lader& map = app.lader();
    const Rect reach = MapReach(app.state.metrics);  // screen twips
    // Onto a monitor of another DPI the map grows or shrinks on the way:
    // kept inside once more at its new size.
    for (int pass = 0; pass < 2; ++pass) {
        const Size dpi = map.Dpi();
        if (left + map.ScreenWidth() > reach.right) left = reach.right - map.ScreenWidth();
        if (top + map.ScreenHeight() > reach.bottom) top = reach.bottom - map.ScreenHeight();
        if (left < reach.left) left = reach.left;
        if (top < reach.top) top = reach.top;
        map.Move(left, top, map.Width(), map.Height());
        if (map.Dpi() == dpi) break;
    }
}

void ReturnMapFromCaret(App& app) {
    PlaceMap(app);
    MapWriter::Map(app.state).MapAtCaret = 0;
}

}  // namespace

void LaderView::FitToPages() { FitMapToPages(app_); }
void LaderView::PlaceBesideAnchor() { PlaceMap(app_); }
void LaderView::PlaceAtCaret() { PlaceMapAtCaret(app_); }
void LaderView::ReturnFromCaret() { ReturnMapFromCaret(app_); }
void LaderView::MoveTo(int32_t left, int32_t top) { MoveMapTo(app_, left, top); }

void FollowViewRange(Lader& map, Size range) {
    map.HSlide.SetRange(0, range.w);
    map.VSlide.SetRange(0, range.h);
}

void FollowView(Lader& map, Point view) {
    if (map.VSlide.Value() != view.y) map.VSlide.SetValue(view.y);
    if (map.HSlide.Value() != view.x) map.HSlide.SetValue(view.x);
}

}  // namespace orv
