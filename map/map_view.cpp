#include "map/map_view.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"

namespace orv {

namespace {

// The map window as the logic sees it.
class LaderView final : public MapView {
public:
    LaderView(App& app, Lader& map) : app_(app), map_(map) {}
    WindowHandle Handle() const override;
    FormPlace Place() const override;
    void Load() override;
    void Redraw() override;
    bool RedrawIfChanged() override;
    void Show() override;
    void Hide() override;
    void PlaceBesideAnchor() override;
    void PlaceAtCaret() override;
    void ReturnFromCaret() override;
    void RestartAutoHide() override;
    bool AutoHideTick(int16_t ticks) override;
    void MarkShown() override;
    void MoveTo(int32_t left, int32_t top) override;
    Point ScrollPosition() const override;

private:
    App& app_;
    Lader& map_;
};

}  // namespace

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

std::unique_ptr<MapView> MapViewOf(App& app, Lader& map) { return std::make_unique<LaderView>(app, map); }

}  // namespace orv
