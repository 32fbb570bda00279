#include "map/map_view.h"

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
void LaderView::MoveTo(int32_t left, int32_t top) { MoveMapTo(app_, left, top); }
Point LaderView::ScrollPosition() const { return {map_.HSlide.Value(), map_.VSlide.Value()}; }

}  // namespace orv
