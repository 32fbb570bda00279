/*
 * Forwards each call the logic makes on its view interfaces to the real windows, so code holding a
 * view needs no form type. The three adapters keep references to the App and, for the icon window
 * and the title-bar icon, to the form; they copy no window state, so every query reads the form
 * afresh. Calls that need more than the form go through the App to its state, its backend or a
 * free function. The factories at the end hand out the adapters as owned interface pointers.
 */
#include "ui/ui_views.h"

#include "core/app.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/system_menu.h"
#include "ui/ui_writer.h"

namespace orv {

namespace {

// The icon window as the logic sees it.
class IconWindowOfForm final : public IconWindowView {
public:
    IconWindowOfForm(App& app, Form1& form) : app_(app), form_(form) {}
    WindowHandle Handle() const override;
    WindowHandle TileHandle() const override;
    bool Visible() const override;
    FormPlace Place() const override;
    void Show() override;
    void Hide() override;
    void SetLeft(int32_t left) override;
    void MoveTo(int32_t left, int32_t top) override;
    void SetInsideSize(int32_t width, int32_t height) override;
    void KeepInReach() override;
    void ShowKeyboardOwned(bool owned) override;
    void FocusTile() override;
    bool RegisterHotkey(int id, int modifiers, int keyCode) override;
    void UnregisterHotkey(int id) override;
    void SetKeyWatch(bool on) override;
    bool KeyWatchOn() const override;
    uint32_t PollIntervalMs() const override;
    void SetPolling(bool on) override;
    void OpenMenu() override;

private:
    App& app_;
    // Held by reference, not owned: the form, like the App, must outlive the view.
    Form1& form_;
};

// The title-bar icon as the logic sees it.
class CaretOfForm final : public CaretView {
public:
    CaretOfForm(App& app, FrmCaret& form) : app_(app), form_(form) {}
    WindowHandle Handle() const override;
    FormPlace Place() const override;
    void Hide() override;
    void ForgetClick() override;
    void SetSize(int32_t width, int32_t height) override;
    void FollowForeground(WindowHandle foreground) override;

private:
    App& app_;
    FrmCaret& form_;
};

// The debug window as the logic sees it.
class DebugOfForm final : public DebugView {
public:
    explicit DebugOfForm(App& app) : app_(app) {}
    void Show() override;

private:
    App& app_;
};

}  // namespace

WindowHandle IconWindowOfForm::Handle() const { return form_.hWnd(); }
WindowHandle IconWindowOfForm::TileHandle() const { return form_.pctMain.hWnd(); }
bool IconWindowOfForm::Visible() const { return form_.Visible(); }
FormPlace IconWindowOfForm::Place() const { return PlaceOf(form_); }
void IconWindowOfForm::Show() { form_.Show(); }
void IconWindowOfForm::Hide() { form_.Hide(); }
void IconWindowOfForm::SetLeft(int32_t left) { form_.SetLeft(left); }
// Move takes a place and a size together, so the current size is passed back in to stay unchanged.
void IconWindowOfForm::MoveTo(int32_t left, int32_t top) { form_.Move(left, top, form_.Width(), form_.Height()); }

void IconWindowOfForm::SetInsideSize(int32_t width, int32_t height) {
    // It has no title bar: the horizontal border allowance serves for both.
    const int32_t allowance = form_.Width() - form_.ScaleWidth();
    // With a form 70 wide and 64 inside, the allowance is 6, so asking for 100 x 80 inside makes
    // the window 106 x 86. The top left corner stays put.
    form_.Move(form_.Left(), form_.Top(), width + allowance, height + allowance);
}

void IconWindowOfForm::KeepInReach() { KeepIconWindowInReach(app_.form1(), app_.mapView(), app_.state); }

// Changes only the tile's colour; the keyboard focus itself moves in FocusTile.
void IconWindowOfForm::ShowKeyboardOwned(bool owned) {
    form_.pctMain.SetBackColor(owned ? kFocusColour : kIdleColour);
}

void IconWindowOfForm::FocusTile() { form_.pctMain.SetFocus(); }

// The hotkey is bound to this form under `id`, so UnregisterHotkey needs the same id. The caller
// gets the backend's result and must handle a refusal.
bool IconWindowOfForm::RegisterHotkey(int id, int modifiers, int keyCode) {
    return app_.ui().RegisterHotkey(form_, id, modifiers, keyCode);
}

void IconWindowOfForm::UnregisterHotkey(int id) { app_.ui().UnregisterHotkey(form_, id); }
void IconWindowOfForm::SetKeyWatch(bool on) { form_.tmrKeys.SetTimerEnabled(on); }
bool IconWindowOfForm::KeyWatchOn() const { return form_.tmrKeys.TimerEnabled(); }
// Read from the timer that SetPolling switches; the key watch runs on its own timer, so either can
// be on without the other.
uint32_t IconWindowOfForm::PollIntervalMs() const { return form_.Timer1.Interval(); }
void IconWindowOfForm::SetPolling(bool on) { form_.Timer1.SetTimerEnabled(on); }
void IconWindowOfForm::OpenMenu() { OpenSystemMenu(app_); }

WindowHandle CaretOfForm::Handle() const { return form_.hWnd(); }
FormPlace CaretOfForm::Place() const { return PlaceOf(form_); }
// The state is marked before the form hides, so whatever runs during the hiding already finds the
// mark.
void CaretOfForm::Hide() {
    MarkCaretHidden(app_.state);
    form_.Hide();
}
void CaretOfForm::ForgetClick() { UiWriter::Caret(app_.state).CaretClicked = 0; }

void CaretOfForm::SetSize(int32_t width, int32_t height) {
    form_.Move(form_.Left(), form_.Top(), width, height);
    // The image starts at the form's corner with the same size, so both must change together.
    form_.imgCaret.Move(0, 0, width, height);
}

void CaretOfForm::FollowForeground(WindowHandle foreground) { CaretStep(app_, foreground); }

void DebugOfForm::Show() { ShowDebugWindow(app_.deb(), app_.state.DebugLogText); }

std::unique_ptr<IconWindowView> IconWindowViewOf(App& app, Form1& form) {
    return std::make_unique<IconWindowOfForm>(app, form);
}

std::unique_ptr<CaretView> CaretViewOf(App& app, FrmCaret& form) { return std::make_unique<CaretOfForm>(app, form); }

// Takes no form: the debug window is fetched from the App at each Show, along with the log text as
// it then stands.
std::unique_ptr<DebugView> DebugViewOf(App& app) { return std::make_unique<DebugOfForm>(app); }

}  // namespace orv
