#pragma once
#include <string>

#include "model/api_text.h"  // the table reads names through it
#include "model/window_entry.h"

namespace orv {

class App;

// Fills `destination` from the live z-order walk, one entry per window taken;
// returns the count.
int32_t TakeWindowSnapshot(App& app, WindowList& destination, int16_t includeHidden);
void CopyWindowList(WindowList& destination, const WindowList& source);
uintptr_t GetClassIcon(App& app, WindowHandle window);
std::string GetProcessExeName(App& app, uint32_t processId);
int16_t DetectProcessApi(App& app);

}  // namespace orv
