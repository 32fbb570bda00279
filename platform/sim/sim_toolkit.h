#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim_companion_link.h"
#include "platform/sim/sim_processes.h"
#include "platform/sim/sim_window_system.h"
#include "platform/sim/sim_world.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

namespace orv::sim {

// Thrown by ExitProcess, so a test sees the program end without the test
// process ending.
struct SimExit {
    int code;
};

struct MessageBoxRecord {
    std::string text;
    std::string title;
    int style;
    int answer;
};

struct PopupRecord {
    std::string form;
    std::string menu;
    Point clientTwips;
    std::string defaultItem;
    std::string chosen;
};

// The toolkit over the simulated world. The program's forms and their
// controls become windows of the world; timers run on the world's clock.
class SimToolkit : public ui::Backend {
public:
    SimToolkit(SimWorld& world, SimFileSystem& files);
    ~SimToolkit() override;

    void CreateForm(ui::Form& form) override;
    void DestroyForm(ui::Form& form) override;
    void UpdateForm(ui::Form& form, ui::Prop prop) override;
    void UpdateControl(ui::Control& control, ui::Prop prop) override;
    void RunModal(ui::Form& form) override;
    int MessageBox(const std::string& text, const std::string& title, int style) override;
    ui::MenuItem* PopupMenu(ui::Form& form, ui::MenuItem& menu, Point clientTwips, ui::MenuItem* defaultItem) override;
    void PumpMessages() override;
    bool PreviousInstance() override { return previousInstance; }
    bool LoadPicture(const std::string& path, Image& picture) override;
    Image ApplicationIcon() override;
    // A fixed-pitch stand-in for the label font: 6 pixels a single-byte
    // character and 12 a double-byte one, lines 13 pixels high, at 96 dots
    // per inch, scaled with the dots per inch.
    Size LabelTextSize(const std::string& text, Size dpi) override;
    // Each character a block of ink in its columns (6 pixels a column at 96
    // DPI), a blank none: where text lands and how far it reaches can be read.
    bool RenderLabelText(const std::string& text, Size dpi, Color colour, Image& out) override;
    // The height of a line of the labels' font, pixels at 96 DPI.
    int32_t labelLineHeight = 13;
    using ui::Backend::LabelTextSize;
    double TwipsPerPixelX() override { return 1440.0 / world_.dpi.w; }
    double TwipsPerPixelY() override { return 1440.0 / world_.dpi.h; }
    [[noreturn]] void ExitProcess(int code) override { throw SimExit{code}; }
    void Beep() override { ++beeps; }
    Color SystemColor(int index) override;
    std::string UserLanguage() override { return userLanguage; }
    // The user's interface language the system reports.
    std::string userLanguage = "ja";
    void AddTrayIcon(ui::Form& form, const std::string& tip, const Image& picture) override;
    void RemoveTrayIcon(ui::Form& form) override;
    void ShowTrayBalloon(ui::Form& form, const std::string& title, const std::string& text) override;
    void SetSessionEndHandler(ui::Handler handler) override { sessionEnd_ = std::move(handler); }
    bool RegisterHotkey(ui::Form& form, int id, int modifiers, int keyCode) override;
    void UnregisterHotkey(ui::Form& form, int id) override;

    // ---- Test API ----
    // Runs the world for ms milliseconds: timers fire as their time comes.
    void Advance(uint32_t ms);
    // Queues an event that the next PumpMessages (or Advance) runs.
    void Post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    // Key presses reach a registered hotkey, else a window of another program when one is in the foreground, else
    // the control with the keyboard focus.
    void PressKey(int vk);
    void ReleaseKey(int vk);
    ui::Control* FocusedControl() const { return focus_; }
    // The form whose window is the world's window h, if any.
    ui::Form* FormOf(WindowHandle h) const;
    ui::Form* FindForm(const std::string& name) const;
    // The mouse on a picture box, in the order the real system delivers it:
    // press; release, then Click for the left button. Coordinates in twips.
    void MouseDown(ui::PictureBox& p, int button, Point twips = {});
    void MouseUp(ui::PictureBox& p, int button, Point twips = {});
    void MouseMove(ui::PictureBox& p, int buttons, Point twips);
    // The second press of a double-click: DblClick instead of a press.
    void DoubleClick(ui::PictureBox& p);
    // The wheel turned over a picture box (120 a notch, positive away from the user).
    void MouseWheel(ui::PictureBox& p, int delta);
    // Whether a timer is running, and when it fires next.
    bool TimerRunning(const ui::Timer& t) const;
    // The shell reports mouse message `mouseMessage` on the tray icon.
    void TrayMouse(int mouseMessage);
    // The shell restarts: every tray icon is gone and the forms hear of it.
    void RestartShell();
    // The session ends (the system would end the process after this).
    void EndSession();
    // The monitor layout changes to `monitors` (screen pixels, primary
    // first; empty for one monitor of `screen`): the world takes it and every
    // form hears of it, as top-level windows get WM_DISPLAYCHANGE.
    void ChangeDisplay(std::vector<MonitorInfo> monitors, Size screen, Rect workArea);
    // A taskbar moved or resized: the monitors keep their areas and take the
    // work areas of `monitors` (empty for one monitor, whose work area is
    // `workArea`), and every form hears of it, as top-level windows get
    // WM_SETTINGCHANGE with SPI_SETWORKAREA.
    void ChangeWorkArea(std::vector<MonitorInfo> monitors, Rect workArea);

    bool previousInstance = false;
    int beeps = 0;
    // How often a form came onto a monitor of another DPI.
    int dpiChanges = 0;
    // System-wide hotkeys registered now.
    struct HotkeySlot {
        ui::Form* form;
        int id;
        int modifiers;  // Shift 1, Ctrl 2, Alt 4, Win 8
        int keyCode;
    };
    std::vector<HotkeySlot> hotkeys;
    // Combinations another program holds: registering them is refused.
    std::vector<std::pair<int, int>> hotkeysHeldElsewhere;  // modifiers, key code
    // As Wine does: the keyboard's repeat of a held key raises its hotkey again.
    bool hotkeysRepeat = false;
    // Key presses that reached the foreground window of another program.
    struct ForeignKey {
        WindowHandle window;
        int keyCode;
    };
    std::vector<ForeignKey> keysToOtherPrograms;
    // System colours that tests set; absent ones are the classic defaults.
    std::map<int, Color> systemColors;
    // The tray icon as the shell shows it; every add, in order.
    struct TrayIcon {
        WindowHandle window;
        std::string tip;
        Image icon;           // what the shell shows
        bool ownPicture = false;  // a picture of its own, not the window's icon
    };
    std::optional<TrayIcon> trayIcon;
    std::vector<std::string> trayAdds;  // the tip of each add
    struct TrayBalloon {
        std::string title, text;
    };
    std::vector<TrayBalloon> trayBalloons;  // every balloon shown, in order
    std::vector<MessageBoxRecord> messageBoxes;
    std::deque<int> messageBoxAnswers;  // answers given in order; then the first button
    std::vector<PopupRecord> popups;
    std::deque<std::string> popupChoices;  // menu item names; "" cancels
    // Sees every change of a timer's running state as the program makes it.
    std::function<void(const ui::Timer&)> onTimerChange;
    // How often each picture was shown afresh (Refresh).
    std::map<const ui::Control*, int> refreshes;
    int RefreshCount(const ui::Control& c) const {
        const auto it = refreshes.find(&c);
        return it == refreshes.end() ? 0 : it->second;
    }
    // Modal forms call these by form name; the driver presses buttons.
    std::map<std::string, std::function<void(ui::Form&)>> modalDrivers;

private:
    // The form is kept beside the timer so that a form's timers can be
    // dropped without reaching its controls.
    struct TimerSlot {
        ui::Timer* timer;
        ui::Form* form;
        uint64_t due;
    };
    void SyncFormWindow(ui::Form& form);
    void ReportFormRect(ui::Form& form);
    void ReportClientSize(ui::Form& form);
    Size MonitorDpiAt(const Rect& rect) const;
    void FollowMonitorDpi(ui::Form& form);
    void SyncControlWindow(ui::Control& control);
    int32_t ToPixelsX(int32_t twips) const;
    int32_t ToPixelsY(int32_t twips) const;
    int ShiftBits() const;
    int HotkeyModifiers() const;
    void RunDueTimers();
    void RunQueue();
    ui::MenuItem* FindItem(ui::MenuItem& menu, const std::string& name);

    // The hidden window that owns the forms kept off the taskbar.
    WindowHandle OwnerWindow();

    SimWorld& world_;
    SimFileSystem& files_;
    std::map<WindowHandle, ui::Form*> forms_;
    WindowHandle owner_ = 0;
    std::vector<TimerSlot> timers_;
    std::deque<std::function<void()>> queue_;
    ui::Control* focus_ = nullptr;
    ui::Form* focusForm_ = nullptr;
    uint64_t clock_ = 0;  // the world clock without wrap-around
    ui::Handler sessionEnd_;
};

// A whole simulated platform for a test: the world, its backends and the
// Platform bundle that an App takes.
struct SimPlatform {
    SimWorld world;
    SimWindowSystem ws{world};
    SimClock clock{world};
    SimFileSystem files;
    SimToolkit ui{world, files};
    SimProcesses processes;
    SimCompanionLink companion;
    Platform platform() { return Platform{ws, ui, clock, files, &processes, &companion}; }
};

}  // namespace orv::sim
