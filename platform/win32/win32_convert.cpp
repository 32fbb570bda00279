/*
 * Converts text between UTF-16 and a byte code page. The public text functions only pick the code
 * page, UTF-8 or the system's ANSI one; both helpers ask the system twice, first for the length,
 * then to fill a string of that size. Empty input or a failed length query gives an empty string.
 */
#include "platform/win32/win32_convert.h"

namespace orv::win32 {

namespace {

std::wstring ToWide(UINT codePage, const std::string& bytes) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string FromWide(UINT codePage, const wchar_t* text, size_t length) {
    if (length == 0) return {};
    const int n = WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

std::wstring Widen(const std::string& utf8) { return ToWide(CP_UTF8, utf8); }
std::string Narrow(const wchar_t* text, size_t length) { return FromWide(CP_UTF8, text, length); }
std::string WideToAnsi(const std::wstring& text) { return FromWide(CP_ACP, text.data(), text.size()); }
std::wstring AnsiToWide(const std::string& ansi) { return ToWide(CP_ACP, ansi); }

std::wstring CodePointToWide(char32_t ch) {
    if (ch < 0x10000) return std::wstring(1, static_cast<wchar_t>(ch));
    // For U+1F600, v is 0xF600: the high half is 0xD800 + 0x3D = 0xD83D, the low half 0xDC00 +
    // 0x200 = 0xDE00.
    const char32_t v = ch - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace orv::win32
