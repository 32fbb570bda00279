/*
 * Forwards the map view's smaller calls to the map window or to the functions that keep the map's
 * state, and creates the view behind the MapView interface.
 */
#include "map/map_view.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/lader_view.h"
#include "map/map_window.h"

namespace orv {

WindowHandle LaderView::Handle() const { return map_.hWnd(); }
FormPlace LaderView::Place() const { return PlaceOf(map_); }
void LaderView::Load() { map_.LoadForm(); }
void LaderView::RestartAutoHide() { RestartMapAutoHide(app_.state); }
bool LaderView::AutoHideTick(int16_t ticks) { return MapAutoHideTick(app_.state, ticks); }
void LaderView::MarkShown() { MarkMapShown(app_.state); }
Point LaderView::ScrollPosition() const { return {map_.HSlide.Value(), map_.VSlide.Value()}; }

// The caller owns the view; the map window stays owned elsewhere.
std::unique_ptr<MapView> MapViewOf(App& app, Lader& map) { return std::make_unique<LaderView>(app, map); }

}  // namespace orv
