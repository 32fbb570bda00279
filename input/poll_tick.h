#pragma once

namespace orv {

class App;
class IconWindowView;
class RuntimeState;

// One poll tick (the icon window's poll timer).
void PollTick(App& app);
// The taskbar's group popup opened: the next activation of the taskbar is
// the user choosing from it.
void NoteTaskGroupPopup(RuntimeState& state);

// Holds the poll off while a popup or a dialog is open. At the end it comes
// back only when sleep mode is off: sleep mode may have been chosen inside,
// and it holds until it is chosen again.
class PollPause {
public:
    PollPause(IconWindowView& icon, const bool& sleepMode);
    ~PollPause();
    PollPause(const PollPause&) = delete;
    PollPause& operator=(const PollPause&) = delete;

private:
    IconWindowView& icon_;
    const bool& sleepMode_;
};
// Starts the poll again unless sleep mode holds it off.
void ResumePolling(IconWindowView& icon, bool sleepMode);

}  // namespace orv
