/*
 * Recognizes the encoding of the settings bytes by their leading mark and returns the text without
 * it. UTF-16 goes through Utf16ToUtf8, which joins the units into characters and has AppendUtf8
 * write each one; bytes with no known mark pass through unchanged as Ansi.
 */
#include "settings/settings_encoding.h"

#include <cstdint>

namespace orv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The value's range decides the length: U+3042 takes the three-byte branch and becomes E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Surrogate pairs joined; a lone half, and an odd last byte, become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        // A high half can only be joined when two more whole bytes follow, hence i + 3.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step below
                // skips the low half, which would otherwise be read again as a lone one.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only the lone half is replaced; the unit after it is read on its own in the next round.
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : static_cast<char32_t>(u));
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

// substr stops at the end of the bytes, so a file shorter than the mark just compares unequal.
bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

DecodedFile DecodeSettingsBytes(std::string_view bytes) {
    // The three marks differ in their first byte, so the order of these tests does not matter.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return {FileEncoding::Utf8Bom, std::string(bytes.substr(3))};
    if (StartsWith(bytes, "\xFF\xFE")) return {FileEncoding::Utf16Le, Utf16ToUtf8(bytes.substr(2), false)};
    if (StartsWith(bytes, "\xFE\xFF")) return {FileEncoding::Utf16Be, Utf16ToUtf8(bytes.substr(2), true)};
    return {FileEncoding::Ansi, std::string(bytes)};
}

const char* EncodingName(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Ansi: return "ANSI";
        case FileEncoding::Utf8Bom: return "UTF-8 (BOM)";
        case FileEncoding::Utf16Le: return "UTF-16 LE";
        case FileEncoding::Utf16Be: return "UTF-16 BE";
    }
    return "";
}

}  // namespace orv
