#pragma once
#include <cstdint>
#include <string>

#include "model/api_text.h"  // the table reads names through it
#include "model/window_entry.h"

namespace orv {

class WindowSystem;
namespace ui {
class Backend;
}

// Fills `destination` from the live z-order walk, one entry per window taken;
// returns the count. Lets pending messages through (`ui`) once the walk is done.
int32_t TakeWindowSnapshot(WindowSystem& ws, ui::Backend& ui, WindowList& destination, int16_t includeHidden);
void CopyWindowList(WindowList& destination, const WindowList& source);
uintptr_t GetClassIcon(WindowSystem& ws, WindowHandle window);
// The executable of a process, read through the interface DetectProcessApi chose.
std::string GetProcessExeName(WindowSystem& ws, int16_t processApiMode, uint32_t processId);
// Which interface names the executables of processes: 2 the process-status
// one, 1 the tool-help snapshot, 0 none.
int16_t DetectProcessApi(WindowSystem& ws);

}  // namespace orv
