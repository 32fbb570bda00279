/*
 * Plays the window system's part for forms and controls inside a simulated world, so that a test
 * can act as the user. Each form becomes a window in world_, and forms_ leads from a window handle
 * back to its form. Changes to the model arrive through UpdateForm and UpdateControl and are
 * written to the windows by the Sync methods; moves made in the world come back through callbacks
 * and ReportFormRect. PumpMessages and Advance move clock_ on, run the queued events and then the
 * due timers. PressKey offers a key to the hotkeys, then to the form in front, then to the focused
 * control.
 */
#include "platform/sim/sim_toolkit.h"

#include <algorithm>
#include <cmath>

#include "platform/picture_decode.h"
#include "platform/platform.h"

namespace orv::sim {

using ui::Control;
using ui::ControlKind;
using ui::Form;
using ui::FormPixelsX;
using ui::FormPixelsY;
using ui::FormTwipsX;
using ui::FormTwipsY;
using ui::Prop;

SimToolkit::SimToolkit(SimWorld& world, SimFileSystem& files) : world_(world), files_(files) {
    // The form that loses the foreground hears of it before the one that gains it. FormOf gives
    // null for a window that is no form, so nobody is told on that side.
    world_.onForegroundChange = [this](WindowHandle oldFg, WindowHandle newFg) {
        if (Form* f = FormOf(oldFg)) f->BackendDeactivated();
        if (Form* f = FormOf(newFg)) f->BackendActivated();
    };
    world_.onOwnWindowMoved = [this](WindowHandle h) {
        Form* f = FormOf(h);
        if (!f) return;
        // The size must reach the model while the form still has its old DPI: FollowMonitorDpi
        // takes these twips and turns them into pixels at the new one.
        ReportFormRect(*f);
        FollowMonitorDpi(*f);
    };
}

// Both callbacks hold `this`, so they are taken away before the object is gone.
SimToolkit::~SimToolkit() {
    world_.onForegroundChange = nullptr;
    world_.onOwnWindowMoved = nullptr;
}

// Converts at the system's DPI, not at a form's own. An inch has 1440 twips, so at 96 DPI a pixel
// is 15 twips and 100 twips (6.67 pixels) become 7.
int32_t SimToolkit::ToPixelsX(int32_t twips) const {
    return static_cast<int32_t>(std::lround(twips / (1440.0 / world_.dpi.w)));
}
int32_t SimToolkit::ToPixelsY(int32_t twips) const {
    return static_cast<int32_t>(std::lround(twips / (1440.0 / world_.dpi.h)));
}


// The window's rectangle (screen pixels) back into the model: the place in
// screen twips, the size in the form's twips.
void SimToolkit::ReportFormRect(Form& form) {
    const SimWindow& w = world_.Get(form.hWnd());
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    form.BackendMoved(static_cast<int32_t>(std::lround(w.rect.left * tx)), static_cast<int32_t>(std::lround(w.rect.top * ty)),
                      FormTwipsX(form, w.rect.Width()), FormTwipsY(form, w.rect.Height()));
}

// Falls back to the system's DPI when the world lists no monitors or none is found for the
// rectangle.
Size SimToolkit::MonitorDpiAt(const Rect& rect) const {
    if (world_.monitors.empty()) return world_.dpi;
    const MonitorInfo* m = ui::MonitorOfRect(world_.monitors, rect);
    return m ? m->dpi : world_.dpi;
}

// As the system does for a per-monitor aware window that comes onto a
// monitor of another DPI (WM_DPICHANGED with the suggested rectangle): the
// top-left corner stays, the size keeps its twips at the new DPI, the
// controls are placed again, then the form hears of it.
void SimToolkit::FollowMonitorDpi(Form& form) {
    SimWindow* w = world_.Find(form.hWnd());
    if (!w) return;
    const Size dpi = MonitorDpiAt(w->rect);
    // Moves between places of equal DPI end here, so the form gets no DPI event and dpiChanges is
    // not counted up.
    if (dpi == form.Dpi()) return;
    // Has to come before the sizes below, which are converted with the form's DPI: 4500 twips are
    // 300 pixels at 96 DPI and 450 at 144.
    form.BackendSetDpi(dpi);
    ++dpiChanges;
    // A maximised window keeps its rectangle, which comes from the work area and not from the
    // form's twips.
    if (form.GetWindowState() != ui::WindowState::Maximized)
        w->rect = {w->rect.left, w->rect.top, w->rect.left + FormPixelsX(form, form.Width()),
                   w->rect.top + FormPixelsY(form, form.Height())};
    ReportClientSize(form);
    for (Control* c : form.Controls())
        if (c->Kind() != ControlKind::Timer) SyncControlWindow(*c);
    form.BackendDpiChanged();
}

// The client area: the outer size less the border and the caption, in the
// form's twips.
void SimToolkit::ReportClientSize(Form& form) {
    const SimWindow& w = world_.Get(form.hWnd());
    int32_t bx = 0, by = 0, caption = 0;
    const ui::FormShape shape = ui::ShapeOf(form);
    switch (shape.frame) {
        case ui::FrameKind::None: break;
        case ui::FrameKind::Sizing: bx = world_.frame.w, by = world_.frame.h; break;
        case ui::FrameKind::Dialog: bx = world_.dialogFrame.w, by = world_.dialogFrame.h; break;
    }
    if (shape.caption) caption = world_.captionButton.h + 1;
    // The system draws the frame of a per-monitor aware window at its
    // monitor's DPI: the world's metrics are at the system's.
    const Size dpi = form.Dpi();
    // A border of 8 pixels at a system DPI of 96 becomes 12 on a form at 144.
    const auto atDpi = [](int32_t pixels, int32_t formDpi, int32_t systemDpi) {
        return static_cast<int32_t>(std::lround(pixels * static_cast<double>(formDpi) / systemDpi));
    };
    bx = atDpi(bx, dpi.w, world_.dpi.w), by = atDpi(by, dpi.h, world_.dpi.h), caption = atDpi(caption, dpi.h, world_.dpi.h);
    // The border counts on both sides, the caption once. A window smaller than its own frame
    // reports a client area of 0 rather than a negative one.
    form.BackendClientSize(FormTwipsX(form, std::max(0, w.rect.Width() - 2 * bx)),
                           FormTwipsY(form, std::max(0, w.rect.Height() - 2 * by - caption)));
}

Form* SimToolkit::FormOf(WindowHandle h) const {
    auto it = forms_.find(h);
    return it == forms_.end() ? nullptr : it->second;
}

// Returns the first match in forms_ when several forms share a name, and null when none has it.
Form* SimToolkit::FindForm(const std::string& name) const {
    for (auto& [h, f] : forms_)
        if (f->Name() == name) return f;
    return nullptr;
}

// Made when the first owned form needs it, and made again if the window has gone from the world
// since. DestroyForm removes it once no form's window has it as parent.
WindowHandle SimToolkit::OwnerWindow() {
    if (owner_ != 0 && world_.Exists(owner_)) return owner_;
    SimWindow w;
    w.className = "Orvane_Owner";
    w.style = ws::kStylePopup;  // never shown
    w.exStyle = ws::kExStyleToolWindow;
    w.processId = 1;
    w.threadId = world_.programThreadId;
    w.exeName = "orvane.exe";
    w.ownedByProgram = true;
    owner_ = world_.AddWindow(std::move(w));
    return owner_;
}

void SimToolkit::CreateForm(Form& form) {
    SimWindow w;
    const ui::FormShape shape = ui::ShapeOf(form);
    if (shape.owned) w.parent = OwnerWindow();
    w.className = ui::FormClassName(form);
    w.title = form.Caption();
    // The simulated world tells a caption by the caption bits alone, so the
    // one border bit that a frame without a caption carries is left out.
    w.style = shape.caption ? shape.style : shape.style & ~ws::kStyleCaption;
    w.exStyle = shape.exStyle;
    w.processId = 1;
    w.threadId = world_.programThreadId;
    w.exeName = "orvane.exe";
    w.ownedByProgram = true;
    // Made on the monitor of its place, at that monitor's DPI; no event: the
    // form lays itself out as it loads.
    const int32_t l = ToPixelsX(form.Left()), t = ToPixelsY(form.Top());
    // The rectangle is worked out at the system's DPI, because the form's own is only settled by
    // this call.
    form.BackendSetDpi(MonitorDpiAt({l, t, l + ToPixelsX(form.Width()), t + ToPixelsY(form.Height())}));
    const WindowHandle h = world_.AddWindow(std::move(w));
    form.BackendAttach(h);
    // Entered before SyncFormWindow runs below, so that a foreground callback raised by showing
    // the window can find the form.
    forms_[h] = &form;
    for (Control* c : form.Controls()) {
        // A timer has no window: it gets handle 0, and UpdateControl gives it a slot in timers_ if
        // it is already enabled with an interval above 0.
        if (c->Kind() == ControlKind::Timer) {
            c->BackendAttach(0);
            UpdateControl(*c, Prop::Enabled);
            continue;
        }
        SimWindow cw;
        cw.className = c->Name();
        cw.processId = 1;
        cw.threadId = world_.programThreadId;
        cw.ownedByProgram = true;
        cw.style = c->Visible() ? ws::kStyleVisible : 0;
        // The handle has to be attached first, as SyncControlWindow looks the window up by it.
        c->BackendAttach(world_.AddChild(h, std::move(cw)));
        SyncControlWindow(*c);
    }
    // Comes after the controls, so that they have their windows by the time the form is shown and
    // may be activated.
    SyncFormWindow(form);
}

// Reaches nothing but the form itself: its controls may be gone already.
void SimToolkit::DestroyForm(Form& form) {
    // Compares the remembered form instead of asking focus_ for its owner, since the control may
    // no longer exist. Left in place, focus_ would lead the next PressKey to it.
    if (focusForm_ == &form) focus_ = nullptr, focusForm_ = nullptr;
    // The slots carry the form's address for the same reason: a timer can be dropped here without
    // touching the timer itself.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const TimerSlot& s) { return s.form == &form; }),
                  timers_.end());
    // The system drops a window's hotkeys with it.
    hotkeys.erase(std::remove_if(hotkeys.begin(), hotkeys.end(), [&](const HotkeySlot& s) { return s.form == &form; }),
                  hotkeys.end());
    const WindowHandle h = form.hWnd();
    // Out of the map before the window goes, so that a callback raised by the destruction no
    // longer finds this form.
    forms_.erase(h);
    world_.DestroyWindow(h);
    // The owner goes with the last window it owns.
    if (owner_ != 0 && std::none_of(forms_.begin(), forms_.end(), [this](const auto& f) {
            const SimWindow* w = world_.Find(f.first);
            return w && w->parent == owner_;
        })) {
        world_.DestroyWindow(owner_);
        owner_ = 0;
    }
}

// Writes caption, state, rectangle and visibility from the form to its window; a form without a
// window is passed over. The rectangle has to be settled before ReportClientSize, which measures
// it, and activation comes last, when the window is in place and marked visible.
void SimToolkit::SyncFormWindow(Form& form) {
    SimWindow* w = world_.Find(form.hWnd());
    if (!w) return;
    w->title = form.Caption();
    if (form.GetWindowState() == ui::WindowState::Maximized) {
        // A maximised window covers the work area with its sizing border
        // outside it, as the real system places it.
        const int32_t fx = (w->style & ws::kStyleThickFrame) ? world_.frame.w : world_.dialogFrame.w;
        const int32_t fy = (w->style & ws::kStyleThickFrame) ? world_.frame.h : world_.dialogFrame.h;
        // The system maximises a new window on the primary monitor.
        Rect work = world_.workArea;
        // The world's own work area stands only when no monitor is marked as primary.
        for (const MonitorInfo& m : world_.Monitors())
            if (m.primary) work = m.work;
        // A work area from (0, 0) to (1920, 1040) with a border of 8 gives (-8, -8) to (1928,
        // 1048).
        w->rect = {work.left - fx, work.top - fy, work.right + fx, work.bottom + fy};
        w->style |= ws::kStyleMaximize;
        // Here the window decides the size, so the model has to be told. In the other branch the
        // model decides and nothing is reported back.
        ReportFormRect(form);
    } else {
        w->style &= ~ws::kStyleMaximize;
        const int32_t l = ToPixelsX(form.Left()), t = ToPixelsY(form.Top());
        // The place was converted at the system's DPI, the size is converted at the form's.
        w->rect = {l, t, l + FormPixelsX(form, form.Width()), t + FormPixelsY(form, form.Height())};
    }
    ReportClientSize(form);
    // Read before the bit changes: the code below records and activates on a change of visibility,
    // not on each sync.
    const bool wasVisible = (w->style & ws::kStyleVisible) != 0;
    if (form.Visible()) w->style |= ws::kStyleVisible;
    else w->style &= ~ws::kStyleVisible;
    if (form.Visible() != wasVisible)
        world_.Record({SimCall::Kind::ShowWindow, form.hWnd(), 0, 0, 0, 0, 0,
                       static_cast<uint32_t>(!form.Visible()            ? ws::kShowHide
                                             : form.ActivatesOnShow() ? ws::kShow
                                                                      : ws::kShowNA)});
    if (!form.Visible()) world_.ForegroundHidden(form.hWnd());
    // Only a form that has just appeared takes the foreground, so a new caption on a visible form
    // does not steal it. Either showNoActivate or a false ActivatesOnShow leaves the foreground
    // where it is.
    if (form.Visible() && !wasVisible && !form.showNoActivate && form.ActivatesOnShow()) world_.SetForeground(form.hWnd());
}

void SimToolkit::SyncControlWindow(Control& c) {
    SimWindow* w = world_.Find(c.hWnd());
    if (!w) return;
    if (c.Visible()) w->style |= ws::kStyleVisible;
    else w->style &= ~ws::kStyleVisible;
    SimWindow* parent = world_.Find(c.Owner().hWnd());
    // Child windows also have screen rectangles here, so the parent's corner is added: a control
    // 10 pixels in, on a form at 200, lies at 210.
    const int32_t ox = parent ? parent->rect.left : 0, oy = parent ? parent->rect.top : 0;
    const Form& f = c.Owner();
    const int32_t l = ox + FormPixelsX(f, c.Left()), t = oy + FormPixelsY(f, c.Top());
    w->rect = {l, t, l + FormPixelsX(f, c.Width()), t + FormPixelsY(f, c.Height())};
    // Kind tells the real type, which is what makes the casts valid. The kinds not named here keep
    // the title they had.
    switch (c.Kind()) {
        case ControlKind::Button: w->title = static_cast<ui::Button&>(c).Caption(); break;
        case ControlKind::Label: w->title = static_cast<ui::Label&>(c).Caption(); break;
        case ControlKind::CheckBox: w->title = static_cast<ui::CheckBox&>(c).Caption(); break;
        case ControlKind::OptionButton: w->title = static_cast<ui::OptionButton&>(c).Caption(); break;
        case ControlKind::TextBox: w->title = static_cast<ui::TextBox&>(c).Text(); break;
        case ControlKind::Frame: w->title = static_cast<ui::Frame&>(c).Caption(); break;
        default: break;
    }
}

// A change of stacking order touches nothing else. For each other property the whole window is
// written anew from the model, so the Sync methods need not know what changed.
void SimToolkit::UpdateForm(Form& form, Prop prop) {
    if (prop == Prop::ZOrder) {
        world_.RaiseToTop(form.hWnd());
        return;
    }
    SyncFormWindow(form);
    // The controls of a hidden form are left as they are; the Visible change that shows the form
    // brings them up to date.
    if (form.Visible() || prop == Prop::Visible)
        for (Control* c : form.Controls())
            if (c->Kind() != ControlKind::Timer) SyncControlWindow(*c);
    // Comes after the sync, because the monitor is looked up from the window's new rectangle.
    if (prop == Prop::Geometry) FollowMonitorDpi(form);
}

void SimToolkit::UpdateControl(Control& control, Prop prop) {
    if (control.Kind() == ControlKind::Timer) {
        auto& t = static_cast<ui::Timer&>(control);
        // A change to a timer starts its wait afresh: the old slot goes and the new one is due a
        // full interval from now, at 1250 for an interval of 250 set at 1000. A disabled timer or
        // an interval of 0 leaves no slot.
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const TimerSlot& s) { return s.timer == &t; }),
                      timers_.end());
        if (t.TimerEnabled() && t.Interval() > 0) timers_.push_back({&t, &t.Owner(), clock_ + t.Interval()});
        // Told after the list is up to date, so that the hook can ask TimerRunning.
        if (onTimerChange) onTimerChange(t);
        return;
    }
    if (prop == Prop::Focus) {
        // Focus is only remembered, for PressKey and ReleaseKey. The form is kept beside it for
        // DestroyForm.
        focus_ = &control;
        focusForm_ = &control.Owner();
        return;
    }
    if (prop == Prop::Picture) ++refreshes[&control];
    SyncControlWindow(control);
}

void SimToolkit::RunModal(Form& form) {
    // No loop runs here: the driver registered under the form's name plays the user and returns
    // when done. It may have unloaded the form, which is why IsLoaded is asked before Visible
    // below.
    auto it = modalDrivers.find(form.Name());
    if (it != modalDrivers.end()) it->second(form);
    // Nobody is there to close a dialog the test left open: close it, so a
    // test never hangs on a modal loop.
    if (form.IsLoaded() && form.Visible()) form.Hide();
}

int SimToolkit::MessageBox(const std::string& text, const std::string& title, int style) {
    int answer;
    // Queued answers are used up in order. Once they run out, a Yes/No box is answered with Yes
    // and the others with OK, so a test need not foresee each box.
    if (!messageBoxAnswers.empty()) {
        answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
    } else {
        const int buttons = style & 0xF;
        answer = buttons == ui::mb::kYesNo ? ui::mb::kIdYes : ui::mb::kIdOk;
    }
    messageBoxes.push_back({text, title, style, answer});
    return answer;
}

// Searches a child's submenu before the next sibling, so the first item in menu order wins when
// names repeat. The menu passed in is not compared itself.
ui::MenuItem* SimToolkit::FindItem(ui::MenuItem& menu, const std::string& name) {
    for (ui::MenuItem* child : menu.children) {
        if (child->Name() == name) return child;
        if (ui::MenuItem* found = FindItem(*child, name)) return found;
    }
    return nullptr;
}

ui::MenuItem* SimToolkit::PopupMenu(Form& form, ui::MenuItem& menu, Point clientTwips, ui::MenuItem* defaultItem) {
    PopupRecord rec{form.Name(), menu.Name(), clientTwips, defaultItem ? defaultItem->Name() : std::string(), {}};
    ui::MenuItem* chosen = nullptr;
    if (!popupChoices.empty()) {
        rec.chosen = popupChoices.front();
        popupChoices.pop_front();
        // An empty name, an unknown one and an item that is disabled or hidden all end as null,
        // the same as when no choice was queued. The record keeps the name the test asked for,
        // even if it could not be chosen.
        chosen = rec.chosen.empty() ? nullptr : FindItem(menu, rec.chosen);
        if (chosen && (!chosen->enabled || !chosen->visible)) chosen = nullptr;
    }
    popups.push_back(rec);
    return chosen;
}

void SimToolkit::RunDueTimers() {
    // Fire in order of due time; a handler may change the timer list.
    for (;;) {
        auto it = std::min_element(timers_.begin(), timers_.end(),
                                   [](const TimerSlot& a, const TimerSlot& b) { return a.due < b.due; });
        if (it == timers_.end() || it->due > clock_) return;
        ui::Timer* t = it->timer;
        // The slot is moved on before Fire, since the handler may change the list and make `it`
        // invalid. The next turn counts from the clock, so missed turns are not made up: due at
        // 100 with interval 50 and the clock at 230, it fires once and is next due at 280. Slots
        // are made with an interval above 0, which lets the loop end.
        it->due = clock_ + t->Interval();
        t->Fire();
    }
}

void SimToolkit::RunQueue() {
    while (!queue_.empty()) {
        // Taken off the queue before it runs, because the event may queue others; those run in
        // this same pass.
        auto event = std::move(queue_.front());
        queue_.pop_front();
        event();
    }
}

// Each pump lasts one millisecond, so code that waits by pumping sees time pass and its timers
// come due.
void SimToolkit::PumpMessages() {
    ++clock_;
    world_.nowMs = static_cast<uint32_t>(clock_);
    RunQueue();
    RunDueTimers();
}

// Jumps from one due time to the next instead of stepping through each millisecond. Events already
// queued run before the clock moves.
void SimToolkit::Advance(uint32_t ms) {
    const uint64_t end = clock_ + ms;
    RunQueue();
    while (clock_ < end) {
        uint64_t next = end;
        // An overdue timer counts as due one millisecond from now, so each round moves the clock
        // by at least 1. With the clock at 100, the end at 200 and timers due at 90 and 150, the
        // next stop is 101.
        for (const TimerSlot& s : timers_) next = std::min(next, std::max(s.due, clock_ + 1));
        clock_ = next;
        world_.nowMs = static_cast<uint32_t>(clock_);
        RunQueue();
        RunDueTimers();
    }
}

bool SimToolkit::TimerRunning(const ui::Timer& t) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const TimerSlot& s) { return s.timer == &t; });
}

// The shift bits a key event carries, from the program thread's key state.
int SimToolkit::ShiftBits() const {
    return (world_.ThreadKeyDown(ws::kVkShift) ? ui::kShiftBit : 0) |
           (world_.ThreadKeyDown(ws::kVkControl) ? ui::kCtrlBit : 0) | (world_.ThreadKeyDown(ws::kVkMenu) ? ui::kAltBit : 0);
}

// The system matches hotkeys against the keys held at the keyboard.
int SimToolkit::HotkeyModifiers() const {
    // Shift is 1, Ctrl 2, Alt 4 and either Windows key 8, the same bits that PressKey compares
    // with a registered hotkey.
    return (world_.KeyDown(ws::kVkShift) ? 1 : 0) | (world_.KeyDown(ws::kVkControl) ? 2 : 0) |
           (world_.KeyDown(ws::kVkMenu) ? 4 : 0) | (world_.KeyDown(ws::kVkLWin) || world_.KeyDown(ws::kVkRWin) ? 8 : 0);
}

// Refuses a chord that the test lists as held elsewhere, a chord already registered by one of the
// forms, and an id this form already uses. Two forms may use the same id for different chords.
bool SimToolkit::RegisterHotkey(Form& form, int id, int modifiers, int keyCode) {
    const std::pair<int, int> chord{modifiers, keyCode};
    if (std::find(hotkeysHeldElsewhere.begin(), hotkeysHeldElsewhere.end(), chord) != hotkeysHeldElsewhere.end())
        return false;
    for (const HotkeySlot& h : hotkeys)
        if ((h.modifiers == modifiers && h.keyCode == keyCode) || (h.form == &form && h.id == id)) return false;
    hotkeys.push_back({&form, id, modifiers, keyCode});
    return true;
}

void SimToolkit::UnregisterHotkey(Form& form, int id) {
    hotkeys.erase(std::remove_if(hotkeys.begin(), hotkeys.end(),
                                 [&](const HotkeySlot& h) { return h.form == &form && h.id == id; }),
                  hotkeys.end());
}

void SimToolkit::PressKey(int vk) {
    // Read before SetKey, or each press would look like a repeat. A key stays held until
    // ReleaseKey.
    const bool repeat = world_.KeyDown(vk);
    world_.SetKey(vk, true);
    const int modifiers = HotkeyModifiers();
    for (const HotkeySlot& h : hotkeys) {
        // The held modifiers must match exactly: Ctrl with Shift (3) does not set off a hotkey on
        // Ctrl alone (2).
        if (h.modifiers != modifiers || h.keyCode != vk) continue;
        // A repeat is swallowed unless hotkeysRepeat is set; either way the key goes no further.
        // Leaving right after the call also matters because the handler may change the list being
        // walked.
        if (!repeat || hotkeysRepeat) h.form->BackendHotkey(h.id);
        return;
    }
    // With another program's window in front, the key is noted as that program's and no handler
    // here sees it. A window of the program that is no form lets the key through.
    if (world_.foreground != 0 && !FormOf(world_.foreground)) {
        const SimWindow* w = world_.Find(world_.foreground);
        if (w && !w->ownedByProgram) {
            keysToOtherPrograms.push_back({world_.foreground, vk});
            return;
        }
    }
    // The form in front hears its keys first, as the real message loop lets
    // it, whichever of its controls has the focus (or none).
    Form* const front = FormOf(world_.foreground);
    // The focused control's form gets this first look only if it is in front or no form is;
    // otherwise the form in front gets it.
    Form* keyForm = focus_ && (front == nullptr || &focus_->Owner() == front) ? &focus_->Owner() : front;
    if (keyForm && keyForm->DialogKey && keyForm->DialogKey(vk, ShiftBits())) return;
    // A key capture field takes every key but Tab, Enter and Escape too.
    if (focus_ && focus_->Kind() == ControlKind::TextBox && static_cast<ui::TextBox&>(*focus_).capturesKeys) {
        auto& t = static_cast<ui::TextBox&>(*focus_);
        // Only Tab (0x09) is held back, so Enter and Escape reach the field instead of pressing a
        // button. The key ends here even if the field is disabled.
        if (t.KeyDown && t.Enabled() && vk != 0x09) t.KeyDown(vk, ShiftBits());
        return;
    }
    // A picture box with either key handler keeps Enter and Escape for itself; without one they go
    // to the form's buttons below.
    const bool pictureTakesKeys = focus_ && focus_->Kind() == ControlKind::PictureBox &&
                                  (static_cast<ui::PictureBox&>(*focus_).KeyDown || static_cast<ui::PictureBox&>(*focus_).KeyUp);
    // Enter (0x0D) and Escape (0x1B) press the button that KeyButtonFor names; if it names none,
    // the key is dropped.
    if (focus_ && (vk == 0x0D || vk == 0x1B) && !pictureTakesKeys) {
        if (ui::Button* b = ui::KeyButtonFor(focus_->Owner(), focus_, vk == 0x0D)) b->Press();
        return;
    }
    // Space on a focused label works like a click.
    if (focus_ && vk == 0x20 && focus_->Kind() == ControlKind::Label) {
        static_cast<ui::Label&>(*focus_).Press();
        return;
    }
    if (focus_ && focus_->Kind() == ControlKind::TextBox) {
        auto& t = static_cast<ui::TextBox&>(*focus_);
        if (t.KeyDown && t.Enabled()) t.KeyDown(vk, ShiftBits());
        return;
    }
    if (!focus_ || focus_->Kind() != ControlKind::PictureBox) return;
    auto& p = static_cast<ui::PictureBox&>(*focus_);
    if (p.KeyDown) p.KeyDown(vk, ShiftBits());
}

void SimToolkit::ReleaseKey(int vk) {
    // Done even when another program is in front, as the next press of the key would otherwise
    // count as a repeat.
    world_.SetKey(vk, false);
    if (world_.foreground != 0 && !FormOf(world_.foreground)) {
        const SimWindow* w = world_.Find(world_.foreground);
        if (w && !w->ownedByProgram) return;
    }
    if (!focus_ || focus_->Kind() != ControlKind::PictureBox) return;
    auto& p = static_cast<ui::PictureBox&>(*focus_);
    if (p.KeyUp) p.KeyUp(vk, ShiftBits());
}

Color SimToolkit::SystemColor(int index) {
    auto it = systemColors.find(index);
    return it != systemColors.end() ? it->second : ui::Backend::SystemColor(index);
}

// The mouse methods call the handler directly, without a hit test and without a look at whether
// the box is visible or enabled.
void SimToolkit::MouseDown(ui::PictureBox& p, int button, Point twips) {
    if (p.MouseDown) p.MouseDown(button, ShiftBits(), twips.x, twips.y);
}

void SimToolkit::MouseUp(ui::PictureBox& p, int button, Point twips) {
    // Copied before MouseUp runs, because that handler may replace Click or destroy the picture
    // box; p is not touched afterwards.
    const ui::Handler click = button == ui::kLeftButton ? p.Click : ui::Handler();
    if (p.MouseUp) p.MouseUp(button, ShiftBits(), twips.x, twips.y);
    if (click) click();
}

void SimToolkit::MouseMove(ui::PictureBox& p, int buttons, Point twips) {
    if (p.MouseMove) p.MouseMove(buttons, ShiftBits(), twips.x, twips.y);
}

void SimToolkit::DoubleClick(ui::PictureBox& p) {
    if (p.DblClick) p.DblClick();
}

void SimToolkit::MouseWheel(ui::PictureBox& p, int delta) {
    if (p.MouseWheel) p.MouseWheel(delta, ShiftBits());
}

bool SimToolkit::LoadPicture(const std::string& path, Image& picture) {
    std::string bytes;
    if (!files_.ReadFile(path, bytes)) return false;
    return DecodePicture(bytes, picture);
}

Size SimToolkit::LabelTextSize(const std::string& text, Size dpi) {
    int32_t columns = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Each character counts at its lead byte: one column if ASCII, two otherwise.
        if (byte < 0x80) columns += 1;
        else if ((byte & 0xC0) != 0x80) columns += 2;
    }
    // Rounds to whole pixels before going back to twips, so that RenderLabelText recovers the same
    // pixel count. Two ASCII letters are 12 pixels at 96 DPI, 15 at 120, and so 180 twips.
    const auto scaled = [](int32_t pixelsAt96, int32_t dotsPerInch) {
        const int32_t pixels = static_cast<int32_t>(std::lround(pixelsAt96 * dotsPerInch / 96.0));
        return static_cast<int32_t>(std::lround(pixels * 1440.0 / dotsPerInch));
    };
    return {scaled(6 * columns, dpi.w), scaled(labelLineHeight, dpi.h)};
}

bool SimToolkit::RenderLabelText(const std::string& text, Size dpi, Color colour, Image& out) {
    const Size size = LabelTextSize(text, dpi);  // twips at dpi
    const int32_t w = static_cast<int32_t>(std::lround(size.w * dpi.w / 1440.0));
    const int32_t h = static_cast<int32_t>(std::lround(size.h * dpi.h / 1440.0));
    // Empty text has no width, so nothing is drawn and `out` stays as it was.
    if (w <= 0 || h <= 0) return false;
    // The colour fills the whole picture and the coverage alone shapes the text: all transparent
    // first, then opaque where there is ink.
    out = Image(w, h, colour);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) out.SetAlpha(x, y, 0);
    // A block of ink over each character's columns, a pixel apart.
    int32_t col = 0;
    const int32_t colWidth = std::max<int32_t>(1, static_cast<int32_t>(std::lround(6 * dpi.w / 96.0)));
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte & 0xC0) == 0x80) continue;
        const int columns = byte < 0x80 ? 1 : 2;
        // A space moves on without ink. The check against w is needed because the column width is
        // rounded by itself: at 120 DPI a column is 8 pixels and four take 32, while w is 30.
        if (ch != ' ')
            for (int32_t y = 1; y < h - 1; ++y)
                for (int32_t x = col * colWidth; x < (col + columns) * colWidth - 1 && x < w; ++x) out.SetAlpha(x, y, 255);
        col += columns;
    }
    return true;
}

Image SimToolkit::ApplicationIcon() { return ui::StandInIcon(); }

void SimToolkit::AddTrayIcon(Form& form, const std::string& tip, const Image& picture) {
    // There is one icon at a time, so a second add replaces the first. An empty picture falls back
    // to the form's icon, and the last field tells which of the two was used.
    trayIcon = TrayIcon{form.hWnd(), tip, picture.Empty() ? form.Icon() : picture, !picture.Empty()};
    trayAdds.push_back(tip);
}

void SimToolkit::RemoveTrayIcon(Form& form) {
    // Only the form whose window holds the icon can remove it; a balloon below is recorded under
    // the same condition.
    if (trayIcon && trayIcon->window == form.hWnd()) trayIcon.reset();
}

void SimToolkit::ShowTrayBalloon(Form& form, const std::string& title, const std::string& text) {
    if (trayIcon && trayIcon->window == form.hWnd()) trayBalloons.push_back({title, text});
}

void SimToolkit::TrayMouse(int mouseMessage) {
    if (!trayIcon) return;
    if (Form* f = FormOf(trayIcon->window); f && f->TrayMouse) f->TrayMouse(mouseMessage);
}

void SimToolkit::RestartShell() {
    // The icon is lost with the shell, and a form that wants it back has to add it in
    // ShellRestarted.
    trayIcon.reset();
    // The handlers run over a copied list, since one that creates a form would change forms_ under
    // the loop. Such a new form is not told.
    std::vector<Form*> forms;
    for (auto& [h, f] : forms_) forms.push_back(f);
    for (Form* f : forms)
        if (f->ShellRestarted) f->ShellRestarted();
}

void SimToolkit::ChangeDisplay(std::vector<MonitorInfo> monitors, Size screen, Rect workArea) {
    // The world is changed in full before the first handler runs, so each form sees the new
    // monitors and work area.
    world_.monitors = std::move(monitors);
    world_.screen = screen;
    world_.workArea = workArea;
    std::vector<Form*> forms;
    for (auto& [h, f] : forms_) forms.push_back(f);
    for (Form* f : forms)
        if (f->DisplayChanged) f->DisplayChanged();
}

// Leaves the screen size as it is and calls WorkAreaChanged, not DisplayChanged.
void SimToolkit::ChangeWorkArea(std::vector<MonitorInfo> monitors, Rect workArea) {
    world_.monitors = std::move(monitors);
    world_.workArea = workArea;
    std::vector<Form*> forms;
    for (auto& [h, f] : forms_) forms.push_back(f);
    for (Form* f : forms)
        if (f->WorkAreaChanged) f->WorkAreaChanged();
}

void SimToolkit::EndSession() {
    // Nothing happens until a handler has been set.
    if (sessionEnd_) sessionEnd_();
}

}  // namespace orv::sim
