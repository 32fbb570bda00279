/*
 * Holds the state of forms and their controls and mirrors it to a backend. A setter stores the new
 * value, reports it through Changed and, where the class has an event for it, raises that event
 * last, so a handler finds model and window already updated. Nothing is reported until LoadForm
 * has marked the form loaded; values set earlier are simply kept for CreateForm to read. In the
 * other direction, the Backend* methods defined here write the fields without calling Changed, so
 * a user's action is not echoed back. The free functions settle questions both backends share:
 * twips and pixels, the monitor of a rectangle, window styles and the button a key presses.
 */
#include "platform/toolkit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orv::ui {

namespace {

// Stores a new value; false when it was already there, so nothing changed.
template <class T>
bool Assign(T& field, const T& value) {
    // An equal value stops here, which also ends recursion: a handler that sets the same property
    // again settles once the value no longer changes.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// ---- Control ----

Control::Control(Form& owner, std::string name, ControlKind kind, int index)
    : owner_(owner), name_(std::move(name)), kind_(kind), index_(index) {
    // Registers last, when name, kind and index are set, because FindControl and the casts by
    // Kind() read them through this list. The list is in creation order.
    owner_.AddControl(this);
}

// The owner must still be alive. Controls that are members of a derived form go before the Form
// base does; those made by NewControl go while controls_ still exists, since ownedControls_ is
// declared after it and so destroyed first.
Control::~Control() { owner_.RemoveControl(this); }

void Control::Changed(Prop prop) {
    if (owner_.IsLoaded()) owner_.GetBackend().UpdateControl(*this, prop);
}

void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Prop::Geometry);
}

void Control::SetVisible(bool v) {
    if (Assign(visible_, v)) Changed(Prop::Visible);
}

void Control::SetEnabled(bool v) {
    if (Assign(enabled_, v)) Changed(Prop::Enabled);
}

// Focus is a request, not stored state: made before the form is loaded, it is lost.
void Control::SetFocus() { Changed(Prop::Focus); }

void Control::BackendAttach(WindowHandle handle, void* data) {
    handle_ = handle;
    backendData_ = data;
}

void Control::BackendMoved(int32_t left, int32_t top, int32_t width, int32_t height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// ---- Simple controls ----

void Button::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void Label::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void Label::SetBackColor(Color c) {
    if (Assign(backColor_, c)) Changed(Prop::BackColor);
}

void Label::SetForeColor(Color c) {
    // Prop has no value of its own for the text colour, so the change travels as BackColor.
    if (Assign(foreColor, c)) Changed(Prop::BackColor);
}

void Frame::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void Label::SetBorder(bool on) {
    if (Assign(border_, on)) Changed(Prop::Style);
}

void CheckBox::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void CheckBox::SetValue(int v) {
    if (!Assign(value_, v)) return;
    Changed(Prop::Value);
    if (Click) Click();
}

void OptionButton::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void OptionButton::SetValue(bool v) {
    if (!Assign(value_, v)) return;
    Changed(Prop::Value);
    // Clearing a button ends here: no Click is raised, and the group may be left with none set.
    if (!v) return;
    for (Control* c : Owner().Controls()) {
        if (c == this || c->Kind() != ControlKind::OptionButton) continue;
        auto* other = static_cast<OptionButton*>(c);
        // Groups are told apart by number within one form, so buttons of group 0 leave those of
        // group 1 alone. The siblings are cleared directly, and Click follows after the loop, when
        // this is the one button of its group still set.
        if (other->group_ == group_ && other->value_) {
            other->value_ = false;
            other->Changed(Prop::Value);
        }
    }
    if (Click) Click();
}

void TextBox::SetText(const std::string& t) {
    if (!Assign(text_, t)) return;
    Changed(Prop::Text);
    if (Change) Change();
}

void TextBox::SetLocked(bool v) {
    if (Assign(locked_, v)) Changed(Prop::Locked);
}

// Limits outside 16 bits are cut, so 40000 becomes 32767. A minimum above the maximum is allowed,
// which is why the two are sorted before clamping: std::clamp needs its lower bound first. A value
// left outside goes through SetValue and raises Change: at value 500, SetRange(0, 100) reports the
// range, then sets 100.
void ScrollBar::SetRange(int32_t min, int32_t max) {
    min_ = static_cast<int16_t>(std::clamp<int32_t>(min, -32768, 32767));
    max_ = static_cast<int16_t>(std::clamp<int32_t>(max, -32768, 32767));
    Changed(Prop::Range);
    const int16_t lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (value_ < lo || value_ > hi) SetValue(std::clamp(value_, lo, hi));
}

void ScrollBar::SetValue(int32_t v) {
    const int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
    const auto clamped = static_cast<int16_t>(std::clamp(v, lo, hi));
    if (!Assign(value_, clamped)) return;
    Changed(Prop::Value);
    if (Change) Change();
}

// Same clamping as SetValue, but raises Scroll. The value is stored during the drag, so a later
// SetValue with the same number finds no difference and raises no Change.
void ScrollBar::UserScroll(int32_t v) {
    const int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
    const auto clamped = static_cast<int16_t>(std::clamp(v, lo, hi));
    if (!Assign(value_, clamped)) return;
    Changed(Prop::Value);
    if (Scroll) Scroll();
}

void PictureBox::SetBackColor(Color c) {
    if (Assign(backColor_, c)) Changed(Prop::BackColor);
}

Image PictureBox::Shown(int32_t width, int32_t height) const {
    // The back colour fills the image first, so it remains wherever the picture is transparent or
    // does not reach. A negative size is taken as 0 here.
    Image out(std::max(width, 0), std::max(height, 0), backColor_);
    if (stretch) out.DrawScaled(picture_, {0, 0, width, height});
    else out.DrawOver(picture_, 0, 0);
    return out;
}

// items_ and data_ run in parallel: entry i of one belongs to entry i of the other, so both must
// grow and shrink together.
void ListBox::AddItem(const std::string& text, int32_t data) {
    items_.push_back(text);
    data_.push_back(data);
    Changed(Prop::Items);
}

void ListBox::SetItem(int i, const std::string& text) {
    if (i < 0 || i >= Count()) return;
    if (Assign(items_[static_cast<size_t>(i)], text)) Changed(Prop::Items);
}

void ListBox::RemoveItem(int i) {
    if (i < 0 || i >= Count()) return;
    items_.erase(items_.begin() + i);
    data_.erase(data_.begin() + i);
    // Keeps the index inside the shorter list: with item 2 of three selected, removing an item
    // leaves index 1, and removing the last remaining item leaves -1. Click is not raised.
    if (listIndex_ >= Count()) listIndex_ = Count() - 1;
    Changed(Prop::Items);
}

void ListBox::Clear() {
    items_.clear();
    data_.clear();
    listIndex_ = -1;
    Changed(Prop::Items);
}

void ListBox::SetListIndex(int i) {
    // Any index outside the list means no selection: 5 in a list of three becomes -1, and raises
    // Click if an item was selected before.
    if (i < -1 || i >= Count()) i = -1;
    if (!Assign(listIndex_, i)) return;
    Changed(Prop::Selection);
    if (Click) Click();
}

void Timer::SetInterval(uint32_t ms) {
    if (Assign(interval_, ms)) Changed(Prop::Interval);
}

void Timer::SetTimerEnabled(bool on) {
    if (Assign(timerEnabled_, on)) Changed(Prop::Enabled);
}

// ---- Form ----

Form::Form(Backend& backend, std::string name) : backend_(backend), name_(std::move(name)) {}

// The derived form's controls are gone by now (they left controls_ as they
// went): the backend only releases what it owns itself.
Form::~Form() { ReleaseWindow(); }

// The remaining controls keep their order, which decides the first match in FindControl and
// KeyButtonFor.
void Form::RemoveControl(Control* c) { controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end()); }

void Form::Changed(Prop prop) {
    if (loaded_) backend_.UpdateForm(*this, prop);
}

void Form::LoadForm() {
    if (loaded_) return;
    // Set before CreateForm and Load, so that a handler calling Show or LoadForm does not create
    // the window a second time, and so that changes made in Load reach the backend.
    loaded_ = true;
    backend_.CreateForm(*this);
    if (Load) Load();
}

// True means the form is not loaded any more, including when it never was. A handler that sets
// cancel leaves everything as it was, timers included.
bool Form::UnloadForm() {
    if (!loaded_) return true;
    bool cancel = false;
    if (Unload) Unload(cancel);
    if (cancel) return false;
    // Timers are stopped while the form still counts as loaded; after ReleaseWindow the change
    // would not reach the backend.
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::Timer) static_cast<Timer*>(c)->SetTimerEnabled(false);
    ReleaseWindow();
    return true;
}

void Form::ReleaseWindow() {
    if (!loaded_) return;
    visible_ = false;
    modal_ = false;
    // The backend destroys the window while the handle and its own data are still attached. Only
    // afterwards are they dropped, and the controls' pointers with them, since the data they point
    // at belongs to the form's window.
    backend_.DestroyForm(*this);
    loaded_ = false;
    handle_ = 0;
    backendData_.reset();
    for (Control* c : controls_) c->BackendAttach(0);
}

void Form::Show() {
    LoadForm();
    if (visible_) return;
    visible_ = true;
    Changed(Prop::Visible);
}

void Form::ShowNoActivate() {
    LoadForm();
    if (visible_) return;
    visible_ = true;
    // The flag holds just for the UpdateForm call below, so a backend has to read
    // ActivatesOnShow() within that call.
    activateOnShow_ = false;
    Changed(Prop::Visible);
    activateOnShow_ = true;
}

// Has no early return for a visible form, which must still become modal and wait. modal_ is set
// before the change is reported, so the backend can already see it, and is cleared once RunModal
// returns.
void Form::ShowModal() {
    LoadForm();
    visible_ = true;
    modal_ = true;
    Changed(Prop::Visible);
    backend_.RunModal(*this);
    modal_ = false;
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    Changed(Prop::Visible);
}

void Form::SetCaption(const std::string& c) {
    if (Assign(caption_, c)) Changed(Prop::Caption);
}

void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Prop::Geometry);
    // A size set by code lays the form out as one set by the user does.
    if (resized && loaded_ && Resize) Resize();
}

void Form::SetWindowState(WindowState s) {
    if (Assign(windowState_, s)) Changed(Prop::Style);
}

void Form::SetIcon(const Image& icon) {
    // Images are not compared, so setting the same icon again is reported too.
    icon_ = icon;
    Changed(Prop::Icon);
}

void Form::BringToFront() { Changed(Prop::ZOrder); }

// Name and index must both match: an element of a control array is not found with the default
// index of -1.
Control* Form::FindControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

void Form::BackendAttach(WindowHandle handle, std::shared_ptr<void> data) {
    handle_ = handle;
    backendData_ = std::move(data);
}

void Form::BackendMoved(int32_t left, int32_t top, int32_t width, int32_t height) {
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized && Resize) Resize();
}

// Both sides must be positive; the initial zero size therefore selects the system's DPI.
Size Form::Dpi() const { return dpi_.w > 0 && dpi_.h > 0 ? dpi_ : backend_.SystemDpi(); }

// Rounding makes this coarser than the fractional factors: at 168 DPI it gives 9 where the exact
// value is about 8.57. At 144 DPI both are 10.
TwipsScale Form::PixelScale() const {
    return {static_cast<int32_t>(std::lround(FormTwipsPerPixelX())), static_cast<int32_t>(std::lround(FormTwipsPerPixelY()))};
}

// Form twips -> pixels at the form's DPI -> screen twips.
int32_t Form::ScreenTwipsX(int32_t formTwips) const {
    // Rounded once, at the end. With the form at 144 DPI and the system at 96, 3000 form twips are
    // 300 pixels and so 4500 screen twips.
    return static_cast<int32_t>(std::lround(formTwips / FormTwipsPerPixelX() * backend_.TwipsPerPixelX()));
}
int32_t Form::ScreenTwipsY(int32_t formTwips) const {
    return static_cast<int32_t>(std::lround(formTwips / FormTwipsPerPixelY() * backend_.TwipsPerPixelY()));
}

// Rounds to the nearest pixel, so a round trip may not return the same number: at 96 DPI, 100
// twips become 7 pixels, and those are 105 twips.
int32_t FormPixelsX(const Form& f, int32_t twips) { return static_cast<int32_t>(std::lround(twips / f.FormTwipsPerPixelX())); }
int32_t FormPixelsY(const Form& f, int32_t twips) { return static_cast<int32_t>(std::lround(twips / f.FormTwipsPerPixelY())); }
int32_t FormTwipsX(const Form& f, int32_t pixels) { return static_cast<int32_t>(std::lround(pixels * f.FormTwipsPerPixelX())); }
int32_t FormTwipsY(const Form& f, int32_t pixels) { return static_cast<int32_t>(std::lround(pixels * f.FormTwipsPerPixelY())); }

// The result points into `monitors` and is valid only as long as that vector is unchanged.
const MonitorInfo* MonitorOfRect(const std::vector<MonitorInfo>& monitors, const Rect& rect) {
    const MonitorInfo* best = nullptr;
    int64_t bestArea = 0;
    for (const MonitorInfo& m : monitors) {
        if (!m.area.Overlaps(rect)) continue;
        const Rect common = m.area.Intersect(rect);
        const int64_t area = static_cast<int64_t>(common.Width()) * common.Height();
        // Equal areas keep the monitor listed first. A rectangle without area never gets past 0
        // and goes on to the search for the nearest.
        if (area > bestArea) best = &m, bestArea = area;
    }
    if (best) return best;
    // Off every monitor: the nearest by the gap between the edges.
    int64_t bestGap = 0;
    for (const MonitorInfo& m : monitors) {
        // The gap along an axis is 0 where the two ranges meet or overlap. Squared distances are
        // enough for comparing: 80 pixels to the right and 20 below give 6400 + 400 = 6800. The
        // sums are 64-bit because squares of screen distances can outgrow 32 bits.
        const int64_t dx = std::max({0, m.area.left - rect.right, rect.left - m.area.right});
        const int64_t dy = std::max({0, m.area.top - rect.bottom, rect.top - m.area.bottom});
        const int64_t gap = dx * dx + dy * dy;
        if (!best || gap < bestGap) best = &m, bestGap = gap;
    }
    return best;
}

// Raises no event. A Resize handler sees the new client size only if this was called before Resize
// is raised.
void Form::BackendClientSize(int32_t scaleWidth, int32_t scaleHeight) {
    scaleWidth_ = scaleWidth;
    scaleHeight_ = scaleHeight;
}

void Form::BackendHidden() { visible_ = false; }

Color Backend::SystemColor(int index) {
    // The classic Windows scheme, indexed by COLOR_ number (red in the low byte).
    static constexpr Color kClassic[] = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xF0E3C0, 0x6A240A, 0xC8D0D4};
    // An index outside the table gives black.
    if (index < 0 || index >= static_cast<int>(std::size(kClassic))) return 0;
    return kClassic[index];
}

Color ResolveColor(Backend& backend, Color c) {
    if ((c & kSystemColorBit) == 0) return c & 0xFFFFFF;
    // The low byte is the index, so 0x8000000F asks for system colour 15.
    return backend.SystemColor(static_cast<int>(c & 0xFF)) & 0xFFFFFF;
}

Button* KeyButtonFor(Form& form, const Control* focused, bool enter) {
    auto usable = [](const Button* b) { return b && b->Enabled() && b->Visible(); };
    if (enter && focused && focused->Kind() == ControlKind::TextBox) {
        Button* own = static_cast<const TextBox*>(focused)->enterButton;
        // A box's own button that is disabled or hidden does not swallow Enter; the search goes on
        // to the form's default button.
        if (usable(own)) return own;
    }
    for (Control* c : form.Controls()) {
        if (c->Kind() != ControlKind::Button) continue;
        auto* b = static_cast<Button*>(c);
        // Usability is part of the match, so a disabled default button is passed over for a later
        // one with the same flag.
        if ((enter ? b->isDefault : b->isCancel) && usable(b)) return b;
    }
    return nullptr;
}

int MsgBox(Backend& backend, const std::string& text, int style, const std::string& title) {
    // The order differs: here the style comes before the title, in Backend::MessageBox after it.
    return backend.MessageBox(text, title, style);
}

// Builds the style bits from the form's fields as they are at the call. A form with the default
// fields gets a thick frame, caption, system menu, both size buttons and the taskbar style, and is
// not owned.
FormShape ShapeOf(const Form& form) {
    FormShape shape;
    shape.style = ws::kStyleClipChildren;
    bool tool = form.toolWindow;
    switch (form.borderStyle) {
        case BorderStyle::None: break;
        case BorderStyle::FixedSingle:
            shape.style |= ws::kStyleBorder;
            shape.frame = FrameKind::Dialog;
            break;
        case BorderStyle::Sizable:
            shape.style |= ws::kStyleThickFrame;
            shape.frame = FrameKind::Sizing;
            break;
        case BorderStyle::FixedDialog:
            shape.style |= ws::kStyleDlgFrame;
            shape.exStyle |= ws::kExStyleDlgModalFrame;
            shape.frame = FrameKind::Dialog;
            break;
        case BorderStyle::FixedToolWindow:
            shape.style |= ws::kStyleBorder;
            shape.frame = FrameKind::Dialog;
            tool = true;
            break;
        case BorderStyle::SizableToolWindow:
            shape.style |= ws::kStyleThickFrame;
            shape.frame = FrameKind::Sizing;
            tool = true;
            break;
    }
    // A form without a border has no caption bar, whatever hasCaption says.
    shape.caption = form.hasCaption && form.borderStyle != BorderStyle::None;
    // The system gives an overlapped window a caption whatever it is asked
    // for: a window without one must be a popup.
    shape.style |= shape.caption ? ws::kStyleCaption : ws::kStylePopup;
    if (shape.caption && form.controlBox) {
        shape.style |= ws::kStyleSysMenu;
        // Sizable tool windows are left out: they get the system menu but neither size button.
        if (form.borderStyle == BorderStyle::Sizable) shape.style |= ws::kStyleMinimizeBox | ws::kStyleMaximizeBox;
    }
    // The conditional binds looser than ||, so the whole test picks one of the two styles. The
    // same test sets `owned` below; the two must stay alike, or a form would be kept off the
    // taskbar by one means and not the other.
    shape.exStyle |= tool || !form.showInTaskbar ? ws::kExStyleToolWindow : ws::kExStyleAppWindow;
    shape.owned = tool || !form.showInTaskbar;
    if (form.neverActivates) shape.exStyle |= ws::kExStyleNoActivate;
    return shape;
}

std::string FormClassName(const Form& form) { return form.Name() == "Form1" ? "OrvaneMain" : "Orvane_" + form.Name(); }

Image StandInIcon() {
    Image icon(32, 32, Rgb(0x3A, 0x6E, 0xA5));
    icon.Box({0, 0, 32, 32}, Rgb(0, 0, 0));
    icon.Line({16, 0}, {16, 31}, Rgb(255, 255, 255));
    icon.Line({0, 16}, {31, 16}, Rgb(255, 255, 255));
    return icon;
}

}  // namespace orv::ui
