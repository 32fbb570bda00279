#include "ui/ui_views.h"

#include "core/app.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/system_menu.h"
#include "ui/ui_writer.h"

namespace orv {

WindowHandle IconWindowOfForm::Handle() const { return form_.hWnd(); }
WindowHandle IconWindowOfForm::TileHandle() const { return form_.pctMain.hWnd(); }
bool IconWindowOfForm::Visible() const { return form_.Visible(); }
FormPlace IconWindowOfForm::Place() const { return PlaceOf(form_); }
void IconWindowOfForm::Show() { form_.Show(); }
void IconWindowOfForm::Hide() { form_.Hide(); }
void IconWindowOfForm::SetLeft(int32_t left) { form_.SetLeft(left); }
void IconWindowOfForm::MoveTo(int32_t left, int32_t top) { form_.Move(left, top, form_.Width(), form_.Height()); }

void IconWindowOfForm::SetInsideSize(int32_t width, int32_t height) {
    // It has no title bar: the horizontal border allowance serves for both.
    const int32_t allowance = form_.Width() - form_.ScaleWidth();
    form_.Move(form_.Left(), form_.Top(), width + allowance, height + allowance);
}

void IconWindowOfForm::KeepInReach() { KeepIconWindowInReach(app_); }

void IconWindowOfForm::ShowKeyboardOwned(bool owned) {
    form_.pctMain.SetBackColor(owned ? kFocusColour : kIdleColour);
}

void IconWindowOfForm::FocusTile() { form_.pctMain.SetFocus(); }

bool IconWindowOfForm::RegisterHotkey(int id, int modifiers, int keyCode) {
    return app_.ui().RegisterHotkey(form_, id, modifiers, keyCode);
}

void IconWindowOfForm::UnregisterHotkey(int id) { app_.ui().UnregisterHotkey(form_, id); }
void IconWindowOfForm::SetKeyWatch(bool on) { form_.tmrKeys.SetTimerEnabled(on); }
bool IconWindowOfForm::KeyWatchOn() const { return form_.tmrKeys.TimerEnabled(); }
uint32_t IconWindowOfForm::PollIntervalMs() const { return form_.Timer1.Interval(); }
void IconWindowOfForm::SetPolling(bool on) { form_.Timer1.SetTimerEnabled(on); }
void IconWindowOfForm::OpenMenu() { OpenSystemMenu(app_); }

WindowHandle CaretOfForm::Handle() const { return form_.hWnd(); }
FormPlace CaretOfForm::Place() const { return PlaceOf(form_); }
void CaretOfForm::Hide() {
    MarkCaretHidden(app_.state);
    form_.Hide();
}
void CaretOfForm::ForgetClick() { UiWriter::Caret(app_.state).CaretClicked = 0; }

void CaretOfForm::SetSize(int32_t width, int32_t height) {
    form_.Move(form_.Left(), form_.Top(), width, height);
    form_.imgCaret.Move(0, 0, width, height);
}

void CaretOfForm::FollowForeground(WindowHandle foreground) { CaretStep(app_, foreground); }

void DebugOfForm::Show() { ShowDebugWindow(app_); }

}  // namespace orv
