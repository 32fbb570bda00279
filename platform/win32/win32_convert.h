#pragma once
// The one place where system types meet the logic's neutral types: window
// handles, rectangles, points and text encodings.
#include "platform/win32/win32_api.h"

#include <string>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv::win32 {

// Window handles are 32 bits wide on every Windows version; the upper half of
// a 64-bit HWND is the sign extension of the lower half.
inline WindowHandle ToHandle(HWND hwnd) {
    return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(hwnd));
}
inline HWND ToHwnd(WindowHandle handle) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(handle)));
}

inline Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Point ToPoint(const POINT& p) { return {p.x, p.y}; }

// Texts inside the program are UTF-8; the system's wide API is UTF-16.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const wchar_t* text, size_t length);
inline std::string Narrow(const std::wstring& text) { return Narrow(text.data(), text.size()); }

// The system's ANSI code page, for the files that are stored in it.
std::string WideToAnsi(const std::wstring& text);
std::wstring AnsiToWide(const std::string& ansi);

// UTF-16 of one code point (a surrogate pair above U+FFFF).
std::wstring CodePointToWide(char32_t ch);

}  // namespace orv::win32
