#pragma once
// The form toolkit: small model objects for the program's windows and their
// controls. They hold their state and raise their events; a backend mirrors
// them as native windows (Win32) or as windows of the simulated world (sim).
//
// The event rules of the classic form toolkits live here, once, for both
// backends: setting a check box's value raises its Click, setting a text box's
// text raises its Change, setting a scroll bar's value raises its Change, and a
// modal Show returns when the form is hidden or unloaded.
//
// Geometry of forms and controls is in twips; control positions are relative
// to the form's client area. A form's place (Left, Top) is in screen twips:
// screen pixels x the process-wide twips per pixel (1440 / the system's dots
// per inch), one space over every monitor. Its size and its controls'
// geometry are in the form's own twips: pixels x 1440 / the dots per inch of
// the monitor it is on (Form::Dpi), so a form keeps its size in inches on
// every monitor. With one DPI everywhere the two are the same.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv::ui {

class Backend;
class Form;

// What changed on a model, so that the backend updates only that.
enum class Prop {
    Caption,
    Text,
    Value,
    Geometry,
    Visible,
    Enabled,
    BackColor,
    Picture,  // the picture box's image was redrawn
    Range,
    Items,
    Selection,
    Locked,
    Focus,
    Interval,
    Style,
    Icon,
    ZOrder,
};

enum class ControlKind { Button, CheckBox, OptionButton, TextBox, Label, ScrollBar, PictureBox, ListBox, ComboBox, Timer, Frame };

// Colours from 0x80000000 + i name the system colour i; the backend resolves them.
inline constexpr Color kSystemColorBit = 0x80000000u;
inline constexpr Color SystemColorOf(int index) { return kSystemColorBit + static_cast<Color>(index); }
inline constexpr Color kButtonFaceColor = SystemColorOf(15);
inline constexpr Color kWindowTextColor = SystemColorOf(8);

// Mouse buttons and shift bits as the form toolkits pass them to handlers.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftBits : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

using Handler = std::function<void()>;
// button, shift, x, y (twips, client coordinates of the control)
using MouseHandler = std::function<void(int, int, int32_t, int32_t)>;
// keyCode, shift
using KeyHandler = std::function<void(int, int)>;

class Control {
public:
    Control(Form& owner, std::string name, ControlKind kind, int index = -1);
    // Leaves the form's list, so a form never reaches a control that is gone.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // position in a control array, -1 when single
    ControlKind Kind() const { return kind_; }
    Form& Owner() const { return owner_; }

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetLeft(int32_t v) { Move(v, top_, width_, height_); }
    void SetTop(int32_t v) { Move(left_, v, width_, height_); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Tab stops at the control (those that take the keyboard); fixed before
    // the form is loaded.
    bool tabStop = true;

    // The native window of the control; 0 until the form is created.
    WindowHandle hWnd() const { return handle_; }
    void SetFocus();

    // For backends: the native window and whatever they keep per control.
    // The backend owns that data (with the form's window); the control only
    // points at it.
    void BackendAttach(WindowHandle handle, void* data = nullptr);
    void* BackendData() const { return backendData_; }
    // For backends: the user moved or sized the native control.
    void BackendMoved(int32_t left, int32_t top, int32_t width, int32_t height);

protected:
    void Changed(Prop prop);

private:
    Form& owner_;
    std::string name_;
    ControlKind kind_;
    int index_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    WindowHandle handle_ = 0;
    void* backendData_ = nullptr;
};

class Button : public Control {
public:
    Button(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::Button, index) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    // A press, by the user or by code.
    void Press() { if (Enabled() && Click) Click(); }
    bool isDefault = false;  // Enter presses it
    bool isCancel = false;   // Escape presses it
    Handler Click;

private:
    std::string caption_;
};

class Label : public Control {
public:
    Label(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::Label, index) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    Color foreColor = 0;
    // A single-line border around the label; may change at any time.
    bool Border() const { return border_; }
    void SetBorder(bool on);
    // Fixed before the form is loaded: the caption is centred both ways, and
    // a focusable label is reached by Tab and clicked by the Space key.
    bool centered = false;
    bool focusable = false;
    // A click on the label, by the mouse or the Space key.
    void Press() { if (Enabled() && Click) Click(); }
    Handler Click;
    // The face behind the text; may name a system colour.
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    // Sets the text colour and shows it (the field alone is read at creation).
    void SetForeColor(Color c);

private:
    std::string caption_;
    bool border_ = false;
    Color backColor_ = kButtonFaceColor;
};

// A frame (group box): a captioned outline around related controls. The
// controls inside it stay children of the form.
class Frame : public Control {
public:
    Frame(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::Frame, index) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);

private:
    std::string caption_;
};

class CheckBox : public Control {
public:
    CheckBox(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::CheckBox, index) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    int Value() const { return value_; }
    // Raises Click when the value changes, whoever sets it.
    void SetValue(int v);
    // The user clicked the box: it toggles.
    void UserClick() { if (Enabled()) SetValue(value_ == 1 ? 0 : 1); }
    Handler Click;

private:
    std::string caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Form& owner, std::string name, int index = -1, int group = 0)
        : Control(owner, std::move(name), ControlKind::OptionButton, index), group_(group) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Value() const { return value_; }
    // Setting true clears the other buttons of the group and raises Click.
    void SetValue(bool v);
    void UserClick() { if (Enabled()) SetValue(true); }
    int Group() const { return group_; }
    Handler Click;

private:
    std::string caption_;
    bool value_ = false;
    int group_;
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::TextBox, index) {}
    const std::string& Text() const { return text_; }
    // Raises Change when the text changes, whoever sets it.
    void SetText(const std::string& t);
    bool Locked() const { return locked_; }
    void SetLocked(bool v);
    bool multiLine = false;
    bool scrollBars = false;
    bool alignRight = false;
    // A key capture field: every key press but Tab reaches KeyDown (Enter and
    // Escape too, and F10 and Alt combinations), and typed characters are
    // discarded. Tab still moves the focus on.
    bool capturesKeys = false;
    // Enter in this box presses this button instead of the form's default one.
    Button* enterButton = nullptr;
    Handler Change;
    KeyHandler KeyDown;

private:
    std::string text_;
    bool locked_ = false;
};

class ScrollBar : public Control {
public:
    enum class Orientation { Horizontal, Vertical };
    ScrollBar(Form& owner, std::string name, Orientation o, int index = -1)
        : Control(owner, std::move(name), ControlKind::ScrollBar, index), orientation_(o) {}
    Orientation GetOrientation() const { return orientation_; }
    // 16-bit signed range, as the native control offers.
    int16_t Min() const { return min_; }
    int16_t Max() const { return max_; }
    int16_t Value() const { return value_; }
    void SetRange(int32_t min, int32_t max);
    // Clamped to the range; raises Change when the value changes.
    void SetValue(int32_t v);
    // The user drags the thumb: the value follows and Scroll is raised; the
    // release raises Change.
    void UserScroll(int32_t v);
    int16_t smallChange = 1;
    int16_t largeChange = 1;
    Handler Change;
    Handler Scroll;

private:
    Orientation orientation_;
    int16_t min_ = 0, max_ = 32767, value_ = 0;
};

class PictureBox : public Control {
public:
    PictureBox(Form& owner, std::string name, int index = -1) : Control(owner, std::move(name), ControlKind::PictureBox, index) {}
    // The persistent off-screen picture, in pixels.
    Image& Picture() { return picture_; }
    const Image& Picture() const { return picture_; }
    // Shows the picture as drawn now.
    void Refresh() { Changed(Prop::Picture); }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    // What the box shows on a client area of width x height pixels: the back
    // colour, and over it the picture (stretched to the box when `stretch`),
    // whose transparent parts let the back colour through.
    Image Shown(int32_t width, int32_t height) const;
    bool border = false;
    bool stretch = false;
    MouseHandler MouseDown, MouseMove, MouseUp;
    Handler Click, DblClick, GotFocus, LostFocus;
    KeyHandler KeyDown, KeyUp;

    // A turn of the mouse wheel with the pointer over the box, whichever
    // control has the keyboard: delta in the system's units (120 a notch,
    // positive away from the user), shift bits.
    std::function<void(int delta, int shift)> MouseWheel;

private:
    Image picture_;
    Color backColor_ = 0xFFFFFF;
};

class ListBox : public Control {
public:
    ListBox(Form& owner, std::string name, ControlKind kind = ControlKind::ListBox, int index = -1)
        : Control(owner, std::move(name), kind, index) {}
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Item(int i) const { return items_.at(static_cast<size_t>(i)); }
    int32_t ItemData(int i) const { return data_.at(static_cast<size_t>(i)); }
    void SetItemData(int i, int32_t v) { data_.at(static_cast<size_t>(i)) = v; }
    void AddItem(const std::string& text, int32_t data = 0);
    // Replaces the text of an item; its data and the selection stay.
    void SetItem(int i, const std::string& text);
    void RemoveItem(int i);
    void Clear();
    // -1 = nothing selected. Raises Click when the selection changes.
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int i);
    Handler Click, DblClick;
    // A font of its own (fixed before the form is loaded): face name, size
    // in points, Japanese character set and fixed pitch. Empty: the form's.
    std::string fontName;
    int fontPoints = 9;

private:
    std::vector<std::string> items_;
    std::vector<int32_t> data_;
    int listIndex_ = -1;
};

class ComboBox : public ListBox {
public:
    ComboBox(Form& owner, std::string name, int index = -1) : ListBox(owner, std::move(name), ControlKind::ComboBox, index) {}
};

class Timer : public Control {
public:
    Timer(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::Timer) { SetVisible(false); }
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t ms);
    bool TimerEnabled() const { return timerEnabled_; }
    void SetTimerEnabled(bool on);
    // For backends: the interval elapsed.
    void Fire() { if (timerEnabled_ && interval_ > 0 && Tick) Tick(); }
    Handler Tick;

private:
    uint32_t interval_ = 0;
    bool timerEnabled_ = false;
};

// A menu item; items with children are submenus. Menus are not controls: they
// belong to a form and are popped up with Backend::PopupMenu.
class MenuItem {
public:
    explicit MenuItem(std::string name, std::string caption = {}) : caption_(std::move(caption)), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::string caption_;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool separator = false;
    // The caption is shown as it is: no "&" marks an underlined letter.
    bool literalCaption = false;
    Handler Click;
    std::vector<MenuItem*> children;
    const std::string& Caption() const { return caption_; }

private:
    std::string name_;
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4, SizableToolWindow = 5 };

class Form {
public:
    Form(Backend& backend, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    Backend& GetBackend() const { return backend_; }

    // Creates the native window and its controls (once) and raises Load.
    void LoadForm();
    bool IsLoaded() const { return loaded_; }
    // Raises QueryUnload/Unload; a handler may cancel. Destroys the native window.
    bool UnloadForm();
    // Destroys the native window without raising any event: for the owner,
    // before it destroys the form, so the backend sees the form whole.
    void ReleaseWindow();
    void Show();       // loads first when needed
    // Shows the window without making it the active one.
    void ShowNoActivate();
    // For backends: whether the show being made activates the window.
    bool ActivatesOnShow() const { return activateOnShow_; }
    void ShowModal();  // returns when the form is hidden or unloaded
    void Hide();
    bool Visible() const { return visible_; }
    bool IsModal() const { return modal_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    // Outer geometry: place in screen twips, size in the form's twips.
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetLeft(int32_t v) { Move(v, top_, width_, height_); }
    void SetTop(int32_t v) { Move(left_, v, width_, height_); }
    void SetWidth(int32_t v) { Move(left_, top_, v, height_); }
    void SetHeight(int32_t v) { Move(left_, top_, width_, v); }
    // The outer size in screen twips, the space of Left and Top: for
    // placing the form beside others and within the screen.
    int32_t ScreenWidth() const { return ScreenTwipsX(width_); }
    int32_t ScreenHeight() const { return ScreenTwipsY(height_); }
    // A length in the form's twips as screen twips.
    int32_t ScreenTwipsX(int32_t formTwips) const;
    int32_t ScreenTwipsY(int32_t formTwips) const;
    // The dots per inch of the monitor the form is on; the system's until
    // the backend says otherwise.
    Size Dpi() const;
    // Twips per pixel of the form's size and of its controls, whole as the
    // screen's (1440 / Dpi(), rounded).
    TwipsScale PixelScale() const;
    // The same, fractional, as the backends convert.
    double FormTwipsPerPixelX() const { return 1440.0 / Dpi().w; }
    double FormTwipsPerPixelY() const { return 1440.0 / Dpi().h; }
    // Client area size in twips (as the backend measures it).
    int32_t ScaleWidth() const { return scaleWidth_; }
    int32_t ScaleHeight() const { return scaleHeight_; }
    WindowState GetWindowState() const { return windowState_; }
    void SetWindowState(WindowState s);
    void SetIcon(const Image& icon);
    const Image& Icon() const { return icon_; }
    // Brings the window to the top of the z-order (ZOrder 0).
    void BringToFront();

    // Style, fixed before LoadForm.
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool showInTaskbar = true;
    bool controlBox = true;
    bool hasCaption = true;
    bool toolWindow = false;
    // Showing the form leaves the foreground where it is.
    bool showNoActivate = false;
    // Not even a click on it makes it the foreground window: a notice that
    // must never take the keyboard from the program the user types in.
    bool neverActivates = false;

    WindowHandle hWnd() const { return handle_; }
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const std::string& name, int index = -1) const;

    // Creates a control that the form owns (for control arrays and forms
    // built in code); it lives as long as the form and keeps creation order.
    template <class T, class... Args>
    T* NewControl(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = control.get();
        ownedControls_.push_back(std::move(control));
        return raw;
    }

    Handler Load, Activate, Deactivate, Resize, Paint, DblClick;
    // Sees each key press of the form's controls before they do (keyCode,
    // shift); true when the form used it, so the control does not get it.
    std::function<bool(int, int)> DialogKey;
    std::function<void(bool& cancel)> Unload;
    MouseHandler MouseDown, MouseMove, MouseUp;
    // The form's notification-area icon saw the mouse message (WM_LBUTTONDOWN,
    // WM_RBUTTONDOWN, ...); the shell restarted and has no icons any more.
    std::function<void(int mouseMessage)> TrayMouse;
    Handler ShellRestarted;
    // A system-wide hotkey the form registered (Backend::RegisterHotkey) was
    // pressed, wherever the keyboard is; the argument is its id.
    std::function<void(int id)> Hotkey;
    // The monitor layout or a resolution changed (WM_DISPLAYCHANGE).
    Handler DisplayChanged;
    // A work area changed: a taskbar moved, resized or set to hide itself
    // (WM_SETTINGCHANGE with SPI_SETWORKAREA).
    Handler WorkAreaChanged;
    // The form came onto a monitor of another DPI (WM_DPICHANGED): the
    // backend has sized the window for it and placed the controls; what the
    // form draws in pixels is to be drawn again.
    Handler DpiChanged;

    // For backends.
    void BackendAttach(WindowHandle handle, std::shared_ptr<void> data = {});
    void* BackendData() const { return backendData_.get(); }
    void BackendMoved(int32_t left, int32_t top, int32_t width, int32_t height);
    void BackendClientSize(int32_t scaleWidth, int32_t scaleHeight);
    // The window is on a monitor of `dpi` now; the backend converts with it
    // from here on and raises DpiChanged once the window is redone.
    void BackendSetDpi(Size dpi) { dpi_ = dpi; }
    void BackendDpiChanged() { if (DpiChanged) DpiChanged(); }
    void BackendStateChanged(WindowState s) { windowState_ = s; }
    void BackendHidden();
    void BackendActivated() { if (Activate) Activate(); }
    void BackendDeactivated() { if (Deactivate) Deactivate(); }
    void BackendHotkey(int id) { if (Hotkey) Hotkey(id); }
    // The user asked to close the window (WM_CLOSE).
    void BackendCloseRequested() { UnloadForm(); }

private:
    friend class Control;
    void AddControl(Control* c) { controls_.push_back(c); }
    void RemoveControl(Control* c);
    void Changed(Prop prop);

    Backend& backend_;
    std::string name_;
    std::string caption_;
    int32_t left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    int32_t scaleWidth_ = 0, scaleHeight_ = 0;
    Size dpi_{};  // none yet: the system's
    WindowState windowState_ = WindowState::Normal;
    Image icon_;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool activateOnShow_ = true;
    WindowHandle handle_ = 0;
    std::shared_ptr<void> backendData_;
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> ownedControls_;
};

// Message box styles and answers: the system's own values.
namespace mb {
inline constexpr int kOk = 0x0;
inline constexpr int kOkCancel = 0x1;
inline constexpr int kYesNo = 0x4;
inline constexpr int kIconError = 0x10;
inline constexpr int kIconQuestion = 0x20;
inline constexpr int kIconWarning = 0x30;
inline constexpr int kIconInformation = 0x40;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

// A backend realises the models. The toolkit calls it; it calls back the
// models' Backend* methods and raises their events as the user acts.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void CreateForm(Form& form) = 0;
    virtual void DestroyForm(Form& form) = 0;
    virtual void UpdateForm(Form& form, Prop prop) = 0;
    virtual void UpdateControl(Control& control, Prop prop) = 0;
    // Runs the form modally; returns once it is hidden or unloaded.
    virtual void RunModal(Form& form) = 0;

    // A message box; returns mb::kId*.
    virtual int MessageBox(const std::string& text, const std::string& title, int style) = 0;
    // Pops the menu up at a point of the form's client area (twips); returns
    // the chosen item or nullptr. The caller raises its Click.
    virtual MenuItem* PopupMenu(Form& form, MenuItem& menu, Point clientTwips, MenuItem* defaultItem) = 0;
    // The same at the mouse pointer.
    virtual MenuItem* PopupMenuAtPointer(Form& form, MenuItem& menu, MenuItem* defaultItem) {
        return PopupMenu(form, menu, {0, 0}, defaultItem);
    }

    // The form's notification-area icon: `picture`, or the form's window icon
    // when it is empty, with the tip. Adding it again replaces it. Mouse
    // activity arrives as form.TrayMouse.
    virtual void AddTrayIcon(Form& form, const std::string& tip, const Image& picture) {
        (void)form, (void)tip, (void)picture;
    }
    // The side of a small icon (the tray's) at the system's DPI, pixels.
    // The system's own measure where it has one; else 16 pixels at 96 DPI, scaled.
    virtual int32_t SmallIconSize() { return 16 * SystemDpi().w / 96; }
    virtual void RemoveTrayIcon(Form& form) { (void)form; }
    // A balloon from the form's notification-area icon (shown by the shell,
    // which hides it after a while); nothing when the icon is not there.
    virtual void ShowTrayBalloon(Form& form, const std::string& title, const std::string& text) {
        (void)form, (void)title, (void)text;
    }
    // Runs when the user's session ends, before the system ends the process.
    virtual void SetSessionEndHandler(Handler handler) { (void)handler; }

    // ---- System-wide hotkeys ----
    // From now on keyCode pressed with exactly these modifiers (Shift 1,
    // Ctrl 2, Alt 4, Win 8) raises form.Hotkey(id) at once, wherever the
    // keyboard is, and the window that has the keyboard never sees it. The
    // keyboard's own repeat of a held key does not raise it again where the
    // system can tell. False when the system refuses, most often because
    // another program holds the combination.
    virtual bool RegisterHotkey(Form& form, int id, int modifiers, int keyCode) {
        (void)form, (void)id, (void)modifiers, (void)keyCode;
        return false;
    }
    virtual void UnregisterHotkey(Form& form, int id) { (void)form, (void)id; }

    // Lets pending messages (timers, clicks, keys) be handled, then returns.
    virtual void PumpMessages() = 0;
    // Sleeps until input arrives or ms milliseconds have passed, so that a
    // wait that pumps between its checks of the clock does not spin. A
    // backend whose PumpMessages moves the clock itself need not sleep.
    virtual void WaitForInput(uint32_t /*ms*/) {}
    // Another instance of this program is running.
    virtual bool PreviousInstance() = 0;
    // Loads an icon (.ico) or bitmap (.bmp) file into pixels.
    virtual bool LoadPicture(const std::string& path, Image& picture) = 0;
    // The program's own icon (from its resources).
    virtual Image ApplicationIcon() = 0;
    // The size (twips at `dpi`) of `text` set on one line in the font of the
    // labels of a form on a monitor of `dpi`.
    virtual Size LabelTextSize(const std::string& text, Size dpi) = 0;
    // The same on a form of the system's DPI.
    Size LabelTextSize(const std::string& text) { return LabelTextSize(text, SystemDpi()); }
    // `text` set on one line in the labels' font at `dpi`, in `colour`, into a
    // picture just large enough (pixels), its ink as the coverage. False
    // when nothing could be drawn.
    virtual bool RenderLabelText(const std::string& text, Size dpi, Color colour, Image& out) = 0;
    // Screen twips per pixel, fractional (1440 / the system's dots per inch).
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;
    Size SystemDpi() { return {DpiOf(TwipsPerPixelX()), DpiOf(TwipsPerPixelY())}; }
    // Ends the process at once.
    [[noreturn]] virtual void ExitProcess(int code) = 0;
    // The system's default beep.
    virtual void Beep() {}
    // The RGB value of system colour `index` now (classic defaults here).
    virtual Color SystemColor(int index);
    // The user's interface language of the system as its two-letter code
    // ("ja", "en", ...); empty when the system does not say.
    virtual std::string UserLanguage() = 0;

private:
    static int32_t DpiOf(double twipsPerPixel) { return static_cast<int32_t>(std::lround(1440.0 / twipsPerPixel)); }
};

// A form's own twips (its size, its controls) <-> pixels at its DPI.
int32_t FormPixelsX(const Form& form, int32_t twips);
int32_t FormPixelsY(const Form& form, int32_t twips);
int32_t FormTwipsX(const Form& form, int32_t pixels);
int32_t FormTwipsY(const Form& form, int32_t pixels);

// The monitor a window of `rect` (screen pixels) belongs to, as the system
// decides it: the one it overlaps most, else the nearest; nullptr when there
// are none.
const MonitorInfo* MonitorOfRect(const std::vector<MonitorInfo>& monitors, const Rect& rect);

// The window a form is made as, decided here once for both backends.
enum class FrameKind { None, Dialog, Sizing };
struct FormShape {
    uint32_t style = 0;    // ws::kStyle* bits
    uint32_t exStyle = 0;  // ws::kExStyle* bits
    bool caption = false;  // a caption bar sits above the client area
    FrameKind frame = FrameKind::None;  // which system border surrounds it
    // Made with the program's hidden owner window: a window that is kept off
    // the taskbar. Windows leaves tool windows off it, Wine's taskbar only
    // owned ones; an owned tool window is off both.
    bool owned = false;
};
FormShape ShapeOf(const Form& form);
// The window class of a form: Form1's is the one other programs and the
// tests look for.
std::string FormClassName(const Form& form);
// Drawn where the resource icon is missing: a 32 x 32 tile with a 2 x 2 grid.
Image StandInIcon();

// c as RGB: a system colour is looked up, an RGB colour returned as it is.
Color ResolveColor(Backend& backend, Color c);

// The button that Enter (or, with enter false, Escape) presses while
// `focused` has the keyboard: a text box's own Enter button, else the form's
// default or cancel button; nullptr when none is enabled and visible.
Button* KeyButtonFor(Form& form, const Control* focused, bool enter);

// Shows `text` titled `title` with the program's conventions; returns mb::kId*.
int MsgBox(Backend& backend, const std::string& text, int style, const std::string& title);

}  // namespace orv::ui
