#pragma once
// The map window behind the map's view. Its operations are made in the files
// that draw, show and place the map; the rest of the program reaches them
// through App::mapView().
#include <cstdint>

#include "core/views.h"

namespace orv {

class App;
class Lader;

class LaderView final : public MapView {
public:
    LaderView(App& app, Lader& map) : app_(app), map_(map) {}
    WindowHandle Handle() const override;
    FormPlace Place() const override;
    void Load() override;
    void Redraw() override;
    void RedrawAfterMove() override;
    bool RedrawIfChanged() override;
    void Show() override;
    void Hide() override;
    void HideAtOnce() override;
    void ToggleFull() override;
    void FitToPages() override;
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

}  // namespace orv
