// orvtest: a small Windows helper for Orvane's end-to-end tests.
//
// It opens plain target windows, and reads or changes other processes'
// windows from the outside, printing one JSON object per line in UTF-8 so the
// Python harness can parse every answer the same way. Every message sent to
// another process goes through SendMessageTimeout with SMTO_ABORTIFHUNG, or is
// posted: a hung target must never hang a test.
//
// Usage: orvtest COMMAND ARGS...   (or `orvtest serve`: one command per stdin
// line, arguments separated by tabs, each answer ending in {"done":...}).

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- output

std::string Utf8(const std::wstring& w) {
    // The conversion call treats a length of 0 as an error, so an empty string is answered here.
    if (w.empty()) return std::string();
    // The first call only measures, the second fills. Passing the length instead of -1 leaves the
    // terminator out of the count, so the string has exactly n bytes; "é" is one wide unit and
    // gives n = 2.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr,
                        nullptr);
    return s;
}

// The way back from Utf8, with the same measure-then-fill pair; serve mode uses it on the
// arguments it reads from stdin.
std::wstring Wide(const std::string& s) {
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

// Writes straight to the handle, so a line does not sit in a stdio buffer while the reader waits
// for it, and "\n" is not turned into "\r\n".
void WriteRaw(const std::string& s) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    size_t off = 0;
    while (off < s.size()) {
        // A pipe may take only part of the data, hence the loop over the rest. A failed or empty
        // write gives up silently: with the output gone there is nowhere to report it.
        if (!WriteFile(out, s.data() + off, static_cast<DWORD>(s.size() - off), &written,
                       nullptr) ||
            written == 0)
            return;
        off += written;
    }
}

std::string JsonString(const std::wstring& w) {
    std::string in = Utf8(w);
    std::string out = "\"";
    // Works on the UTF-8 bytes. They must be unsigned: as signed chars, the bytes from 0x80 up
    // would be negative and fall into the control-character branch below.
    for (unsigned char c : in) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Returns the handle with its JSON quotes, ready for Line::Raw. As a string it keeps all 64 bits
// in readers that hold numbers as doubles, and ToHwnd accepts the same hex form back. A null
// handle gives "0x0".
std::string HexHandle(const void* h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"0x%llx\"",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h)));
    return buf;
}

// One output line, built field by field: Line().Str("k", v).Int(...).Emit().
class Line {
  public:
    // The other field methods end up here. json must already be valid JSON and key needs no
    // escaping, as neither is checked. The opening brace comes with the first field, a comma with
    // later ones.
    Line& Raw(const char* key, const std::string& json) {
        body_ += body_.empty() ? "{" : ",";
        body_ += "\"";
        body_ += key;
        body_ += "\":";
        body_ += json;
        return *this;
    }
    Line& Str(const char* key, const std::wstring& v) { return Raw(key, JsonString(v)); }
    Line& Int(const char* key, long long v) { return Raw(key, std::to_string(v)); }
    Line& Hwnd(const char* key, HWND h) { return Raw(key, HexHandle(h)); }
    Line& Rect(const char* key, const RECT& r) {
        return Raw(key, "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                            std::to_string(r.right) + "," + std::to_string(r.bottom) + "]");
    }
    // Adds the closing brace and the newline and writes the line in one go; without fields the
    // result is {}. The body is not cleared, so a Line is meant to be emitted once.
    void Emit() { WriteRaw((body_.empty() ? std::string("{") : body_) + "}\n"); }

  private:
    std::string body_;
};

// Reports on stdout like any other answer and hands back the exit code, so a command can return
// Fail(...) directly. Callers pass 64 for wrong usage and 1 for something searched for and not
// found; 2 stands for other failures.
int Fail(const std::wstring& message, int rc = 2) {
    Line().Str("error", message).Emit();
    return rc;
}

// ---------------------------------------------------------------- arguments

struct Args {
    // The words that are neither options nor option values, in the order given; the command name
    // itself is already taken off.
    std::vector<std::wstring> pos;
    std::map<std::wstring, std::wstring> opt;
    std::set<std::wstring> flag;

    // Looks in both places because Parse files a value option that came last, without its value,
    // under flag. Has is then true while Opt and Num still return the default.
    bool Has(const wchar_t* f) const { return flag.count(f) != 0 || opt.count(f) != 0; }
    std::wstring Opt(const wchar_t* k, const std::wstring& def = L"") const {
        auto it = opt.find(k);
        return it == opt.end() ? def : it->second;
    }
    // Base 0 reads 0x10 as 16 and 010 as octal 8. The default covers only a missing option; a
    // value that is not a number reads as 0.
    long long Num(const wchar_t* k, long long def) const {
        auto it = opt.find(k);
        return it == opt.end() ? def : std::wcstoll(it->second.c_str(), nullptr, 0);
    }
};

// Options that stand alone; every other "--name" takes the next word as value.
const std::set<std::wstring> kFlags = {L"--tool", L"--report-moves", L"--report-keys", L"--topmost", L"--hidden",
                                       L"--popup", L"--edit", L"--async", L"--all", L"--stay", L"--send"};

// Sorts the words after the command into Args. For "2 --x 10 --hidden" the result is pos {2}, opt
// {--x: 10} and flag {--hidden}. An option given twice keeps its last value.
Args Parse(const std::vector<std::wstring>& words) {
    Args a;
    bool options_done = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::wstring& w = words[i];
        // A bare "--" ends the options, so text that itself starts with two dashes can be passed:
        // "0x123 -- --x" gives pos {0x123, --x}. Negative numbers have a single dash and need no
        // such help.
        if (!options_done && w == L"--") {
            options_done = true;
        } else if (!options_done && w.size() > 2 && w.compare(0, 2, L"--") == 0) {
            if (kFlags.count(w))
                a.flag.insert(w);
            else if (i + 1 < words.size())
                a.opt[w] = words[++i];
            else
                a.flag.insert(w);
        } else {
            a.pos.push_back(w);
        }
    }
    return a;
}

long long ToNum(const std::wstring& s) { return std::wcstoll(s.c_str(), nullptr, 0); }

// A window is named by its handle (hex or decimal) or, for convenience, by a
// top-level window class name.
HWND ToHwnd(const std::wstring& s) {
    // A leading digit decides for a handle, so a class whose name starts with a digit cannot be
    // named here. Base 0 accepts both 0x1a2b and plain decimal.
    if (!s.empty() && iswdigit(s[0]))
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(s.c_str(), nullptr, 0)));
    // With several windows of the class, the system picks one; null means there is none.
    return FindWindowW(s.c_str(), nullptr);
}

// ---------------------------------------------------------------- window facts

std::wstring ClassOf(HWND h) {
    // Zeroed, so a window that is already gone yields an empty name instead of garbage.
    wchar_t buf[256] = {};
    GetClassNameW(h, buf, 256);
    return buf;
}

// GetWindowText does not send WM_GETTEXT to other processes' windows, so it
// is safe on hung ones; it reads the text the window system keeps.
std::wstring TitleOf(HWND h) {
    // Longer titles are cut to 1023 characters, which matters to callers that compare for
    // equality.
    wchar_t buf[1024] = {};
    GetWindowTextW(h, buf, 1024);
    return buf;
}

// The live text of a control, also one of another process: asks the control.
bool TextByMessage(HWND h, std::wstring* text) {
    // Two round trips, length then text, each given up after 3 seconds or at once for a hung
    // window. The system copies the text across the process border for WM_GETTEXT, so a local
    // buffer works for another process's control.
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 3000, &len))
        return false;
    // Room for the terminator and one character more; the whole size is passed, as WM_GETTEXT
    // counts the terminator.
    std::vector<wchar_t> buf(len + 2, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                             SMTO_ABORTIFHUNG, 3000, &got))
        return false;
    *text = std::wstring(buf.data());
    // *text is written only on success; a false return leaves it as the caller had it.
    return true;
}

// Maps process id to executable name from one snapshot, so that listing many windows does not open
// a process for each. If the snapshot fails the map is empty and the names print as empty strings.
std::map<DWORD, std::wstring> ExeNames() {
    std::map<DWORD, std::wstring> names;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return names;
    PROCESSENTRY32W pe;
    // The size must be filled in before the first call, which fails without it.
    pe.dwSize = sizeof pe;
    for (BOOL ok = Process32FirstW(snap, &pe); ok; ok = Process32NextW(snap, &pe))
        names[pe.th32ProcessID] = pe.szExeFile;
    CloseHandle(snap);
    return names;
}

// The common answer for a window. With exes null there is no "exe" field at all; with a map, a
// process missing from it gets an empty one. The facts are read one after another, so a window
// that closes meanwhile gives zeros and empty strings, not an error.
void EmitWindow(HWND h, const std::map<DWORD, std::wstring>* exes) {
    RECT r = {};
    GetWindowRect(h, &r);
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(h, &pid);
    Line line;
    // Styles go through unsigned long, which has 32 bits on Windows, so a window with WS_POPUP
    // (0x80000000) prints as a positive number.
    line.Hwnd("hwnd", h)
        .Str("class", ClassOf(h))
        .Str("title", TitleOf(h))
        .Rect("rect", r)
        .Int("visible", IsWindowVisible(h) ? 1 : 0)
        .Int("pid", pid)
        .Int("tid", tid)
        .Int("style", static_cast<unsigned long>(GetWindowLongW(h, GWL_STYLE)))
        .Int("exstyle", static_cast<unsigned long>(GetWindowLongW(h, GWL_EXSTYLE)))
        .Hwnd("owner", GetWindow(h, GW_OWNER));
    if (exes) {
        auto it = exes->find(pid);
        line.Str("exe", it == exes->end() ? L"" : it->second);
    }
    line.Emit();
}

// A snapshot, top first: walking GW_HWNDNEXT skips windows whose place in
// the z-order changes during the walk (a window being maximised, say).
std::vector<HWND> TopLevelInZOrder() {
    std::vector<HWND> all;
    // EnumWindows runs the callback before it returns, so the pointer to the local vector stays
    // valid throughout. Returning TRUE keeps the enumeration going.
    EnumWindows([](HWND h, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    return all;
}

// ---------------------------------------------------------------- target windows

const wchar_t kDefaultClass[] = L"OrvTestWindow";
UINT g_hang_message = 0;
int g_open_windows = 0;
DWORD g_hang_for = 0;
// `open --report-moves`: every change of a target's place is written out, so
// a test can see where a window went even when its process ends right after.
bool g_report_moves = false;
// `open --report-keys`: every key that reaches a target is written out, with
// the modifiers the target sees held (Shift 1, Ctrl 2, Alt 4), so a test can
// tell a key that arrived from one that was taken on the way.
bool g_report_keys = false;
// `open --stay`: the windows keep their place whoever moves them, as some
// programs do in WM_WINDOWPOSCHANGING (their size and z-order still change).
bool g_stay = false;
constexpr UINT_PTR kHangTimer = 1;
// Given to the edit control as its child id and looked for again in WM_COMMAND.
constexpr int kEditId = 100;

const COLORREF kPalette[] = {RGB(200, 60, 60),  RGB(60, 160, 60),  RGB(60, 90, 200),
                             RGB(210, 170, 40), RGB(150, 60, 170), RGB(40, 170, 170)};

// Sleeps on the thread that owns the windows, so none of the targets of this process handles a
// message meanwhile. The start line goes out first, so a test knows from when on the window is
// deaf.
void Hang(HWND h, DWORD ms) {
    Line().Str("event", L"hang-start").Hwnd("hwnd", h).Int("ms", ms).Emit();
    Sleep(ms);
    // The system counts a thread as hung until it looks at its queue again;
    // until then a SMTO_ABORTIFHUNG send fails at once. Look first, so that
    // "hang-end" means the window answers again (a test reads it as that).
    MSG m;
    // PM_NOREMOVE leaves whatever is waiting in the queue for the normal loop.
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
    Line().Str("event", L"hang-end").Hwnd("hwnd", h).Emit();
}

LRESULT CALLBACK TargetProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (g_hang_message && msg == g_hang_message) {
        Hang(h, static_cast<DWORD>(wp));
        return 0;
    }
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers the whole client area.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT rc;
            GetClientRect(h, &rc);
            HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
            FillRect(dc, &rc, brush);
            DeleteObject(brush);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_TIMER:
            if (wp == kHangTimer) {
                KillTimer(h, kHangTimer);
                Hang(h, g_hang_for);
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == kEditId && HIWORD(wp) == EN_CHANGE) {
                std::wstring text;
                TextByMessage(reinterpret_cast<HWND>(lp), &text);
                Line().Str("event", L"en_change").Hwnd("hwnd", h).Str("text", text).Emit();
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (g_report_keys) {
                const int mods = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                                 (GetKeyState(VK_MENU) < 0 ? 4 : 0);
                Line().Str("event", L"key").Hwnd("hwnd", h).Int("vk", static_cast<long long>(wp)).Int("mods", mods).Emit();
            }
            return DefWindowProcW(h, msg, wp, lp);
        case WM_WINDOWPOSCHANGING:
            if (g_stay) reinterpret_cast<WINDOWPOS*>(lp)->flags |= SWP_NOMOVE;
            return DefWindowProcW(h, msg, wp, lp);
        case WM_WINDOWPOSCHANGED:
            if (g_report_moves) {
                RECT r;
                GetWindowRect(h, &r);
                Line().Str("event", L"moved").Hwnd("hwnd", h).Rect("rect", r).Emit();
            }
            return DefWindowProcW(h, msg, wp, lp);
        case WM_CLOSE:
            Line().Str("event", L"close").Hwnd("hwnd", h).Emit();
            DestroyWindow(h);
            return 0;
        case WM_DESTROY:
            if (--g_open_windows == 0) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(h, msg, wp, lp);
    }
}

bool RegisterTargetClass(const std::wstring& name, WNDPROC proc) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
    wc.lpszClassName = name.c_str();
    // An existing class counts as success, so a list such as A,B,A can name one twice. The error
    // code is looked at only when registration has failed.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::wstring TitleFor(const std::wstring& pattern, int i) {
    std::wstring t = pattern;
    const std::wstring mark = L"{i}";
    // Replaces each mark in the pattern: with i = 12, "orvtest-{i}" becomes "orvtest-12". The
    // search resumes at the number just written, which holds no mark itself.
    for (size_t p = t.find(mark); p != std::wstring::npos; p = t.find(mark, p))
        t.replace(p, mark.size(), std::to_wstring(i));
    return t;
}

int Pump() {
    MSG m;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // Turns key presses into WM_CHAR, without which typing into the --edit control would enter
        // nothing.
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}

int CmdOpen(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: open N [options]", 64);
    int n = static_cast<int>(ToNum(a.pos[0]));
    if (n < 1) return Fail(L"open: N must be at least 1", 64);
    std::wstring cls = a.Opt(L"--class", kDefaultClass);
    std::wstring title = a.Opt(L"--title", L"orvtest-{i}");
    int x = static_cast<int>(a.Num(L"--x", 60)), y = static_cast<int>(a.Num(L"--y", 60));
    int w = static_cast<int>(a.Num(L"--w", 240)), hgt = static_cast<int>(a.Num(L"--h", 160));
    int step = static_cast<int>(a.Num(L"--step", 30));
    long long color = a.Num(L"--color", -1);  // 0xRRGGBB

    // --classes A,B,...: window i gets class i (the last one for the rest), so
    // one process can open windows of several classes, as a desktop mascot
    // opens its character and message windows.
    std::vector<std::wstring> classes;
    const std::wstring list = a.Opt(L"--classes");
    for (size_t start = 0; !list.empty() && start <= list.size();) {
        size_t comma = list.find(L',', start);
        if (comma == std::wstring::npos) comma = list.size();
        classes.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    if (classes.empty()) classes.push_back(cls);

    g_hang_message = RegisterWindowMessageW(L"OrvTestHang");
    for (const std::wstring& c : classes)
        if (!RegisterTargetClass(c, TargetProc)) return Fail(L"RegisterClassEx failed");

    DWORD style = a.Has(L"--popup") ? (WS_POPUP | WS_BORDER | WS_CAPTION | WS_SYSMENU)
                                    : WS_OVERLAPPEDWINDOW;
    DWORD exstyle = 0;
    if (a.Has(L"--tool")) exstyle |= WS_EX_TOOLWINDOW;
    if (a.Has(L"--topmost")) exstyle |= WS_EX_TOPMOST;

    std::vector<HWND> made;
    for (int i = 0; i < n; ++i) {
        const std::wstring& windowClass = classes[std::min(static_cast<size_t>(i), classes.size() - 1)];
        HWND h = CreateWindowExW(exstyle, windowClass.c_str(), TitleFor(title, i + 1).c_str(), style,
                                 x + i * step, y + i * step, w, hgt, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (!h) return Fail(L"CreateWindowEx failed");
        ++g_open_windows;
        COLORREF c = color >= 0 ? RGB((color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff)
                                : kPalette[i % (sizeof kPalette / sizeof kPalette[0])];
        // --userdata V: the window's user data is V instead of its colour, so
        // a program that trusts other windows' user data finds V there.
        const LONG_PTR userData = a.Has(L"--userdata")
                                      ? static_cast<LONG_PTR>(std::wcstoull(a.Opt(L"--userdata").c_str(), nullptr, 0))
                                      : static_cast<LONG_PTR>(c);
        SetWindowLongPtrW(h, GWLP_USERDATA, userData);
        if (a.Has(L"--edit")) {
            CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                            8, 8, 160, 24, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                            GetModuleHandleW(nullptr), nullptr);
        }
        if (!a.Has(L"--hidden")) {
            ShowWindow(h, SW_SHOWNOACTIVATE);
            UpdateWindow(h);
        }
        made.push_back(h);
    }
    for (size_t i = 0; i < made.size(); ++i)
        Line().Str("event", L"open").Int("index", static_cast<long long>(i) + 1).Hwnd("hwnd", made[i])
            .Str("title", TitleOf(made[i])).Emit();
    if (a.Has(L"--hang-after")) {
        g_hang_for = static_cast<DWORD>(a.Num(L"--hang-for", 3000));
        SetTimer(made[0], kHangTimer, static_cast<UINT>(a.Num(L"--hang-after", 0)), nullptr);
    }
    g_report_moves = a.Has(L"--report-moves");
    g_report_keys = a.Has(L"--report-keys");
    g_stay = a.Has(L"--stay");
    Line().Str("event", L"ready").Int("pid", GetCurrentProcessId()).Emit();
    Pump();
    Line().Str("event", L"exit").Emit();
    return 0;
}

// WM_CLOSE falls to the default handling, which destroys the window, and that ends the loop here.
LRESULT CALLBACK KeeperProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

// Holds the Wine desktop open: it would close about a second after its last
// program ends, between two starts of the program under test.
int CmdKeeper(const Args&) {
    const wchar_t cls[] = L"OrvTestKeeper";
    if (!RegisterTargetClass(cls, KeeperProc)) return Fail(L"RegisterClassEx failed");
    // Never shown: the style lacks WS_VISIBLE and no ShowWindow follows. The window only has to
    // exist.
    HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, cls, L"orvtest keeper", WS_POPUP, 0, 0, 1, 1,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!h) return Fail(L"CreateWindowEx failed");
    Line().Str("event", L"ready").Hwnd("hwnd", h).Int("pid", GetCurrentProcessId()).Emit();
    return Pump();
}

// ---------------------------------------------------------------- queries and actions

int CmdList(const Args&) {
    auto exes = ExeNames();
    for (HWND h : TopLevelInZOrder()) EmitWindow(h, &exes);
    return 0;
}

// Without --title any window passes. With it the title must be equal in full, including case.
bool TitleMatches(HWND h, const Args& a) {
    return !a.Has(L"--title") || TitleOf(h) == a.Opt(L"--title");
}

// Class and title must both match when both are given. Nothing found is no error line, just exit
// code 1 with no window printed.
int CmdFind(const Args& a) {
    if (!a.Has(L"--class") && !a.Has(L"--title")) return Fail(L"usage: find --class C [--title T]", 64);
    auto exes = ExeNames();
    int found = 0;
    for (HWND h : TopLevelInZOrder()) {
        if (a.Has(L"--class") && ClassOf(h) != a.Opt(L"--class")) continue;
        if (!TitleMatches(h, a)) continue;
        EmitWindow(h, &exes);
        ++found;
    }
    return found ? 0 : 1;
}

// Null stands for a missing argument, a name that finds nothing and a handle whose window is gone,
// so the callers' messages have to cover all three.
HWND NeedWindow(const Args& a, size_t i) {
    if (a.pos.size() <= i) return nullptr;
    HWND h = ToHwnd(a.pos[i]);
    return IsWindow(h) ? h : nullptr;
}

int CmdRect(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    // The client rectangle starts at 0,0, so its right and bottom are the inner size, while "rect"
    // is in screen coordinates.
    RECT r = {}, c = {};
    GetWindowRect(h, &r);
    GetClientRect(h, &c);
    Line().Hwnd("hwnd", h).Rect("rect", r).Rect("client", c)
        .Int("visible", IsWindowVisible(h) ? 1 : 0).Int("iconic", IsIconic(h) ? 1 : 0).Emit();
    return 0;
}

int CmdMove(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 3) return Fail(L"usage: move HWND X Y [W H] [--async]", 64);
    // Leaves z-order and activation alone, so a move from the outside changes nothing but place
    // and size.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int w = 0, hh = 0;
    // A size needs both W and H; a lone W is ignored. Otherwise SWP_NOSIZE is set, since the zeros
    // in w and hh would shrink the window.
    if (a.pos.size() >= 5) {
        w = static_cast<int>(ToNum(a.pos[3]));
        hh = static_cast<int>(ToNum(a.pos[4]));
    } else {
        flags |= SWP_NOSIZE;
    }
    if (a.Has(L"--async")) flags |= SWP_ASYNCWINDOWPOS;
    BOOL ok = SetWindowPos(h, nullptr, static_cast<int>(ToNum(a.pos[1])),
                           static_cast<int>(ToNum(a.pos[2])), w, hh, flags);
    RECT r = {};
    // With --async the change is merely queued, so this may still show the old place; a test then
    // has to ask again.
    GetWindowRect(h, &r);
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Rect("rect", r).Emit();
    return ok ? 0 : 2;
}

int CmdClose(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    // Posted, so "ok" says the request is in the queue, not that the window has closed or will.
    BOOL ok = PostMessageW(h, WM_CLOSE, 0, 0);
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 2;
}

// ShowWindowAsync with a show command (3 maximises, 9 restores): queued to
// the window's owner, so a hung one cannot hold up the test.
int CmdShow(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 2) return Fail(L"usage: show HWND SHOW_COMMAND", 64);
    // "ok" tells that the request was queued; the new state may not be visible yet when the answer
    // is read.
    BOOL ok = ShowWindowAsync(h, static_cast<int>(ToNum(a.pos[1])));
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 2;
}

// Asks a window made by `open` to hang for MS milliseconds. All windows of that process go deaf
// with it, as they share one thread; its own output carries "hang-start" and "hang-end".
int CmdHang(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 2) return Fail(L"usage: hang HWND MS", 64);
    BOOL ok = PostMessageW(h, RegisterWindowMessageW(L"OrvTestHang"),
                           static_cast<WPARAM>(ToNum(a.pos[1])), 0);
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 2;
}

// Shared by settext and settext-child. Success takes two things: the message came back in time,
// and the window's own answer to WM_SETTEXT was not zero.
int SetText(HWND h, const std::wstring& text) {
    DWORD_PTR result = 0;
    BOOL ok = SendMessageTimeoutW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                  SMTO_ABORTIFHUNG, 5000, &result) != 0;
    Line().Hwnd("hwnd", h).Int("ok", ok && result ? 1 : 0).Emit();
    return ok && result ? 0 : 2;
}

int CmdSetText(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 2) return Fail(L"usage: settext HWND TEXT", 64);
    return SetText(h, a.pos[1]);
}

int CmdSetTextChild(const Args& a) {
    HWND parent = NeedWindow(a, 0);
    if (!parent || a.pos.size() < 3) return Fail(L"usage: settext-child PARENT CHILDCLASS TEXT", 64);
    // Looks at direct children only and takes the first of the class; a control nested deeper
    // needs its own parent's handle.
    HWND child = FindWindowExW(parent, nullptr, a.pos[1].c_str(), nullptr);
    if (!child) return Fail(L"no child of that class");
    return SetText(child, a.pos[2]);
}

// Asks the window itself, unlike the title in EmitWindow, so it also works for controls of other
// processes. A hung window leads to an error here.
int CmdGetText(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    std::wstring text;
    if (!TextByMessage(h, &text)) return Fail(L"WM_GETTEXT failed or timed out");
    Line().Hwnd("hwnd", h).Str("text", text).Emit();
    return 0;
}

int CmdGetTextChild(const Args& a) {
    HWND parent = NeedWindow(a, 0);
    if (!parent || a.pos.size() < 2) return Fail(L"usage: gettext-child PARENT CHILDCLASS", 64);
    HWND child = FindWindowExW(parent, nullptr, a.pos[1].c_str(), nullptr);
    if (!child) return Fail(L"no child of that class");
    std::wstring text;
    if (!TextByMessage(child, &text)) return Fail(L"WM_GETTEXT failed or timed out");
    // The handle printed is the child's, so a later command can address the control directly.
    Line().Hwnd("hwnd", child).Str("text", text).Emit();
    return 0;
}

// The window with the keyboard focus in the thread of HWND, and its active
// window: where a key typed now would go.
int CmdFocus(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    GUITHREADINFO info{};
    // The call refuses a structure whose size is not set. It reads the thread's state from the
    // system and sends the window nothing.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(h, nullptr), &info)) return Fail(L"GetGUIThreadInfo failed");
    Line().Hwnd("focus", info.hwndFocus).Hwnd("active", info.hwndActive).Emit();
    return 0;
}

int CmdFg(const Args&) {
    HWND h = GetForegroundWindow();
    // There may briefly be no foreground window, for instance while activation changes hands. That
    // is a valid answer, 0x0 with exit code 0.
    if (!h) {
        Line().Hwnd("hwnd", nullptr).Emit();
        return 0;
    }
    EmitWindow(h, nullptr);
    return 0;
}

// Raises a window within its band (--topmost: into the topmost band) without activating it.
int CmdRaise(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    BOOL ok = SetWindowPos(h, a.Has(L"--topmost") ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 2;
}

// What a window says of its icons, and whether this process can read them.
int CmdIcons(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    const auto ask = [h](WPARAM which) {
        DWORD_PTR icon = 0;
        SendMessageTimeoutW(h, WM_GETICON, which, 0, SMTO_ABORTIFHUNG, 500, &icon);
        return reinterpret_cast<HICON>(icon);
    };
    const auto readable = [](HICON icon) {
        ICONINFO ii{};
        if (!icon || !GetIconInfo(icon, &ii)) return 0;
        if (ii.hbmColor) DeleteObject(ii.hbmColor);
        if (ii.hbmMask) DeleteObject(ii.hbmMask);
        return 1;
    };
    const HICON small2 = ask(ICON_SMALL2), small = ask(ICON_SMALL), big = ask(ICON_BIG);
    const auto classSmall = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICONSM));
    const auto classBig = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICON));
    // The executable's own small icon, read from its file in this process.
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    std::wstring exe;
    HICON exeSmall = nullptr;
    if (HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
        wchar_t path[MAX_PATH * 2];
        DWORD size = MAX_PATH * 2;
        if (QueryFullProcessImageNameW(p, 0, path, &size)) exe.assign(path, size);
        CloseHandle(p);
    }
    if (!exe.empty()) ExtractIconExW(exe.c_str(), 0, nullptr, &exeSmall, 1);
    const int exeReadable = readable(exeSmall);
    if (exeSmall) DestroyIcon(exeSmall);
    Line()
        .Hwnd("hwnd", h)
        .Int("small2", reinterpret_cast<DWORD_PTR>(small2)).Int("small2_readable", readable(small2))
        .Int("small", reinterpret_cast<DWORD_PTR>(small)).Int("small_readable", readable(small))
        .Int("big", reinterpret_cast<DWORD_PTR>(big)).Int("big_readable", readable(big))
        .Int("class_small", reinterpret_cast<DWORD_PTR>(classSmall)).Int("class_small_readable", readable(classSmall))
        .Int("class_big", reinterpret_cast<DWORD_PTR>(classBig)).Int("class_big_readable", readable(classBig))
        .Str("exe", exe).Int("exe_small_readable", exeReadable)
        .Emit();
    return 0;
}

int CmdSetFg(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    BOOL ok = SetForegroundWindow(h);
    // The system may refuse to change the foreground, so the window that really has it is printed
    // next to "ok".
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Hwnd("fg", GetForegroundWindow()).Emit();
    return ok ? 0 : 2;
}

int CmdMetrics(const Args&) {
    RECT work = {};
    // The work area of the primary monitor, the screen without taskbars. Like the other sizes here
    // it depends on the DPI awareness set in wmain.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    Line()
        .Int("cxscreen", GetSystemMetrics(SM_CXSCREEN))
        .Int("cyscreen", GetSystemMetrics(SM_CYSCREEN))
        .Int("cxframe", GetSystemMetrics(SM_CXFRAME))
        .Int("cyframe", GetSystemMetrics(SM_CYFRAME))
        .Int("cycaption", GetSystemMetrics(SM_CYCAPTION))
        .Int("cxsize", GetSystemMetrics(SM_CXSIZE))
        .Int("cysize", GetSystemMetrics(SM_CYSIZE))
        .Rect("workarea", work)
        .Int("xvirtual", GetSystemMetrics(SM_XVIRTUALSCREEN))
        .Int("yvirtual", GetSystemMetrics(SM_YVIRTUALSCREEN))
        .Int("cxvirtual", GetSystemMetrics(SM_CXVIRTUALSCREEN))
        .Int("cyvirtual", GetSystemMetrics(SM_CYVIRTUALSCREEN))
        .Int("monitors", GetSystemMetrics(SM_CMONITORS))
        .Int("dpi", dpi)
        .Int("acp", GetACP())
        .Emit();
    return 0;
}

int CmdPidAlive(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: pid-alive PID", 64);
    DWORD pid = static_cast<DWORD>(ToNum(a.pos[0]));
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    bool alive = false;
    if (p) {
        // A process handle becomes signalled when the process ends, so a wait of 0 that times out
        // means it still runs. An ended process can still be opened while someone holds a handle
        // to it, which is why opening alone proves nothing. A process that cannot be opened is
        // given as 0.
        alive = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
        CloseHandle(p);
    }
    Line().Int("pid", pid).Int("alive", alive ? 1 : 0).Emit();
    return 0;
}

int CmdWinver(const Args&) {
    OSVERSIONINFOW v = {};
    v.dwOSVersionInfoSize = sizeof v;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    // From Windows 8.1 on, the version given here is limited by what the exe's manifest declares
    // support for.
    GetVersionExW(&v);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    Line().Int("platform", v.dwPlatformId).Int("major", v.dwMajorVersion)
        .Int("minor", v.dwMinorVersion).Int("build", v.dwBuildNumber).Emit();
    return 0;
}

// The child windows of a window, topmost first (for controls: creation
// order), with class, text and screen rectangle; the items of list and combo
// boxes follow their control as lines of their own.
void EmitListItems(HWND c, bool combo) {
    DWORD_PTR count = 0, selected = 0;
    if (!SendMessageTimeoutW(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 3000, &count)) return;
    SendMessageTimeoutW(c, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 3000, &selected);
    // Stops after 2000 items, so a huge list cannot keep the caller waiting without end.
    for (DWORD_PTR i = 0; i < count && i < 2000; ++i) {
        DWORD_PTR len = 0;
        // An item that gets no answer ends the list; going on would wait up to 3 seconds for each
        // of the rest.
        if (!SendMessageTimeoutW(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 3000, &len))
            break;
        std::vector<wchar_t> buf(len + 2, L'\0');
        DWORD_PTR got = 0;
        SendMessageTimeoutW(c, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()),
                            SMTO_ABORTIFHUNG, 3000, &got);
        // No selection comes back as -1. Cast to int and back it is the largest DWORD_PTR, which
        // no i below 2000 equals, so all items show 0.
        Line().Hwnd("list", c).Int("item", static_cast<long long>(i)).Str("text", std::wstring(buf.data()))
            .Int("selected", static_cast<DWORD_PTR>(static_cast<int>(selected)) == i ? 1 : 0).Emit();
    }
}

int CmdChildren(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r = {};
        GetWindowRect(c, &r);
        std::wstring text;
        TextByMessage(c, &text);
        const std::wstring cls = ClassOf(c);
        // A taskbar button of Wine's shell has the window it stands for as its id.
        Line().Hwnd("hwnd", c).Hwnd("id", reinterpret_cast<HWND>(GetWindowLongPtrW(c, GWLP_ID))).Str("class", cls).Str("text", text).Rect("rect", r)
            .Int("visible", IsWindowVisible(c) ? 1 : 0).Int("enabled", IsWindowEnabled(c) ? 1 : 0)
            .Int("style", static_cast<unsigned long>(GetWindowLongW(c, GWL_STYLE))).Emit();
        if (_wcsicmp(cls.c_str(), L"ListBox") == 0) EmitListItems(c, false);
        if (_wcsicmp(cls.c_str(), L"ComboBox") == 0) EmitListItems(c, true);
    }
    return 0;
}

// What a restarting shell does, in two steps: `tray-forget HWND ID` drops
// another program's notification-area icon as a new shell would not know
// it; `broadcast NAME` announces a registered message (the shell's
// "TaskbarCreated") to every top-level window.
int CmdTrayForget(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 2) return Fail(L"usage: tray-forget HWND ID", 64);
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    // The shell knows an icon by its window and id together; both must be the ones the owner used
    // when adding it.
    data.hWnd = h;
    data.uID = static_cast<UINT>(ToNum(a.pos[1]));
    const BOOL ok = Shell_NotifyIconW(NIM_DELETE, &data);
    Line().Hwnd("hwnd", h).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 1;
}

int CmdBroadcast(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: broadcast MESSAGE-NAME", 64);
    const UINT msg = RegisterWindowMessageW(a.pos[0].c_str());
    // Returns without waiting for windows of other threads, so a hung one does not hold up the
    // broadcast. A failed registration gives 0 and the && keeps that from being sent.
    const BOOL ok = msg != 0 && SendNotifyMessageW(HWND_BROADCAST, msg, 0, 0);
    Line().Int("message", msg).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 1;
}

// Posts (or with --send, sends with a time-out) a message of any number and
// parameters to a window, as any program on the desktop can: forged
// notifications whose handles and pointers mean nothing to the receiver.
int CmdPost(const Args& a) {
    if (a.pos.size() < 4) return Fail(L"usage: post HWND MESSAGE WPARAM LPARAM [--send]", 64);
    const HWND h = ToHwnd(a.pos[0]);
    const UINT msg = static_cast<UINT>(ToNum(a.pos[1]));
    const WPARAM wp = static_cast<WPARAM>(std::wcstoull(a.pos[2].c_str(), nullptr, 0));
    const LPARAM lp = static_cast<LPARAM>(std::wcstoull(a.pos[3].c_str(), nullptr, 0));
    BOOL ok;
    DWORD_PTR result = 0;
    if (a.Has(L"--send")) ok = SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, 2000, &result) != 0;
    else ok = PostMessageW(h, msg, wp, lp);
    Line().Int("ok", ok ? 1 : 0).Int("result", static_cast<long long>(result)).Emit();
    return ok ? 0 : 1;
}

int CmdMsgboxFind(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: msgbox-find TITLE", 64);
    int found = 0;
    for (HWND h : TopLevelInZOrder()) {
        // "#32770" is the system's class for dialogs, so another dialog with the same title is
        // found as well.
        if (ClassOf(h) == L"#32770" && TitleOf(h) == a.pos[0]) {
            EmitWindow(h, nullptr);
            ++found;
        }
    }
    return found ? 0 : 1;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* cls) {
    std::vector<HWND> out;
    // Each search goes on after the child found last. The cap bounds the walk even if the order of
    // the children changes under it.
    for (HWND c = FindWindowExW(parent, nullptr, cls, nullptr); c && out.size() < 1000;
         c = FindWindowExW(parent, c, cls, nullptr))
        out.push_back(c);
    return out;
}

// The message of a message box is its Static child with text; the icon is a
// Static child without any.
int CmdMsgboxText(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h) return Fail(L"no such window");
    for (HWND c : ChildrenOfClass(h, L"Static")) {
        std::wstring text;
        // Passes over both the icon, whose text is empty, and a child that does not answer in
        // time.
        if (TextByMessage(c, &text) && !text.empty()) {
            Line().Hwnd("hwnd", h).Hwnd("static", c).Str("text", text).Emit();
            return 0;
        }
    }
    return Fail(L"no static text", 1);
}

// Drops the & that marks a shortcut letter and turns && into a single &: "いいえ(&N)" gives "いいえ(N)"
// and "A&&B" gives "A&B". A lone & at the very end stays.
std::wstring WithoutMnemonic(const std::wstring& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'&' && i + 1 < s.size()) {
            if (s[i + 1] == L'&') out += L'&';
            ++i;
            if (s[i] != L'&') out += s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// TEXT is a caption, compared without mnemonics and allowing a trailing
// accelerator such as "(N)" ("いいえ" finds "いいえ(&N)"), or "#ID" for the
// control id (IDYES is #6), which does not depend on the system language.
int CmdClickButton(const Args& a) {
    HWND h = NeedWindow(a, 0);
    if (!h || a.pos.size() < 2) return Fail(L"usage: click-button HWND TEXT|#ID", 64);
    const std::wstring& arg = a.pos[1];
    // A "#" with nothing after it is taken as a caption.
    bool by_id = arg.size() > 1 && arg[0] == L'#';
    int want_id = by_id ? static_cast<int>(ToNum(arg.substr(1))) : 0;
    std::wstring want = WithoutMnemonic(arg);
    std::vector<std::wstring> seen;
    for (HWND c : ChildrenOfClass(h, L"Button")) {
        std::wstring text;
        // A button that does not answer is passed over, even when searched for by id.
        if (!TextByMessage(c, &text)) continue;
        std::wstring plain = WithoutMnemonic(text);
        // By caption, "Yes" matches "&Yes" and "Yes(&Y)" but not "Yes to all", since the character
        // after the wanted text must be "(". Case counts. The raw text is compared too, so a
        // caption can be given with its & signs.
        bool match = by_id ? GetDlgCtrlID(c) == want_id
                           : plain == want || text == arg ||
                                 (plain.size() > want.size() && !want.empty() &&
                                  plain.compare(0, want.size(), want) == 0 &&
                                  plain[want.size()] == L'(');
        if (match) {
            // Posted: the click may end a modal loop in the owner, and we
            // must not wait on whatever the owner does next.
            BOOL ok = PostMessageW(c, BM_CLICK, 0, 0);
            Line().Hwnd("hwnd", h).Hwnd("button", c).Str("text", text).Int("ok", ok ? 1 : 0).Emit();
            return ok ? 0 : 2;
        }
        // Kept for the error message, which lists what the box offers and so shows a wrong
        // language or a wrong box at once.
        seen.push_back(text);
    }
    std::wstring all;
    for (auto& s : seen) all += (all.empty() ? L"" : L"|") + s;
    return Fail(L"no button with that caption; buttons: " + all, 1);
}

// A message box of this process, so tests can prove the message-box helpers;
// prints the button pressed (IDOK 1, IDYES 6, IDNO 7...).
int CmdMsgbox(const Args& a) {
    if (a.pos.size() < 2) return Fail(L"usage: msgbox TITLE TEXT [TYPE]", 64);
    UINT type = a.pos.size() > 2 ? static_cast<UINT>(ToNum(a.pos[2])) : MB_OK;
    // Written before the call, because MessageBoxW returns only when the box has been answered.
    Line().Str("event", L"msgbox").Int("pid", GetCurrentProcessId()).Emit();
    int r = MessageBoxW(nullptr, a.pos[1].c_str(), a.pos[0].c_str(), type);
    Line().Str("event", L"answer").Int("result", r).Emit();
    return 0;
}

#pragma pack(push, 2)
// One entry of an icon group as stored in the resource, 14 bytes long. Without the packing of 2
// the compiler would round the size up to 16, and each entry after the first would be read from
// the wrong place.
struct IconGroupEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Looks up one string for a language and code page, such as \StringFileInfo\040904b0\FileVersion.
// The value found points into info, so it is copied into the result. A missing key gives an empty
// string.
std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* lang, const wchar_t* key) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + lang + L"\\" + key;
    void* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &len) || !value) return L"";
    return static_cast<const wchar_t*>(value);
}

// What a built exe carries: icon group 1 with its sizes, manifest 1 and the
// settings that matter in it, and the version strings.
int CmdResources(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: resources FILE", 64);
    const std::wstring& file = a.pos[0];
    // Opened as data: the file's code is not run, and it need not suit this process's
    // architecture.
    HMODULE m = LoadLibraryExW(file.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!m) return Fail(L"cannot open " + file);
    Line line;
    std::string sizes = "[";
    if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14))) {  // RT_GROUP_ICON
        const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(m, r)));
        DWORD size = SizeofResource(m, r);
        // A 6-byte header comes first, with the number of entries in its third WORD, at offset 4.
        // A smaller resource counts as having none.
        WORD count = size >= 6 ? *reinterpret_cast<const WORD*>(p + 4) : 0;
        // Checks that entry i lies fully inside the resource before reading it: three icons need 6
        // + 3 * 14 = 48 bytes.
        for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(IconGroupEntry) <= size; ++i) {
            IconGroupEntry e;
            std::memcpy(&e, p + 6 + i * sizeof e, sizeof e);
            // The width is one byte, too small for 256, so the format stores that size as 0.
            sizes += (i ? "," : "") + std::to_string(e.width ? e.width : 256);
        }
    }
    line.Raw("icon_sizes", sizes + "]");
    std::string manifest;
    if (HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {  // RT_MANIFEST
        // The resource has no terminator, so its length is passed. The copy must be made before
        // FreeLibrary, which takes the mapped bytes away.
        manifest.assign(static_cast<const char*>(LockResource(LoadResource(m, r))), SizeofResource(m, r));
    }
    FreeLibrary(m);
    // These are plain text searches: 1 means the word occurs somewhere in the manifest, not that
    // the setting was parsed.
    line.Int("manifest", manifest.empty() ? 0 : 1)
        .Int("per_monitor_v2", manifest.find("PerMonitorV2") != std::string::npos ? 1 : 0)
        .Int("common_controls_6",
             manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos ? 1 : 0)
        .Int("as_invoker", manifest.find("asInvoker") != std::string::npos ? 1 : 0);

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    // A file without version information leaves out "translation" and the strings, and the command
    // still succeeds.
    if (size) {
        std::vector<BYTE> info(size);
        if (GetFileVersionInfoW(file.c_str(), 0, size, info.data())) {
            struct LangCodePage { WORD lang, codepage; }* tr = nullptr;
            UINT len = 0;
            // Takes the first language pair only. The length check makes sure one whole pair is
            // there.
            if (VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&tr), &len) && len >= sizeof *tr) {
                wchar_t lang[16];
                // The string tables are named by both numbers in hex: language 0x0409 with code
                // page 0x04b0 gives "040904b0".
                std::swprintf(lang, 16, L"%04x%04x", tr->lang, tr->codepage);
                line.Str("translation", lang);
                for (const wchar_t* key : {L"FileDescription", L"FileVersion", L"ProductName",
                                           L"ProductVersion"})
                    line.Str(Utf8(key).c_str(), VersionString(info, lang, key));
            }
        }
    }
    line.Emit();
    return 0;
}

int CmdCursor(const Args&) {
    POINT p = {};
    BOOL ok = GetCursorPos(&p);
    Line().Int("x", p.x).Int("y", p.y).Int("ok", ok ? 1 : 0).Emit();
    return ok ? 0 : 2;
}

// The held state of virtual keys as every process sees it (VK codes, e.g.
// 0x11 for Ctrl, 0x01 for the left button).
int CmdKeyState(const Args& a) {
    if (a.pos.empty()) return Fail(L"usage: keystate VK...", 64);
    for (const auto& vk : a.pos) {
        int code = static_cast<int>(ToNum(vk));
        // The top bit says the key is down now. The low bit, which hints at an earlier press, is
        // masked out.
        Line().Int("vk", code).Int("down", (GetAsyncKeyState(code) & 0x8000) ? 1 : 0).Emit();
    }
    return 0;
}

// Every process with its executable and the process that started it.
int CmdProcs(const Args&) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return Fail(L"no process snapshot");
    PROCESSENTRY32W pe;
    pe.dwSize = sizeof pe;
    // The parent is the id noted when the process started; that parent may have ended since, and
    // its id may belong to another process.
    for (BOOL ok = Process32FirstW(snap, &pe); ok; ok = Process32NextW(snap, &pe))
        Line().Int("pid", pe.th32ProcessID).Str("exe", pe.szExeFile).Int("parent", pe.th32ParentProcessID).Emit();
    CloseHandle(snap);
    return 0;
}

// ---------------------------------------------------------------- dispatch

int Run(const std::wstring& cmd, const Args& a);

// Each answer ends in a "done" line, so the caller knows where it stops
// without a timeout; a wine process start per query costs far more.
int CmdServe(const Args&) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    // Holds what has been read but not yet ended by a newline. Text is converted to wide only for
    // a whole line, so a UTF-8 character split between two reads comes through intact.
    std::string pending;
    char buf[4096];
    DWORD got = 0;
    for (;;) {
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string raw = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            // A blank line is skipped without a "done" line, so a caller must not wait for one.
            if (raw.empty()) continue;
            std::vector<std::wstring> words;
            size_t start = 0;
            for (;;) {
                size_t tab = raw.find('\t', start);
                // Empty fields are kept: "settext", a tab, "0x12", a tab and nothing more gives an
                // empty text as the last word, which clears the control.
                words.push_back(Wide(raw.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            std::wstring cmd = words[0];
            words.erase(words.begin());
            // These commands wait in a loop or a box, or would read the same stdin, and so would
            // hold up all later requests.
            int rc = (cmd == L"serve" || cmd == L"open" || cmd == L"keeper" || cmd == L"msgbox")
                         ? Fail(L"not available in serve mode", 64)
                         : Run(cmd, Parse(words));
            // Sent after failures too; rc is what the command would have returned as its exit
            // code.
            Line().Int("done", 1).Int("rc", rc).Emit();
        }
        // End of input ends the server with 0. A last line without a newline is not run.
        if (!ReadFile(in, buf, sizeof buf, &got, nullptr) || got == 0) return 0;
        pending.append(buf, got);
    }
}

int Run(const std::wstring& cmd, const Args& a) {
    static const std::map<std::wstring, int (*)(const Args&)> commands = {
        {L"open", CmdOpen},
        {L"keeper", CmdKeeper},
        {L"list", CmdList},
        {L"find", CmdFind},
        {L"rect", CmdRect},
        {L"move", CmdMove},
        {L"close", CmdClose},
        {L"show", CmdShow},
        {L"hang", CmdHang},
        {L"settext", CmdSetText},
        {L"settext-child", CmdSetTextChild},
        {L"gettext", CmdGetText},
        {L"gettext-child", CmdGetTextChild},
        {L"fg", CmdFg},
        {L"focus", CmdFocus},
        {L"setfg", CmdSetFg},
        {L"raise", CmdRaise},
        {L"icons", CmdIcons},
        {L"metrics", CmdMetrics},
        {L"pid-alive", CmdPidAlive},
        {L"winver", CmdWinver},
        {L"msgbox-find", CmdMsgboxFind},
        {L"msgbox-text", CmdMsgboxText},
        {L"click-button", CmdClickButton},
        {L"children", CmdChildren},
        {L"tray-forget", CmdTrayForget},
        {L"broadcast", CmdBroadcast},
        {L"post", CmdPost},
        {L"msgbox", CmdMsgbox},
        {L"procs", CmdProcs},
        {L"cursor", CmdCursor},
        {L"keystate", CmdKeyState},
        {L"resources", CmdResources},
        {L"serve", CmdServe},
    };
    auto it = commands.find(cmd);
    if (it == commands.end()) {
        std::wstring names;
        for (auto& c : commands) names += L" " + c.first;
        return Fail(L"unknown command '" + cmd + L"'; commands:" + names, 64);
    }
    return it->second(a);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    // Physical pixels, as Orvane itself sees them; user32 is already loaded.
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    // Looked up at run time, so the program also starts on a Windows whose user32 lacks the
    // function. It has to happen before any window is made or coordinate read, since both depend
    // on the setting.
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        auto set_context = reinterpret_cast<SetContextFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
        if (set_context) set_context(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
    }
    if (argc < 2) return Fail(L"usage: orvtest COMMAND ARGS...", 64);
    // Skips the program name and the command. The check above guarantees that argv + 2 is not past
    // the end; with no arguments the range is empty.
    std::vector<std::wstring> words(argv + 2, argv + argc);
    return Run(argv[1], Parse(words));
}
