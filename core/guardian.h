#pragma once
// The guardian: a second process of this program that waits for the program
// to end and, when it ends without closing its page journal (it crashed or
// was killed), brings every journaled window that lies out of sight onto the
// visible page, and shows again every window the program had hidden. It has
// no window, no tray icon and takes no instance lock.

#include <cstdint>
#include <string>

#include "model/in_sight.h"
#include "platform/geometry.h"

namespace orv {

class Clock;
class FileSystem;
class WatchedProcess;
class WindowSystem;

// The program moves other programs' windows asynchronously: when it dies,
// moves it queued may still be waiting for busy owners. The guardian asks
// each owner in turn and decides a window only once its owner has answered
// (so everything queued before has landed), for at most this long in all
// (milliseconds); a window whose owner stays silent gets a move queued behind
// the dead program's, to a place in sight.
inline constexpr uint32_t kSettleMs = 10000;
// How long one owner is asked to answer, and the pause between rounds.
inline constexpr uint32_t kAnswerMs = 50;
inline constexpr uint32_t kSettleRoundMs = 100;

// The journal beside the program.
std::string JournalPath(FileSystem& files);

// Brings the windows of an unclosed journal written by the watched process
// into sight; returns how many it moved or showed. Touches nothing when the
// journal is closed, damaged, another process's, or when a window's identity
// changed. Waits through `program.Pause` while owners are busy.
int RescueWindows(WindowSystem& ws, FileSystem& files, Clock& clock, WatchedProcess& program);

// The whole life of the guardian process; returns its exit code.
int RunGuardian(WindowSystem& ws, FileSystem& files, Clock& clock, WatchedProcess& program);

}  // namespace orv
