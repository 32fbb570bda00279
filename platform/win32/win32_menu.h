#pragma once
#include "platform/win32/win32_api.h"

#include "platform/toolkit.h"

namespace orv::win32 {

// Shows `menu`'s children as a popup menu at `screen` (screen pixels) for the
// window `owner` and returns the chosen item, or nullptr when the user
// cancelled. `defaultItem` (may be nullptr) is shown bold.
ui::MenuItem* TrackMenu(HWND owner, ui::MenuItem& menu, POINT screen, ui::MenuItem* defaultItem);

}  // namespace orv::win32
