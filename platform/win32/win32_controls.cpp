/*
 * Turns model controls into native child windows and keeps the two in step. CreateControlWindow
 * picks class and style, ties a ControlWindow to the window, subclasses some kinds and sets the
 * font; the window starts empty and with no size, so SyncControlAll has to follow. After that
 * SyncControl carries single model changes to the window, while ControlCommand, ControlScroll and
 * the window procedures carry the user's input back to the model. Flags in ControlWindow keep the
 * two directions from echoing each other.
 */
#include <algorithm>

#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_windows.h"

namespace orv::win32 {

using ui::ControlKind;
using ui::Prop;

namespace {

constexpr wchar_t kPictureClass[] = L"OrvanePicture";

// A drop-down list's window includes its list: room for a dozen items.
constexpr int kDropDownExtra = 200;

// The reported length may exceed the real one, so it only sizes the buffer, and the count actually
// copied sets the result. For "abc" the buffer holds 4 characters, the terminator included, and is
// cut back to 3.
std::wstring TextOf(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(std::max(n, 0)) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

// A scroll bar's model range may run backwards (max below min); the native
// control only counts up, so it shows the distance from min.
int ScrollDirection(const ui::ScrollBar& s) { return s.Max() >= s.Min() ? 1 : -1; }
// With Min 100, Max 0 and Value 30 this gives (30 - 100) * -1 = 70. ControlScroll does the
// reverse.
int NativeScrollPos(const ui::ScrollBar& s) { return (s.Value() - s.Min()) * ScrollDirection(s); }

// What CreateWindowExW needs for one control. A null className means that the control has no
// native window, as for a timer.
struct Creation {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Covers only what follows from the kind and its fixed options; CreateControlWindow adds
// visibility and the disabled state and may take WS_TABSTOP away again. firstOfGroup matters for
// option buttons alone.
Creation CreationOf(const ui::Control& c, bool firstOfGroup) {
    constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
    switch (c.Kind()) {
        case ControlKind::Button: {
            const auto& b = static_cast<const ui::Button&>(c);
            return {L"BUTTON", kChild | WS_TABSTOP | static_cast<DWORD>(b.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
        }
        case ControlKind::CheckBox: return {L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::OptionButton:
            // WS_GROUP marks where a native group begins: the automatic radio buttons clear each
            // other within it and the arrow keys stay inside it. One tab stop per group lets Tab
            // enter the group once instead of visiting each button.
            return {L"BUTTON", kChild | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0};
        case ControlKind::TextBox: {
            const auto& t = static_cast<const ui::TextBox&>(c);
            DWORD style = kChild | WS_TABSTOP | (t.Locked() ? ES_READONLY : 0) | (t.alignRight ? ES_RIGHT : 0);
            // Without ES_WANTRETURN, Enter in a dialog would press the default button instead of
            // starting a new line.
            if (t.multiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
            // A multi-line edit control wraps its lines unless it scrolls sideways, so a box
            // without scroll bars wraps and one with them does not.
            if (!t.multiLine || t.scrollBars) style |= ES_AUTOHSCROLL;
            if (t.scrollBars) style |= WS_VSCROLL | WS_HSCROLL;
            return {L"EDIT", style, WS_EX_CLIENTEDGE};
        }
        case ControlKind::Label: {
            const auto& l = static_cast<const ui::Label&>(c);
            // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
            // SS_CENTERIMAGE adds vertical centring to the horizontal one.
            DWORD style = kChild | SS_NOPREFIX | (l.centered ? SS_CENTER | SS_CENTERIMAGE : SS_LEFT);
            // Windows sends STN_CLICKED only to the parent of a label with SS_NOTIFY. The handler
            // is tested here, at creation, so Click has to be assigned before the window is made.
            if (l.Click) style |= SS_NOTIFY;
            if (l.Border()) style |= WS_BORDER;
            if (l.focusable) style |= WS_TABSTOP;
            return {L"STATIC", style, 0};
        }
        case ControlKind::Frame: return {L"BUTTON", kChild | BS_GROUPBOX, 0};
        case ControlKind::ScrollBar: {
            const auto& s = static_cast<const ui::ScrollBar&>(c);
            const bool horizontal = s.GetOrientation() == ui::ScrollBar::Orientation::Horizontal;
            return {L"SCROLLBAR", kChild | WS_TABSTOP | static_cast<DWORD>(horizontal ? SBS_HORZ : SBS_VERT), 0};
        }
        case ControlKind::PictureBox: {
            const auto& p = static_cast<const ui::PictureBox&>(c);
            return {kPictureClass, kChild | WS_TABSTOP, static_cast<DWORD>(p.border ? WS_EX_CLIENTEDGE : 0)};
        }
        case ControlKind::ListBox:
            // LBS_NOTIFY brings the selection and double click codes that ControlCommand handles.
            // LBS_NOINTEGRALHEIGHT keeps the height the model asks for; otherwise the list would
            // shrink to whole rows.
            return {L"LISTBOX", kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
        case ControlKind::ComboBox: return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
        case ControlKind::Timer: break;
    }
    return {nullptr, 0, 0};
}

// lp holds the point in client pixels of the control, at its form's DPI.
void RaiseMouse(const ui::MouseHandler& handler, int button, int shift, const ui::Form& form, LPARAM lp) {
    if (!handler) return;
    // The casts to short keep the sign: during a capture the pointer may be left of or above the
    // control, and 0xFFFB must become -5, not 65531.
    const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    handler(button, shift, ui::FormTwipsX(form, x), ui::FormTwipsY(form, y));
}

// A move reports every held button as a mask, while a press or release passes just the button that
// changed.
int HeldButtons(WPARAM wp) {
    return ((wp & MK_LBUTTON) ? ui::kLeftButton : 0) | ((wp & MK_RBUTTON) ? ui::kRightButton : 0) |
           ((wp & MK_MBUTTON) ? ui::kMiddleButton : 0);
}

// The picture box: paints the model's picture 1:1 over its back colour and
// forwards the mouse (twips, its own client coordinates), keys and focus.
// Handlers may unload the form, so nothing of cw is used after one runs.
LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ControlWindow* cw = ControlWindowOf(hwnd);
    // Messages sent from inside CreateWindowExW arrive before CreateControlWindow has tied the
    // ControlWindow to the window.
    if (!cw) return DefWindowProcW(hwnd, msg, wp, lp);
    auto& p = static_cast<ui::PictureBox&>(*cw->control);
    Win32Toolkit& kit = *cw->kit;
    switch (msg) {
        // Claims the background as erased. WM_PAINT covers the whole client area itself, and
        // erasing first would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            if (p.stretch || p.Picture().HasAlpha()) {
                // The back colour shows through, so the box is composed whole.
                PaintImage(dc, p.Shown(client.right, client.bottom), 0, 0);
            } else {
                // Only the part the picture leaves free gets the back colour, so
                // a refresh does not flicker.
                const UniqueBrush back(CreateSolidBrush(ui::ResolveColor(kit, p.BackColor())));
                // The two strips do not overlap. A 120 x 80 picture in a 200 x 100 box leaves
                // right = (120, 0, 200, 100) and below = (0, 80, 120, 100). For a picture larger
                // than the box the minimum makes them empty.
                const RECT right{std::min<LONG>(p.Picture().Width(), client.right), 0, client.right, client.bottom};
                const RECT below{0, std::min<LONG>(p.Picture().Height(), client.bottom), right.left, client.bottom};
                FillRect(dc, &right, back.Get());
                FillRect(dc, &below, back.Get());
                PaintImage(dc, p.Picture(), 0, 0);
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_GETDLGCODE:
            // A picture that handles no keys leaves them to the dialog (Tab, Enter, Esc).
            if (!p.KeyDown && !p.KeyUp) return 0;
            // Makes the dialog handling pass Tab, Enter, Esc and the arrows on as key messages, so
            // that KeyDown and KeyUp see them.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            const int button = msg == WM_LBUTTONDOWN ? ui::kLeftButton : msg == WM_RBUTTONDOWN ? ui::kRightButton : ui::kMiddleButton;
            if (button == ui::kLeftButton) {
                // The press arms the click and the release of the same button raises it, so a
                // release without a press here gives no Click.
                cw->clickArmed = true;
                cw->afterDoubleClick = false;
            }
            if (GetFocus() != hwnd) SetFocus(hwnd);
            // With the capture, moves and the release arrive here even when the pointer has left
            // the box during a drag.
            SetCapture(hwnd);
            RaiseMouse(p.MouseDown, button, ShiftState(), p.Owner(), lp);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // The second press of a double click: DblClick instead of a second
            // MouseDown, and no Click after its release.
            cw->clickArmed = false;
            cw->afterDoubleClick = true;
            SetCapture(hwnd);
            if (p.DblClick) p.DblClick();
            return 0;
        // There is no double click event for these buttons, so the second press counts as an
        // ordinary MouseDown.
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            SetCapture(hwnd);
            RaiseMouse(p.MouseDown, msg == WM_RBUTTONDBLCLK ? ui::kRightButton : ui::kMiddleButton, ShiftState(), p.Owner(), lp);
            return 0;
        case WM_MOUSEMOVE: RaiseMouse(p.MouseMove, HeldButtons(wp), ShiftState(), p.Owner(), lp); return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const int button = msg == WM_LBUTTONUP ? ui::kLeftButton : msg == WM_RBUTTONUP ? ui::kRightButton : ui::kMiddleButton;
            const bool click = button == ui::kLeftButton && cw->clickArmed;
            if (button == ui::kLeftButton) cw->clickArmed = false;
            // On a release wp lists the buttons still held. The capture stays until the last one
            // is up, so letting go of the right button does not end a drag with the left.
            if (!(wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == hwnd) ReleaseCapture();
            // Copied before MouseUp runs, because that handler may unload the form and p with it.
            // The IsWindow test below then drops the click if the window is gone.
            const ui::Handler clickHandler = click ? p.Click : ui::Handler();
            RaiseMouse(p.MouseUp, button, ShiftState(), p.Owner(), lp);
            if (clickHandler && IsWindow(hwnd)) clickHandler();
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (p.KeyDown) p.KeyDown(static_cast<int>(wp), ShiftState());
            // Alt+F4 still closes the window.
            if (msg == WM_SYSKEYDOWN && wp == VK_F4) return DefWindowProcW(hwnd, msg, wp, lp);
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (p.KeyUp) p.KeyUp(static_cast<int>(wp), ShiftState());
            // DefWindowProcW is left out on purpose: on the release of a lone Alt or F10 it would
            // enter the window's menu.
            return 0;
        case WM_SETFOCUS:
            if (p.GotFocus) p.GotFocus();
            return 0;
        case WM_KILLFOCUS:
            if (p.LostFocus) p.LostFocus();
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A key capture field takes the keys a dialog would use itself, but leaves
// Tab to move on, so the keyboard can still leave it.
LRESULT CaptureKeyMessage(HWND hwnd, ControlWindow& cw, UINT msg, WPARAM wp, LPARAM lp) {
    auto& t = static_cast<ui::TextBox&>(*cw.control);
    const WNDPROC base = cw.baseProc;
    switch (msg) {
        case WM_GETDLGCODE: {
            // lp points to the message the dialog is about to handle, or is null for a general
            // query. Tab is answered differently from the other keys.
            const auto* m = reinterpret_cast<const MSG*>(lp);
            const LRESULT own = CallWindowProcW(base, hwnd, msg, wp, lp);
            // The bit has to be removed, not just left unset, since a multi-line edit control asks
            // for all keys on its own and would hold Tab back.
            if (m && m->message == WM_KEYDOWN && m->wParam == VK_TAB) return own & ~DLGC_WANTALLKEYS;
            return own | DLGC_WANTALLKEYS;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (wp == VK_TAB && msg == WM_KEYDOWN) break;
            // Alt+F4 still closes the dialog.
            if (msg == WM_SYSKEYDOWN && wp == VK_F4) break;
            if (t.KeyDown) t.KeyDown(static_cast<int>(wp), ShiftState());
            // The edit control never sees the key, so arrows or Delete neither move the caret nor
            // change the text; KeyDown decides what the field shows.
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // The releases pass on like the presses of Tab and Alt+F4 above.
            if (wp == VK_F4 || wp == VK_TAB) break;
            return 0;
        // Characters are posted separately from the key press, so swallowing WM_KEYDOWN alone
        // would still let them type. The clipboard messages that change text are stopped too,
        // while WM_COPY still reaches the edit control.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            return 0;
        default: break;
    }
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

// A focusable label shows its focus with a dotted frame and takes Space as a click.
LRESULT CALLBACK LabelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ControlWindow* cw = ControlWindowOf(hwnd);
    if (!cw) return DefWindowProcW(hwnd, msg, wp, lp);
    const WNDPROC base = cw->baseProc;
    switch (msg) {
        case WM_KEYDOWN:
            if (wp == VK_SPACE) {
                // The same call as for a mouse click in ControlCommand. It may unload the form, so
                // the procedure returns at once without using cw again.
                static_cast<ui::Label&>(*cw->control).Press();
                return 0;
            }
            break;
        // Repaints with erasing, so the frame appears or vanishes with the focus; the message
        // still goes on to the label's own procedure.
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); break;
        case WM_PAINT: {
            // The label must draw first, as its painting would cover the frame. By then its paint
            // cycle is over, which is why the frame needs a device context of its own.
            const LRESULT r = CallWindowProcW(base, hwnd, msg, wp, lp);
            if (GetFocus() == hwnd) {
                RECT client;
                GetClientRect(hwnd, &client);
                InflateRect(&client, -2, -2);
                const WindowDc dc(hwnd);
                if (dc) DrawFocusRect(dc.Get(), &client);
            }
            return r;
        }
        default: break;
    }
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

// The font a list asks for, at the dots per inch of its form's monitor.
UniqueFont CreateListFont(const ui::ListBox& list) {
    // A negative height asks for the size of the characters without the internal leading. 9 points
    // give MulDiv(9, 96, 72) = 12 pixels at 96 DPI and 18 at 144 DPI. A change of DPI therefore
    // needs a new font.
    const int dpi = list.Owner().Dpi().h;
    const std::wstring face = Widen(list.fontName);
    return UniqueFont(CreateFontW(-MulDiv(list.fontPoints, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str()));
}

// Text boxes are subclassed for their KeyDown.
LRESULT CALLBACK TextBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ControlWindow* cw = ControlWindowOf(hwnd);
    if (!cw) return DefWindowProcW(hwnd, msg, wp, lp);
    // Read before any handler runs: KeyDown may unload the form, and cw may not be used after
    // that.
    const WNDPROC base = cw->baseProc;
    auto& t = static_cast<ui::TextBox&>(*cw->control);
    if (t.capturesKeys) return CaptureKeyMessage(hwnd, *cw, msg, wp, lp);
    if (msg == WM_KEYDOWN) {
        if (t.KeyDown) t.KeyDown(static_cast<int>(wp), ShiftState());
        // KeyDown comes before the edit control acts on the key. If the handler destroyed the
        // window, there is nothing left to pass the key to.
        if (!IsWindow(hwnd)) return 0;
    }
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

// A frame lies below the controls it surrounds (the last in the z-order) and
// paints its own face: its parent clips children, so nobody else would, and
// the controls of a page hidden over it would stay on the screen.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ControlWindow* cw = ControlWindowOf(hwnd);
    if (!cw) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_ERASEBKGND || msg == WM_PAINT) {
        RECT client;
        GetClientRect(hwnd, &client);
        // WM_ERASEBKGND brings its device context in wp. For WM_PAINT one is taken with GetDC,
        // because BeginPaint would validate the area and leave the base procedure nothing to
        // paint. That procedure then draws border and caption over the fresh face.
        const HDC dc = msg == WM_ERASEBKGND ? reinterpret_cast<HDC>(wp) : GetDC(hwnd);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (msg == WM_ERASEBKGND) return 1;
        ReleaseDC(hwnd, dc);
    }
    return CallWindowProcW(cw->baseProc, hwnd, msg, wp, lp);
}

// Rebuilds the native list from the model. The reset also drops the selection, so SyncSelection
// has to follow, as it does for Prop::Items. List and combo box share the model type but need
// different messages.
void FillList(ControlWindow& cw) {
    const auto& list = static_cast<const ui::ListBox&>(*cw.control);
    const bool combo = list.Kind() == ControlKind::ComboBox;
    SendMessageW(cw.hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < list.Count(); ++i) {
        const std::wstring item = Widen(list.Item(i));
        SendMessageW(cw.hwnd, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

// An index of -1 passes through the cast and clears the selection, as both messages define it.
// Neither message sends a selection change back, so the model gets no echo.
void SyncSelection(ControlWindow& cw) {
    const auto& list = static_cast<const ui::ListBox&>(*cw.control);
    const bool combo = list.Kind() == ControlKind::ComboBox;
    SendMessageW(cw.hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
}

// For Min 100, Max 0 and Value 30 the bar runs from 0 to 100 and stands at 70. The page stays 0
// because a page size would keep the thumb from reaching nMax.
void SyncScrollBar(ControlWindow& cw) {
    const auto& s = static_cast<const ui::ScrollBar&>(*cw.control);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    si.nMin = 0;
    si.nMax = std::abs(s.Max() - s.Min());
    si.nPage = 0;
    si.nPos = NativeScrollPos(s);
    SetScrollInfo(cw.hwnd, SB_CTL, &si, TRUE);
}

void SetOwnText(ControlWindow& cw, const std::string& text) {
    const std::wstring w = Widen(text);
    // The user's own typing comes back here through the model: setting the
    // same text again would put the caret back at the start.
    if (TextOf(cw.hwnd) == w) return;
    // An edit control can send EN_CHANGE from inside SetWindowTextW. The flag makes ControlCommand
    // ignore it; otherwise the text would be written back to the model as if typed.
    cw.settingText = true;
    SetWindowTextW(cw.hwnd, w.c_str());
    cw.settingText = false;
}

// The form's font, or a list's own, at the DPI of the form's monitor.
void SetControlFont(Win32Toolkit& kit, const FormWindow& fw, ControlWindow& cw, BOOL redraw) {
    const ui::Control& control = *cw.control;
    HFONT font = kit.ControlFont(fw);
    // The old font lives until this function returns. The window goes on using it until WM_SETFONT
    // has replaced it, so it must not be deleted earlier.
    UniqueFont old = std::move(cw.ownFont);
    // A list without a font name uses the form's font, and so does one whose own font could not be
    // created, since font is replaced only on success.
    if ((control.Kind() == ControlKind::ListBox || control.Kind() == ControlKind::ComboBox) &&
        !static_cast<const ui::ListBox&>(control).fontName.empty())
        if ((cw.ownFont = CreateListFont(static_cast<const ui::ListBox&>(control)))) font = cw.ownFont.Get();
    SendMessageW(cw.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

void SyncGeometry(Win32Toolkit& kit, ControlWindow& cw) {
    const ui::Control& c = *cw.control;
    (void)kit;
    // Client twips of the form, at the DPI of the monitor it is on.
    const ui::Form& f = c.Owner();
    // The height of a combo box counts the open list too: 24 pixels become 224. The closed field
    // takes its height from its font.
    int height = ui::FormPixelsY(f, c.Height());
    if (c.Kind() == ControlKind::ComboBox) height += kDropDownExtra;
    // The z-order stays untouched, so a frame remains below the controls it surrounds when it is
    // moved.
    SetWindowPos(cw.hwnd, nullptr, ui::FormPixelsX(f, c.Left()), ui::FormPixelsY(f, c.Top()), ui::FormPixelsX(f, c.Width()),
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// GetKeyState answers for the moment of the message being handled, not for the moment of the call,
// so the state fits the event even if it is handled late. A negative result means that the key is
// down.
int ShiftState() {
    return (GetKeyState(VK_SHIFT) < 0 ? ui::kShiftBit : 0) | (GetKeyState(VK_CONTROL) < 0 ? ui::kCtrlBit : 0) |
           (GetKeyState(VK_MENU) < 0 ? ui::kAltBit : 0);
}

// Has to run before the first picture box is created, or CreateWindowExW fails for it. The
// instance must be the module that CreateControlWindow names, the program itself.
void RegisterPictureClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style Windows sends two plain presses and no double click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PictureProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kPictureClass;
    RegisterClassExW(&wc);
}

// Returns null for a kind without a window and when Windows cannot create one. The caller owns the
// result and must keep it as long as the window lives, since the window holds its bare address.
std::unique_ptr<ControlWindow> CreateControlWindow(Win32Toolkit& kit, FormWindow& fw, ui::Control& control, int id) {
    bool firstOfGroup = false;
    if (control.Kind() == ControlKind::OptionButton) {
        // The first option button of each group starts a native group.
        firstOfGroup = true;
        const auto& option = static_cast<const ui::OptionButton&>(control);
        // Looks only at the controls before this one. With groups 1, 1, 2 in that order, the first
        // and third buttons start a group and the second does not. Creation has to follow the same
        // order, because a native group runs on until the next WS_GROUP.
        for (ui::Control* other : fw.form->Controls()) {
            if (other == &control) break;
            if (other->Kind() == ControlKind::OptionButton && static_cast<ui::OptionButton*>(other)->Group() == option.Group())
                firstOfGroup = false;
        }
    }
    const Creation how = CreationOf(control, firstOfGroup);
    if (!how.className) return nullptr;
    // Set at creation, so a hidden or disabled control needs no later call; SyncControlAll does
    // not send these two.
    DWORD style = how.style | (control.Visible() ? WS_VISIBLE : 0) | (control.Enabled() ? 0 : WS_DISABLED);
    if (!control.tabStop) style &= ~static_cast<DWORD>(WS_TABSTOP);
    const HWND hwnd = CreateWindowExW(how.exStyle, how.className, L"", style, 0, 0, 0, 0, fw.hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    auto cw = std::make_unique<ControlWindow>(&kit, &control, hwnd);
    // Done before the subclassing below: those procedures need the ControlWindow to find the base
    // procedure, and without it they fall back to DefWindowProcW.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cw.get()));
    if (control.Kind() == ControlKind::TextBox)
        cw->baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextBoxProc)));
    // Other labels keep the native procedure, as they have neither a focus frame nor a key to
    // handle.
    if (control.Kind() == ControlKind::Label && static_cast<const ui::Label&>(control).focusable)
        cw->baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelProc)));
    if (control.Kind() == ControlKind::Frame) {
        cw->baseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc)));
    }
    SetControlFont(kit, fw, *cw, FALSE);
    return cw;
}

// The form must already report its new DPI, as both steps compute from it. Sizes come from the
// model's twips each time, not from the old pixels, so repeated changes add up no rounding errors.
void ControlDpiChanged(Win32Toolkit& kit, FormWindow& fw, ControlWindow& cw) {
    SetControlFont(kit, fw, cw, TRUE);
    SyncGeometry(kit, cw);
}

// Brings a new window up to date: place, then text or items, then value. Items bring the selection
// along.
void SyncControlAll(Win32Toolkit& kit, ControlWindow& cw) {
    SyncGeometry(kit, cw);
    switch (cw.control->Kind()) {
        case ControlKind::Button:
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Frame: SyncControl(kit, cw, Prop::Caption); break;
        case ControlKind::TextBox: SyncControl(kit, cw, Prop::Text); break;
        case ControlKind::ListBox:
        case ControlKind::ComboBox: SyncControl(kit, cw, Prop::Items); break;
        default: break;
    }
    // Has no effect on kinds without a check mark or scroll position, so it needs no test here.
    SyncControl(kit, cw, Prop::Value);
}

void SyncControl(Win32Toolkit& kit, ControlWindow& cw, Prop prop) {
    ui::Control& c = *cw.control;
    const HWND hwnd = cw.hwnd;
    switch (prop) {
        case Prop::Geometry: SyncGeometry(kit, cw); break;
        // SW_SHOWNA shows the control without activating it.
        case Prop::Visible: ShowWindow(hwnd, c.Visible() ? SW_SHOWNA : SW_HIDE); break;
        case Prop::Enabled: EnableWindow(hwnd, c.Enabled()); break;
        case Prop::Focus: SetFocus(hwnd); break;
        case Prop::Caption:
            switch (c.Kind()) {
                case ControlKind::Button: SetOwnText(cw, static_cast<ui::Button&>(c).Caption()); break;
                case ControlKind::Label: SetOwnText(cw, static_cast<ui::Label&>(c).Caption()); break;
                case ControlKind::CheckBox: SetOwnText(cw, static_cast<ui::CheckBox&>(c).Caption()); break;
                case ControlKind::OptionButton: SetOwnText(cw, static_cast<ui::OptionButton&>(c).Caption()); break;
                case ControlKind::Frame: SetOwnText(cw, static_cast<ui::Frame&>(c).Caption()); break;
                default: break;
            }
            break;
        case Prop::Text:
            if (c.Kind() == ControlKind::TextBox) SetOwnText(cw, static_cast<ui::TextBox&>(c).Text());
            break;
        case Prop::Value:
        case Prop::Range:
            if (c.Kind() == ControlKind::CheckBox) {
                const int v = static_cast<ui::CheckBox&>(c).Value();
                // The model counts 0 as unchecked, 1 as checked and 2 as the third, greyed state.
                // BM_SETCHECK sends no BN_CLICKED, so the model is not called back.
                SendMessageW(hwnd, BM_SETCHECK, v == 1 ? BST_CHECKED : v == 2 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
            } else if (c.Kind() == ControlKind::OptionButton) {
                SendMessageW(hwnd, BM_SETCHECK, static_cast<ui::OptionButton&>(c).Value() ? BST_CHECKED : BST_UNCHECKED, 0);
            } else if (c.Kind() == ControlKind::ScrollBar) {
                SyncScrollBar(cw);
            }
            break;
        case Prop::Items:
            FillList(cw);
            SyncSelection(cw);
            break;
        case Prop::Selection: SyncSelection(cw); break;
        case Prop::Locked:
            if (c.Kind() == ControlKind::TextBox) SendMessageW(hwnd, EM_SETREADONLY, static_cast<ui::TextBox&>(c).Locked(), 0);
            break;
        case Prop::BackColor: InvalidateRect(hwnd, nullptr, FALSE); break;
        case Prop::Style:
            if (c.Kind() == ControlKind::Label) {
                LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
                style = static_cast<ui::Label&>(c).Border() ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
                SetWindowLongPtrW(hwnd, GWL_STYLE, style);
                // Windows keeps the frame it has computed until told otherwise; SWP_FRAMECHANGED
                // makes the new border take effect. The other flags leave place, size and order
                // alone.
                SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            break;
        case Prop::Picture:
            // Refresh shows the picture now, not at the next idle moment.
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            break;
        default: break;
    }
}

// Takes the notification code a control sends its parent. The model calls may run handlers that
// unload the form, so each case ends with its call and cw is not used afterwards.
void ControlCommand(ControlWindow& cw, int code) {
    ui::Control& c = *cw.control;
    switch (c.Kind()) {
        case ControlKind::Button:
            if (code == BN_CLICKED) static_cast<ui::Button&>(c).Press();
            break;
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) static_cast<ui::CheckBox&>(c).UserClick();
            break;
        case ControlKind::Label:
            if (code == STN_CLICKED) static_cast<ui::Label&>(c).Press();
            break;
        case ControlKind::OptionButton:
            if (code == BN_CLICKED) static_cast<ui::OptionButton&>(c).UserClick();
            break;
        case ControlKind::TextBox:
            // Typing goes into the model, which may send the same text back through SetOwnText;
            // there the comparison stops it.
            if (code == EN_CHANGE && !cw.settingText) static_cast<ui::TextBox&>(c).SetText(Narrow(TextOf(cw.hwnd)));
            break;
        case ControlKind::ListBox: {
            auto& list = static_cast<ui::ListBox&>(c);
            if (code == LBN_SELCHANGE) list.SetListIndex(static_cast<int>(SendMessageW(cw.hwnd, LB_GETCURSEL, 0, 0)));
            else if (code == LBN_DBLCLK && list.DblClick) list.DblClick();
            break;
        }
        case ControlKind::ComboBox:
            if (code == CBN_SELCHANGE)
                static_cast<ui::ListBox&>(c).SetListIndex(static_cast<int>(SendMessageW(cw.hwnd, CB_GETCURSEL, 0, 0)));
            break;
        default: break;
    }
}

// Works in model values, so a bar whose Max lies below Min needs no case of its own: dir turns
// each step. With Min 100, Max 0 and a small change of 5, a line up takes 30 to 35, towards Min.
void ControlScroll(ControlWindow& cw, int code) {
    auto& s = static_cast<ui::ScrollBar&>(*cw.control);
    const int dir = ScrollDirection(s);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // The scroll message itself carries only 16 bits of position, and 70000 would arrive as 4464.
    // The position is therefore read from the bar.
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(cw.hwnd, SB_CTL, &si);
    // Undoes NativeScrollPos: with Min 100 and Max 0, a native 70 gives 100 - 70 = 30.
    const int tracked = s.Min() + dir * si.nTrackPos;
    switch (code) {
        case SB_LINEUP: s.SetValue(s.Value() - dir * s.smallChange); break;
        case SB_LINEDOWN: s.SetValue(s.Value() + dir * s.smallChange); break;
        case SB_PAGEUP: s.SetValue(s.Value() - dir * s.largeChange); break;
        case SB_PAGEDOWN: s.SetValue(s.Value() + dir * s.largeChange); break;
        case SB_TOP: s.SetValue(s.Min()); break;
        case SB_BOTTOM: s.SetValue(s.Max()); break;
        case SB_THUMBTRACK:
            cw.tracking = true;
            s.UserScroll(tracked);
            break;
        case SB_THUMBPOSITION: {
            // The release: Change, even when the drag already reached the value.
            const bool wasTracking = cw.tracking;
            // Cleared before SetValue or Change, whose handlers may unload the form and take cw
            // with it.
            cw.tracking = false;
            if (tracked != s.Value()) s.SetValue(tracked);
            else if (wasTracking && s.Change) s.Change();
            break;
        }
        default: break;
    }
}

// Gives a label its colours while it is being painted: the text colours go into dc and the
// returned brush fills the background. Other kinds get null.
HBRUSH ControlColor(ControlWindow& cw, HDC dc) {
    if (cw.control->Kind() != ControlKind::Label) return nullptr;
    const auto& label = static_cast<ui::Label&>(*cw.control);
    Win32Toolkit& kit = *cw.kit;
    SetTextColor(dc, ui::ResolveColor(kit, label.foreColor));
    const COLORREF back = ui::ResolveColor(kit, label.BackColor());
    SetBkColor(dc, back);
    // A system brush belongs to Windows and must not be deleted, so it is returned directly and
    // never stored in backBrush.
    if (label.BackColor() == ui::kButtonFaceColor) return GetSysColorBrush(COLOR_BTNFACE);
    // The brush is kept between paints and made anew only when the colour changes. It stays the
    // property of the ControlWindow, so the caller must not delete it.
    if (!cw.backBrush || cw.backBrushColor != back) {
        cw.backBrush.Reset(CreateSolidBrush(back));
        cw.backBrushColor = back;
    }
    return cw.backBrush.Get();
}

}  // namespace orv::win32
