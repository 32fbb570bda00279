#include "platform/win32/win32_toolkit.h"

#include <optional>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/picture_decode.h"
#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_menu.h"
#include "platform/win32/win32_windows.h"

namespace orv::win32 {

using ui::ControlKind;
using ui::Form;
using ui::Prop;

namespace {

constexpr wchar_t kInstanceMutex[] = L"Local\\Orvane.SingleInstance";
constexpr int kFirstControlId = 100;
// One PumpMessages handles what is queued, not a stream that never ends.
constexpr int kPumpLimit = 1000;
// The notification-area icon reports the mouse with this message.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;

// The wheel comes to the window with the keyboard (or, on newer systems, the
// one under the pointer) and a child passes it up to the form: the picture
// box under the pointer takes it. lp holds the pointer in screen pixels.
bool RaiseMouseWheel(Form& form, WPARAM wp, LPARAM lp) {
    const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    for (ui::Control* c : form.Controls()) {
        if (c->Kind() != ControlKind::PictureBox || !c->Visible() || c->hWnd() == 0) continue;
        auto& p = static_cast<ui::PictureBox&>(*c);
        RECT r;
        if (!p.MouseWheel || !GetWindowRect(ToHwnd(c->hWnd()), &r) || !PtInRect(&r, at)) continue;
        p.MouseWheel(GET_WHEEL_DELTA_WPARAM(wp), ShiftState());
        return true;
    }
    return false;
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    FormWindow* fw = FormWindowOf(hwnd);
    if (!fw) return DefWindowProcW(hwnd, msg, wp, lp);
    return fw->kit->FormMessage(*fw, msg, wp, lp);
}

// The style bits of the window system are those of user32.
static_assert(ws::kStyleBorder == WS_BORDER && ws::kStyleDlgFrame == WS_DLGFRAME && ws::kStyleThickFrame == WS_THICKFRAME &&
              ws::kStyleCaption == WS_CAPTION && ws::kStylePopup == WS_POPUP && ws::kStyleSysMenu == WS_SYSMENU &&
              ws::kStyleMinimizeBox == WS_MINIMIZEBOX && ws::kStyleMaximizeBox == WS_MAXIMIZEBOX &&
              ws::kStyleClipChildren == WS_CLIPCHILDREN && ws::kExStyleDlgModalFrame == WS_EX_DLGMODALFRAME &&
              ws::kExStyleToolWindow == WS_EX_TOOLWINDOW && ws::kExStyleAppWindow == WS_EX_APPWINDOW);

// The sizing hit code of a point (screen pixels) on a window's border: within
// a caption button's size of a corner the corner sizes both ways.
LRESULT SizingEdgeAt(HWND hwnd, int x, int y) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return HTBORDER;
    const int cx = GetSystemMetrics(SM_CXSIZE), cy = GetSystemMetrics(SM_CYSIZE);
    const bool left = x < r.left + cx, right = x >= r.right - cx;
    const bool top = y < r.top + cy, bottom = y >= r.bottom - cy;
    const bool onLeft = x < (r.left + r.right) / 2;
    const bool onTop = y < (r.top + r.bottom) / 2;
    // Which edge the point lies on: the nearer one.
    const int toSide = std::min(x - r.left, r.right - 1 - x), toEnd = std::min(y - r.top, r.bottom - 1 - y);
    if (toSide <= toEnd) {
        if (top) return onLeft ? HTTOPLEFT : HTTOPRIGHT;
        if (bottom) return onLeft ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return onLeft ? HTLEFT : HTRIGHT;
    }
    if (left) return onTop ? HTTOPLEFT : HTBOTTOMLEFT;
    if (right) return onTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
    return onTop ? HTTOP : HTBOTTOM;
}

// The message font of the system: Japanese captions need a font that has
// them. Empty when the system gives none (the stock font stands in). The
// system gives it for its own DPI; a form on a monitor of another DPI gets
// it scaled to that one.
UniqueFont CreateMessageFont(int dpi = 0, int systemDpi = 0) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return UniqueFont();
    if (dpi > 0 && systemDpi > 0 && dpi != systemDpi)
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi);
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

// The DPI of the monitor a window is on (GetDpiForWindow, Windows 10 on,
// looked up at run time); the system's where the system cannot say.
Size WindowDpi(HWND hwnd, Size systemDpi) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto get = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
    const UINT dpi = get ? get(hwnd) : 0;
    return dpi > 0 ? Size{static_cast<int32_t>(dpi), static_cast<int32_t>(dpi)} : systemDpi;
}

// A window rectangle (screen pixels) that can be a form's place: a size
// neither empty nor beyond the system's coordinate range, and on a monitor.
bool IsPlausiblePlace(const RECT& r) {
    const auto inRange = [](LONG v) { return v >= kCoordinateMin && v <= kCoordinateMax; };
    if (!inRange(r.left) || !inRange(r.top) || !inRange(r.right) || !inRange(r.bottom)) return false;
    if (r.right <= r.left || r.bottom <= r.top) return false;
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}


}  // namespace

void EnableDpiAwareness() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    auto set = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set) set(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
}

Win32Toolkit::Win32Toolkit(Win32WindowSystem& ws, Win32FileSystem& files)
    : ws_(ws), files_(files), instance_(GetModuleHandleW(nullptr)) {
    font_ = CreateMessageFont();
    const Size dpi = ws_.GetScreenDpi();
    twipsPerPixelX_ = 1440.0 / dpi.w;
    twipsPerPixelY_ = 1440.0 / dpi.h;
    RegisterPictureClass(instance_);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

Win32Toolkit::~Win32Toolkit() {
    if (owner_) DestroyWindow(owner_);
}

HWND Win32Toolkit::OwnerWindow() {
    if (owner_) return owner_;
    static constexpr wchar_t kOwnerClass[] = L"Orvane_Owner";
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance_;
    wc.lpszClassName = kOwnerClass;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    // Never shown: it only gives the forms an owner.
    owner_ = CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_,
                             nullptr);
    return owner_;
}

HFONT Win32Toolkit::ControlFont() const {
    return font_ ? font_.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT Win32Toolkit::ControlFont(const FormWindow& fw) const { return fw.font ? fw.font.Get() : ControlFont(); }

UniqueFont Win32Toolkit::FontForDpi(Size dpi) {
    const Size system = SystemDpi();
    return dpi.h == system.h ? UniqueFont() : CreateMessageFont(dpi.h, system.h);
}

int32_t Win32Toolkit::ToPixelsX(int32_t twips) const { return static_cast<int32_t>(std::lround(twips / twipsPerPixelX_)); }
int32_t Win32Toolkit::ToPixelsY(int32_t twips) const { return static_cast<int32_t>(std::lround(twips / twipsPerPixelY_)); }
int32_t Win32Toolkit::ToTwipsX(int32_t pixels) const { return static_cast<int32_t>(std::lround(pixels * twipsPerPixelX_)); }
int32_t Win32Toolkit::ToTwipsY(int32_t pixels) const { return static_cast<int32_t>(std::lround(pixels * twipsPerPixelY_)); }

void Win32Toolkit::RegisterFormClass(const std::wstring& className) {
    if (classes_.count(className)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = className.c_str();
    if (RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) classes_.insert(className);
}

void Win32Toolkit::CreateForm(Form& form) {
    const std::wstring className = Widen(ui::FormClassName(form));
    RegisterFormClass(className);
    const ui::FormShape shape = ui::ShapeOf(form);
    const std::wstring caption = Widen(form.Caption());
    const HWND hwnd = CreateWindowExW(shape.exStyle, className.c_str(), caption.c_str(), shape.style, ToPixelsX(form.Left()),
                                      ToPixelsY(form.Top()), ui::FormPixelsX(form, form.Width()),
                                      ui::FormPixelsY(form, form.Height()), shape.owned ? OwnerWindow() : nullptr,
                                      nullptr, instance_, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "orvane: cannot create the window of %s (error %lu)\n", form.Name().c_str(), GetLastError());
        return;
    }
    auto fw = std::make_shared<FormWindow>();
    fw->kit = this;
    fw->form = &form;
    fw->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fw.get()));
    form.BackendAttach(ToHandle(hwnd), fw);
    forms_[hwnd] = fw.get();
    // Made on the monitor of its place: sized and lettered for that
    // monitor's DPI before the controls exist. No event: the form lays
    // itself out as it loads.
    if (const Size dpi = WindowDpi(hwnd, SystemDpi()); dpi != form.Dpi()) {
        form.BackendSetDpi(dpi);
        SetWindowPos(hwnd, nullptr, 0, 0, ui::FormPixelsX(form, form.Width()), ui::FormPixelsY(form, form.Height()),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    fw->font = FontForDpi(form.Dpi());

    int id = kFirstControlId;
    for (ui::Control* c : form.Controls()) {
        ++id;
        if (c->Kind() == ControlKind::Timer) {
            c->BackendAttach(0);
            continue;
        }
        std::unique_ptr<ControlWindow> cw = CreateControlWindow(*this, *fw, *c, id);
        if (!cw) {
            std::fprintf(stderr, "orvane: cannot create control %s (error %lu)\n", c->Name().c_str(), GetLastError());
            c->BackendAttach(0);
            continue;
        }
        c->BackendAttach(ToHandle(cw->hwnd), cw.get());
        fw->controlsByHandle[cw->hwnd] = cw.get();
        fw->controls.push_back(std::move(cw));
        SyncControlAll(*this, *fw->controls.back());
    }
    // Frames go below every control, so the controls they surround draw over them.
    for (const auto& cw : fw->controls)
        if (cw->control->Kind() == ControlKind::Frame)
            SetWindowPos(cw->hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (ui::Control* c : form.Controls())
        if (c->Kind() == ControlKind::Timer) SyncTimer(*fw, static_cast<ui::Timer&>(*c));
    if (!form.Icon().Empty()) UpdateForm(form, Prop::Icon);
    ReportGeometry(*fw);
    SyncFormVisible(*fw);
}

void Win32Toolkit::DestroyForm(Form& form) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return;
    const HWND hwnd = fw->hwnd;
    ReturnFromModal(*fw);
    // An icon left behind would stay in the tray until the pointer passes it.
    if (trayTips_.count(hwnd)) {
        TrayCall(NIM_DELETE, *fw);
        trayTips_.erase(hwnd);
    }
    for (auto& [id, timer] : fw->timers) KillTimer(hwnd, id);
    fw->timers.clear();
    // The window procedures must not reach the models while the windows go.
    // Only the native side is touched: the control models may be gone.
    for (const auto& cw : fw->controls) SetWindowLongPtrW(cw->hwnd, GWLP_USERDATA, 0);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    forms_.erase(hwnd);
    fw->controlsByHandle.clear();
    // The children go with their parent window.
    DestroyWindow(hwnd);
    fw->icon.Reset();
    fw->controls.clear();
    // The owner goes with the last window it owns.
    if (owner_ && std::none_of(forms_.begin(), forms_.end(),
                               [this](const auto& f) { return GetWindow(f.first, GW_OWNER) == owner_; })) {
        DestroyWindow(owner_);
        owner_ = nullptr;
    }
}

void Win32Toolkit::SyncFormGeometry(FormWindow& fw) {
    const Form& form = *fw.form;
    if (IsIconic(fw.hwnd) || IsZoomed(fw.hwnd)) return;
    SetWindowPos(fw.hwnd, nullptr, ToPixelsX(form.Left()), ToPixelsY(form.Top()), ui::FormPixelsX(form, form.Width()),
                 ui::FormPixelsY(form, form.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::SyncFormVisible(FormWindow& fw) {
    const Form& form = *fw.form;
    const bool shown = IsWindowVisible(fw.hwnd);
    fw.updating = true;
    if (!form.Visible()) {
        if (shown && (!fw.modalDisabled.empty() || fw.modalFocus)) ReturnFromModal(fw);
        if (shown) ShowWindow(fw.hwnd, SW_HIDE);
    } else if (!shown) {
        switch (form.GetWindowState()) {
            case ui::WindowState::Minimized: ShowWindow(fw.hwnd, SW_SHOWMINIMIZED); break;
            case ui::WindowState::Maximized: ShowWindow(fw.hwnd, SW_SHOWMAXIMIZED); break;
            case ui::WindowState::Normal:
                ShowWindow(fw.hwnd, form.showNoActivate || !form.ActivatesOnShow() ? SW_SHOWNA : SW_SHOW);
                break;
        }
    }
    fw.updating = false;
}

// The window as the system placed it, back into the model (twips).
void Win32Toolkit::ReportGeometry(FormWindow& fw) {
    Form& form = *fw.form;
    RECT client;
    if (GetClientRect(fw.hwnd, &client))
        form.BackendClientSize(ui::FormTwipsX(form, client.right - client.left), ui::FormTwipsY(form, client.bottom - client.top));
    // A minimised window sits far off-screen; its normal place is what counts.
    RECT r;
    if (IsIconic(fw.hwnd) || !GetWindowRect(fw.hwnd, &r)) return;
    form.BackendMoved(ToTwipsX(r.left), ToTwipsY(r.top), ui::FormTwipsX(form, r.right - r.left),
                      ui::FormTwipsY(form, r.bottom - r.top));
}

void Win32Toolkit::SyncTimer(FormWindow& fw, ui::Timer& timer) {
    const auto id = reinterpret_cast<UINT_PTR>(&timer);
    if (timer.TimerEnabled() && timer.Interval() > 0) {
        if (SetTimer(fw.hwnd, id, timer.Interval(), nullptr)) fw.timers[id] = &timer;
    } else if (fw.timers.erase(id)) {
        KillTimer(fw.hwnd, id);
    }
}

void Win32Toolkit::UpdateForm(Form& form, Prop prop) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return;
    switch (prop) {
        case Prop::Caption: SetWindowTextW(fw->hwnd, Widen(form.Caption()).c_str()); break;
        case Prop::Geometry: SyncFormGeometry(*fw); break;
        case Prop::Visible: SyncFormVisible(*fw); break;
        case Prop::Style:
            if (IsWindowVisible(fw->hwnd)) {
                const ui::WindowState s = form.GetWindowState();
                ShowWindow(fw->hwnd, s == ui::WindowState::Minimized   ? SW_MINIMIZE
                                     : s == ui::WindowState::Maximized ? SW_MAXIMIZE
                                                                       : SW_RESTORE);
            }
            break;
        case Prop::Icon: {
            UniqueIcon icon = ImageToIcon(form.Icon());
            SendMessageW(fw->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.Get()));
            SendMessageW(fw->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.Get()));
            // The window now shows the new icon, so the old one may go.
            fw->icon = std::move(icon);
            if (trayTips_.count(fw->hwnd)) TrayCall(NIM_MODIFY, *fw);
            break;
        }
        case Prop::ZOrder:
            SetWindowPos(fw->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        default: break;
    }
}

void Win32Toolkit::UpdateControl(ui::Control& control, Prop prop) {
    auto* fw = static_cast<FormWindow*>(control.Owner().BackendData());
    if (!fw) return;
    if (control.Kind() == ControlKind::Timer) {
        SyncTimer(*fw, static_cast<ui::Timer&>(control));
        return;
    }
    if (auto* cw = static_cast<ControlWindow*>(control.BackendData())) SyncControl(*this, *cw, prop);
}

LRESULT Win32Toolkit::FormMessage(FormWindow& fw, UINT msg, WPARAM wp, LPARAM lp) {
    // Handlers below may unload the form: after one has run, fw is not used.
    const HWND hwnd = fw.hwnd;
    Form& form = *fw.form;
    switch (msg) {
        case WM_COMMAND:
            if (ControlWindow* cw = fw.OwnControl(reinterpret_cast<HWND>(lp))) ControlCommand(*cw, HIWORD(wp));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (ControlWindow* cw = fw.OwnControl(reinterpret_cast<HWND>(lp));
                cw && cw->control->Kind() == ControlKind::ScrollBar)
                ControlScroll(*cw, LOWORD(wp));
            return 0;
        case WM_CTLCOLORSTATIC:
            if (ControlWindow* cw = fw.OwnControl(reinterpret_cast<HWND>(lp)))
                if (HBRUSH brush = ControlColor(*cw, reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_HOTKEY:
            form.BackendHotkey(static_cast<int>(wp));
            return 0;
        case WM_TIMER: {
            auto it = fw.timers.find(wp);
            if (it == fw.timers.end()) break;
            it->second->Fire();
            return 0;
        }
        case WM_NCHITTEST: {
            // A dialog frame given a sizing border (the map without a fixed
            // size) is only a border to the system: its edges size it here.
            const LRESULT hit = DefWindowProcW(hwnd, msg, wp, lp);
            if (hit != HTBORDER || !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME)) return hit;
            return SizingEdgeAt(hwnd, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        }
        case WM_MOVE:
            ReportGeometry(fw);
            return 0;
        case WM_SIZE:
            form.BackendStateChanged(wp == SIZE_MINIMIZED   ? ui::WindowState::Minimized
                                     : wp == SIZE_MAXIMIZED ? ui::WindowState::Maximized
                                                            : ui::WindowState::Normal);
            ReportGeometry(fw);
            return 0;
        case WM_MOUSEACTIVATE:
            // Wine activates a click's window whatever its ex-style says.
            if (form.neverActivates) return MA_NOACTIVATE;
            break;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) form.BackendDeactivated();
            else form.BackendActivated();
            return 0;
        case WM_DISPLAYCHANGE:
            if (form.DisplayChanged) form.DisplayChanged();
            break;
        case WM_SETTINGCHANGE:
            if (wp == SPI_SETWORKAREA && form.WorkAreaChanged) form.WorkAreaChanged();
            break;
        case WM_DPICHANGED:
            // wp: the new DPI (x low, y high); lp: the rectangle (screen
            // pixels) the system suggests at that DPI. Any program may send
            // this message with any values: see FollowDpi.
            FollowDpi(fw, {LOWORD(wp), HIWORD(wp)}, lp);
            return 0;
        case WM_SHOWWINDOW:
            // Hidden by someone else (the logic through the window system, or
            // another program): the model follows.
            if (!wp && lp == 0 && !fw.updating && form.Visible()) form.BackendHidden();
            break;
        case WM_CLOSE:
            // The model decides: Form1's unload runs the shutdown and ends the process.
            form.BackendCloseRequested();
            return 0;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            if (!wp) return 0;
            // Every top-level window hears of it; the program ends once.
            if (sessionEnd_) SessionEnds();
            else form.BackendCloseRequested();
            return 0;
        case kTrayMessage:
            if (wp == kTrayIconId && form.TrayMouse) form.TrayMouse(static_cast<int>(LOWORD(lp)));
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            if (form.Paint) form.Paint();
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_MOUSEMOVE: {
            const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
            const bool move = msg == WM_MOUSEMOVE;
            const int button = (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)   ? ui::kLeftButton
                               : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) ? ui::kRightButton
                               : (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) ? ui::kMiddleButton
                                                                                 : 0;
            const ui::MouseHandler& handler = move ? form.MouseMove : down ? form.MouseDown : form.MouseUp;
            if (handler) {
                const int held = ((wp & MK_LBUTTON) ? ui::kLeftButton : 0) | ((wp & MK_RBUTTON) ? ui::kRightButton : 0) |
                                 ((wp & MK_MBUTTON) ? ui::kMiddleButton : 0);
                handler(move ? held : button, ShiftState(), ui::FormTwipsX(form, static_cast<short>(LOWORD(lp))),
                        ui::FormTwipsY(form, static_cast<short>(HIWORD(lp))));
            }
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            if (form.DblClick) form.DblClick();
            return 0;
        case WM_MOUSEWHEEL:
            if (RaiseMouseWheel(form, wp, lp)) return 0;
            break;
        default:
            if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
                // The new shell knows no icons; the program adds its own again.
                if (form.ShellRestarted) form.ShellRestarted();
                return 0;
            }
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The window came onto a monitor of `dpi`: it takes the suggested rectangle,
// as the system expects, and the font and control places of that DPI; the
// form hears of it last. The form's twips stay: its size in inches is kept.
// The system's own WM_DPICHANGED tells the DPI the window has just taken and
// points at a rectangle in our memory. One another program made may name any
// DPI and any address: whether a pointer can be read cannot be told, so the
// rectangle is read only when the DPI named is the window's real one and
// differs from the one it had (a forged one can hardly match that), the
// message was not sent from another thread, and even then it is used only
// when it is a plausible place on a monitor.
void Win32Toolkit::FollowDpi(FormWindow& fw, Size dpi, LPARAM suggestedRect) {
    if (dpi.w <= 0 || dpi.h <= 0 || dpi == fw.form->Dpi()) return;
    if (WindowDpi(fw.hwnd, Size{0, 0}) != dpi) return;
    const bool fromOtherThread = (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
    std::optional<Rect> suggested;
    if (suggestedRect && !fromOtherThread) {
        const RECT r = *reinterpret_cast<const RECT*>(suggestedRect);
        if (IsPlausiblePlace(r)) suggested = Rect{r.left, r.top, r.right, r.bottom};
    }
    TakeDpi(fw, dpi, suggested ? &*suggested : nullptr);
}

void Win32Toolkit::TakeDpi(ui::Form& form, Size dpi, const Rect* suggested) {
    if (auto* fw = static_cast<FormWindow*>(form.BackendData())) TakeDpi(*fw, dpi, suggested);
}

void Win32Toolkit::TakeDpi(FormWindow& fw, Size dpi, const Rect* suggested) {
    Form& form = *fw.form;
    if (dpi.w <= 0 || dpi.h <= 0 || dpi == form.Dpi()) return;
    form.BackendSetDpi(dpi);
    // The controls keep the old font until they have the new one.
    const UniqueFont old = std::move(fw.font);
    fw.font = FontForDpi(dpi);
    if (suggested)
        SetWindowPos(fw.hwnd, nullptr, suggested->left, suggested->top, suggested->Width(), suggested->Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    ReportGeometry(fw);
    for (const auto& cw : fw.controls) ControlDpiChanged(*this, fw, *cw);
    form.BackendDpiChanged();
}

void Win32Toolkit::SessionEnds() {
    if (sessionEnding_) return;
    sessionEnding_ = true;
    sessionEnd_();
}

bool Win32Toolkit::RegisterHotkey(Form& form, int id, int modifiers, int keyCode) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return false;
    // The toolkit's bits (Shift 1, Ctrl 2, Alt 4, Win 8) in the system's order.
    UINT system = MOD_NOREPEAT;
    if (modifiers & 1) system |= MOD_SHIFT;
    if (modifiers & 2) system |= MOD_CONTROL;
    if (modifiers & 4) system |= MOD_ALT;
    if (modifiers & 8) system |= MOD_WIN;
    return ::RegisterHotKey(fw->hwnd, id, system, static_cast<UINT>(keyCode)) != 0;
}

void Win32Toolkit::UnregisterHotkey(Form& form, int id) {
    if (auto* fw = static_cast<FormWindow*>(form.BackendData())) ::UnregisterHotKey(fw->hwnd, id);
}

bool Win32Toolkit::TrayCall(DWORD operation, FormWindow& fw) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = fw.hwnd;
    data.uID = kTrayIconId;
    if (operation != NIM_DELETE) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = kTrayMessage;
        const TrayEntry& entry = trayTips_[fw.hwnd];
        data.hIcon = entry.picture ? entry.picture.Get() : fw.icon ? fw.icon.Get()
                                   : reinterpret_cast<HICON>(GetClassLongPtrW(fw.hwnd, GCLP_HICONSM));
        if (!data.hIcon) data.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(fw.hwnd, GCLP_HICON));
        const std::wstring& tip = entry.tip;
        // Cut to the field, always ending in a zero.
        const size_t n = std::min(tip.size(), std::size(data.szTip) - 1);
        std::copy(tip.begin(), tip.begin() + static_cast<std::ptrdiff_t>(n), data.szTip);
    }
    return Shell_NotifyIconW(operation, &data) != FALSE;
}

void Win32Toolkit::AddTrayIcon(Form& form, const std::string& tip, const Image& picture) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return;
    const bool shown = trayTips_.count(fw->hwnd) != 0;
    TrayEntry& entry = trayTips_[fw->hwnd];
    entry.tip = Widen(tip);
    // The icon shown so far goes only once the shell holds the new one.
    UniqueIcon before = std::move(entry.picture);
    if (!picture.Empty()) entry.picture = ImageToIcon(picture);
    if (!(shown && TrayCall(NIM_MODIFY, *fw))) TrayCall(NIM_ADD, *fw);
}

int32_t Win32Toolkit::SmallIconSize() { return GetSystemMetrics(SM_CXSMICON); }

void Win32Toolkit::RemoveTrayIcon(Form& form) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw || !trayTips_.count(fw->hwnd)) return;
    TrayCall(NIM_DELETE, *fw);
    trayTips_.erase(fw->hwnd);
}

void Win32Toolkit::ShowTrayBalloon(Form& form, const std::string& title, const std::string& text) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw || !trayTips_.count(fw->hwnd)) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = fw->hwnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    const std::wstring wideTitle = Widen(title), wideText = Widen(text);
    // Cut to the fields, always ending in a zero.
    const size_t titleLength = std::min(wideTitle.size(), std::size(data.szInfoTitle) - 1);
    std::copy(wideTitle.begin(), wideTitle.begin() + static_cast<std::ptrdiff_t>(titleLength), data.szInfoTitle);
    const size_t textLength = std::min(wideText.size(), std::size(data.szInfo) - 1);
    std::copy(wideText.begin(), wideText.begin() + static_cast<std::ptrdiff_t>(textLength), data.szInfo);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

ui::MenuItem* Win32Toolkit::PopupMenuAtPointer(Form& form, ui::MenuItem& menu, ui::MenuItem* defaultItem) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return nullptr;
    POINT p{};
    GetCursorPos(&p);
    return TrackMenu(fw->hwnd, menu, p, defaultItem);
}

FormWindow* Win32Toolkit::FormOfRoot(HWND hwnd) const {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    auto it = forms_.find(root);
    return it == forms_.end() ? nullptr : it->second;
}

// Enter and Escape press the default and cancel buttons of the form; Tab and
// the arrows move between controls as in a dialog. Picture boxes take every
// key themselves.
bool Win32Toolkit::PreTranslate(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
    FormWindow* fw = FormOfRoot(msg.hwnd);
    if (!fw || fw->controls.empty()) return false;
    if (msg.message == WM_KEYDOWN && fw->form->DialogKey &&
        fw->form->DialogKey(static_cast<int>(msg.wParam), ShiftState()))
        return true;
    if (msg.hwnd == fw->hwnd) {
        // The dialog itself has the focus (a control that had it went away):
        // its keys still work.
        if (!HasDialogButtons(*fw)) return false;
        return PressDialogButton(*fw, msg, nullptr) || IsDialogMessageW(fw->hwnd, &msg);
    }
    const ControlWindow* target = fw->OwnControl(msg.hwnd);
    if (!target) return false;
    if (target->control->Kind() == ControlKind::PictureBox) {
        const auto& picture = static_cast<const ui::PictureBox&>(*target->control);
        if (picture.KeyDown || picture.KeyUp) return false;
    }
    if (target->control->Kind() == ControlKind::TextBox && static_cast<ui::TextBox&>(*target->control).capturesKeys &&
        msg.wParam != VK_TAB)
        return false;
    return PressDialogButton(*fw, msg, target->control) || IsDialogMessageW(fw->hwnd, &msg);
}

bool Win32Toolkit::HasDialogButtons(const FormWindow& fw) const {
    return ui::KeyButtonFor(*fw.form, nullptr, true) || ui::KeyButtonFor(*fw.form, nullptr, false);
}

// Enter presses the default button (or the focused text box's own), Escape
// the cancel button.
bool Win32Toolkit::PressDialogButton(FormWindow& fw, const MSG& msg, const ui::Control* focused) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)) return false;
    ui::Button* b = ui::KeyButtonFor(*fw.form, focused, msg.wParam == VK_RETURN);
    if (!b) return false;
    b->Press();
    return true;
}

void Win32Toolkit::Dispatch(MSG& msg) {
    // The system sends WM_DPICHANGED, never posts it: one in the queue came
    // from another program, its rectangle pointer meaningless here.
    if (msg.message == WM_DPICHANGED) return;
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int Win32Toolkit::RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL r = GetMessageW(&msg, nullptr, 0, 0);
        if (r == 0) return static_cast<int>(msg.wParam);
        if (r < 0) return 1;
        Dispatch(msg);
    }
}

void Win32Toolkit::PumpMessages() {
    MSG msg;
    for (int i = 0; i < kPumpLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            // Left for the loop that owns the program's end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Dispatch(msg);
    }
}

void Win32Toolkit::WaitForInput(uint32_t ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Toolkit::RunModal(Form& form) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return;
    // The other forms wait while this one is open.
    fw->modalFocus = GetFocus();
    for (auto& [hwnd, other] : forms_)
        if (other != fw && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            fw->modalDisabled.push_back(hwnd);
        }
    SetForegroundWindow(fw->hwnd);
    // The keyboard starts on the dialog's first control, as in any dialog.
    if (!IsChild(fw->hwnd, GetFocus()))
        if (const HWND first = GetNextDlgTabItem(fw->hwnd, nullptr, FALSE)) SetFocus(first);
    MSG msg;
    while (form.IsLoaded() && form.Visible()) {
        const BOOL r = GetMessageW(&msg, nullptr, 0, 0);
        if (r == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (r < 0) break;
        Dispatch(msg);
    }
    // The form may be gone (unloaded): its window data went with it.
    if (auto* still = static_cast<FormWindow*>(form.BackendData())) ReturnFromModal(*still);
}

// As a dialog ends: the opener is enabled again and gets the keyboard back
// before the dialog hides, so the system does not activate another program.
void Win32Toolkit::ReturnFromModal(FormWindow& fw) {
    for (HWND hwnd : fw.modalDisabled)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    fw.modalDisabled.clear();
    const HWND focus = fw.modalFocus;
    fw.modalFocus = nullptr;
    if (focus && IsWindow(focus) && IsWindowVisible(GetAncestor(focus, GA_ROOT)) && GetAncestor(focus, GA_ROOT) != fw.hwnd) {
        SetForegroundWindow(GetAncestor(focus, GA_ROOT));
        SetFocus(focus);
    }
}

int Win32Toolkit::MessageBox(const std::string& text, const std::string& title, int style) {
    return MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(title).c_str(), static_cast<UINT>(style));
}

ui::MenuItem* Win32Toolkit::PopupMenu(Form& form, ui::MenuItem& menu, Point clientTwips, ui::MenuItem* defaultItem) {
    auto* fw = static_cast<FormWindow*>(form.BackendData());
    if (!fw) return nullptr;
    POINT p{ui::FormPixelsX(form, clientTwips.x), ui::FormPixelsY(form, clientTwips.y)};
    ClientToScreen(fw->hwnd, &p);
    return TrackMenu(fw->hwnd, menu, p, defaultItem);
}

bool Win32Toolkit::PreviousInstance() {
    if (!instanceChecked_) {
        instanceChecked_ = true;
        // Kept open for the life of the process: it is the running-instance mark.
        instanceMutex_.Reset(CreateMutexW(nullptr, FALSE, kInstanceMutex));
        const DWORD error = GetLastError();
        // A mutex that exists but is not ours to open also means another instance.
        previousInstance_ = error == ERROR_ALREADY_EXISTS || (!instanceMutex_ && error == ERROR_ACCESS_DENIED);
    }
    return previousInstance_;
}


bool Win32Toolkit::LoadPicture(const std::string& path, Image& picture) {
    std::string bytes;
    return files_.ReadFile(path, bytes) && DecodePicture(bytes, picture);
}

Size Win32Toolkit::LabelTextSize(const std::string& text, Size dpi) {
    const WindowDc screen(nullptr);
    if (!screen || dpi.w <= 0 || dpi.h <= 0) return {};
    const UniqueFont scaled = FontForDpi(dpi);
    const HGDIOBJ old = SelectObject(screen.Get(), scaled ? scaled.Get() : ControlFont());
    const std::wstring wide = Widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    SelectObject(screen.Get(), old);
    // A static control sets each line a font height apart.
    // Twips at `dpi`: the label's own.
    const double tx = 1440.0 / dpi.w, ty = 1440.0 / dpi.h;
    return {static_cast<int32_t>(std::lround(extent.cx * tx)),
            static_cast<int32_t>(std::lround(std::max<LONG>(extent.cy, metrics.tmHeight) * ty))};
}

// Drawn white on black into a section: the grey of each pixel is the ink's
// coverage, the colour is the one asked for.
bool Win32Toolkit::RenderLabelText(const std::string& text, Size dpi, Color colour, Image& out) {
    const Size size = LabelTextSize(text, dpi);  // twips at dpi
    const int w = MulDiv(size.w, dpi.w, 1440), h = MulDiv(size.h, dpi.h, 1440);
    if (w <= 0 || h <= 0) return false;
    const BITMAPINFO info = TopDownInfo(w, h);
    void* bits = nullptr;
    const WindowDc screen(nullptr);
    if (!screen) return false;
    const UniqueBitmap section(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const HDC dc = CreateCompatibleDC(screen.Get());
    if (!section || !bits || !dc) {
        if (dc) DeleteDC(dc);
        return false;
    }
    const HGDIOBJ oldBitmap = SelectObject(dc, section.Get());
    const UniqueFont scaled = FontForDpi(dpi);
    const HGDIOBJ oldFont = SelectObject(dc, scaled ? scaled.Get() : ControlFont());
    std::fill(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r{0, 0, w, h};
    const std::wstring wide = Widen(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    Image picture(w, h, colour);
    const auto* p = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            // The greatest channel: ClearType's coloured fringes count as ink.
            picture.SetAlpha(x, y, static_cast<uint8_t>(std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF})));
        }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    out = std::move(picture);
    return true;
}

Image Win32Toolkit::ApplicationIcon() {
    Image icon;
    const UniqueIcon h(static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR)));
    // Transparent parts take the colour of the window faces the icon sits on.
    if (h && IconToImage(h.Get(), GetSysColor(COLOR_BTNFACE), icon)) return icon;
    return ui::StandInIcon();
}

void Win32Toolkit::Beep() { MessageBeep(MB_OK); }

Color Win32Toolkit::SystemColor(int index) { return GetSysColor(index) & 0xFFFFFF; }

std::string Win32Toolkit::UserLanguage() {
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    wchar_t code[9] = {};
    const int length = GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, code, 9);
    if (length <= 1) return {};
    return Narrow(code, static_cast<size_t>(length - 1));
}

void Win32Toolkit::ExitProcess(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::ExitProcess(static_cast<UINT>(code));
}

}  // namespace orv::win32
