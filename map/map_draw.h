#pragma once
#include <cstdint>

#include "platform/image.h"

namespace orv {

class App;
class Lader;
struct MapTransform;
struct WindowEntry;
struct WindowFacts;
struct Settings;
class RuntimeState;
namespace ui {
class Backend;
}

// Clears the map picture to its background, sized to the picture control.
void ClearMapPicture(Lader& map, ui::Backend& backend, const MapTransform& t);
// Sets the picture's background and picks the label colour that reads on it
// (white on dark, black on light), as the picture shows it at pixel (10, 10).
void ApplyMapColors(Lader& map, ui::Backend& backend, const Settings& settings, const RuntimeState& state, Color background);
// ApplyMapColors with the background the settings ask for: DeskColor when
// ColorMode is set, else the system's desktop colour.
void ApplySettingsMapColors(Lader& map, ui::Backend& backend, const Settings& settings, const RuntimeState& state);
// Moves the view frame to the view starting at (x, y) (virtual pixels)
// without redrawing the windows.
void DrawDragFrame(Lader& map, const Settings& settings, const RuntimeState& state, int32_t x, int32_t y);
// Whether the map draws a mark of the entry that the pointer can rest on:
// its box when frames are drawn, else its icon. A window the map leaves out
// (minimised, the desktop, one drawn without an icon in icon mode: the
// taskbar) has none.
bool HasHoverMark(const WindowFacts& facts, const Settings& settings, const WindowEntry& entry);
// The icon of a window that has none of its own, kept at `size` pixels.
const Image& DefaultWindowIcon(Lader& map, int32_t size);
Image DrawDefaultWindowIcon(int32_t size);

}  // namespace orv
