#pragma once
#include <memory>

#include "core/views.h"

namespace orv {

class App;
class Lader;

// The map window as the logic sees it.
std::unique_ptr<MapView> MapViewOf(App& app, Lader& map);

}  // namespace orv
