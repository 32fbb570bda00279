#pragma once
#include <string>

#include "tracking/window_entry.h"

namespace orv {

class App;

// Fills `destination` from the live z-order walk, one entry per window taken;
// returns the count.
int32_t TakeWindowSnapshot(App& app, WindowList& destination, int16_t includeHidden);
void CopyWindowList(WindowList& destination, const WindowList& source);
// The text up to its first NUL, trimmed of leading and trailing blanks.
std::string TrimApiString(const std::string& text);
uintptr_t GetClassIcon(App& app, WindowHandle window);
std::string GetProcessExeName(App& app, uint32_t processId);
int16_t DetectProcessApi(App& app);

}  // namespace orv
