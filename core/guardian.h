#pragma once
// The guardian: a second process of this program that waits for the program
// to end and, when it ends without closing its page journal (it crashed or
// was killed), brings every journaled window that lies out of sight onto the
// visible page. It has no window, no tray icon and takes no instance lock.

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace orv {

class FileSystem;
class WatchedProcess;
class WindowSystem;

// Enough of the window shows on the screen to grab it, by the rule gathering
// uses (screen pixels).
bool IsInSight(const Rect& r, Size screen, int32_t workAreaTop);
// Where a window out of sight comes to: the same place within its page, on
// the visible page (screen pixels). The page is the one of the window's
// centre, counted from the screen.
Point PlaceInSight(const Rect& r, Size screen);

// The journal beside the program.
std::string JournalPath(FileSystem& files);

// Brings the windows of an unclosed journal written by process `programId`
// into sight; returns how many it moved. Touches nothing when the journal is
// closed, damaged, another process's, or when a window's identity changed.
int RescueWindows(WindowSystem& ws, FileSystem& files, uint32_t programId);

// The whole life of the guardian process; returns its exit code.
int RunGuardian(WindowSystem& ws, FileSystem& files, WatchedProcess& program);

}  // namespace orv
