#include "map/map_view.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"

namespace orv {

WindowHandle LaderView::Handle() const { return map_.hWnd(); }
FormPlace LaderView::Place() const { return PlaceOf(map_); }
void LaderView::Load() { map_.LoadForm(); }
void LaderView::Redraw() { DrawMap(app_); }
bool LaderView::RedrawIfChanged() { return DrawMapIfChanged(app_); }
void LaderView::Show() { ShowMap(app_); }
void LaderView::Hide() { HideMap(app_); }
void LaderView::PlaceBesideAnchor() { PlaceMap(app_); }
void LaderView::PlaceAtCaret() { PlaceMapAtCaret(app_); }
void LaderView::ReturnFromCaret() { ReturnMapFromCaret(app_); }
void LaderView::RestartAutoHide() { RestartMapAutoHide(app_.state); }
bool LaderView::AutoHideTick(int16_t ticks) { return MapAutoHideTick(app_.state, ticks); }
void LaderView::MarkShown() { MarkMapShown(app_.state); }
void LaderView::MoveTo(int32_t left, int32_t top) { MoveMapTo(app_, left, top); }
Point LaderView::ScrollPosition() const { return {map_.HSlide.Value(), map_.VSlide.Value()}; }

}  // namespace orv
