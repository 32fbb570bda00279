/*
 * Builds the one-line texts that show windows and rules in two lists, and turns a rule's line back
 * into an entry. Widths are counted in columns by decoding one UTF-8 character at a time and
 * asking the window system how wide it is. RuleRowText and RuleFromRow mirror each other: the
 * enabled marker takes exactly the first byte, and the place, when wanted, follows the last colon.
 */
#include "rules/wnd_ctl_rows.h"

#include "platform/window_system.h"
#include "settings/settings_number.h"

namespace orv {

namespace {

// Decodes the UTF-8 character at `at` and moves `at` past it. A stray byte
// stands for itself, so that a broken text still counts every byte.
char32_t NextChar(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t n = 1;
    char32_t ch = lead;
    if ((lead & 0xE0) == 0xC0) n = 2, ch = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) n = 3, ch = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) n = 4, ch = lead & 0x07;
    // A sequence that would run past the end of the text falls through to the single-byte case, so
    // the loop never reads beyond the view. Example: E3 81 82 starts with 3, becomes 0xC1, then
    // 0x3042.
    if (n > 1 && at + n <= text.size()) {
        for (size_t k = 1; k < n; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        at += n;
        return ch;
    }
    at += 1;
    return lead;
}

// Text without a leading number gives 0, and so does a number outside the int32 range.
int32_t RoundedNumber(std::string_view text) {
    const std::optional<int32_t> v = ToInt32(LeadingNumber(text));
    return v ? *v : 0;
}

// 21 columns and three dots fill the same 24 columns as a padded title; a double-byte character
// starting after 20 taken columns makes it 25.
constexpr int kTitleColumns = 24;
constexpr int kCutColumns = 21;

}  // namespace

int AnsiWidth(WindowSystem& ws, std::string_view text) {
    int width = 0;
    for (size_t at = 0; at < text.size();) width += ws.AnsiCharWidth(NextChar(text, at));
    return width;
}

std::string AnsiLeft(WindowSystem& ws, std::string_view text, int width) {
    int taken = 0;
    size_t at = 0;
    while (at < text.size() && taken < width) taken += ws.AnsiCharWidth(NextChar(text, at));
    return std::string(text.substr(0, at));
}

std::string WindowRowText(WindowSystem& ws, const WindowEntry& window) {
    std::string row = (window.Flags & FlagTopmost) ? "+" : " ";
    row += '"';
    const int width = AnsiWidth(ws, window.Title);
    if (width <= kTitleColumns) {
        row += window.Title;
        row.append(static_cast<size_t>(kTitleColumns - width), ' ');
    } else {
        row += AnsiLeft(ws, window.Title, kCutColumns) + "...";
    }
    row += "\"  (" + window.ClassName + "/" + window.ExeName + ")";
    return row;
}

std::string RuleRowText(const RuleEntry& entry, bool withPlace) {
    std::string row = entry.Enabled != kFalse16 ? "*" : " ";
    row += entry.Text;
    if (withPlace) row += ":" + std::to_string(entry.X) + "," + std::to_string(entry.Y);
    return row;
}

RuleEntry RuleFromRow(std::string_view row, bool withPlace) {
    RuleEntry entry;
    // An empty row has no marker, and substr(1) on it would throw.
    if (row.empty()) return entry;
    entry.Enabled = row[0] == '*' ? kTrue16 : kFalse16;
    const std::string_view body = row.substr(1);
    // The text may hold colons itself: "*a:b:3,4" gives the text "a:b" with X 3 and Y 4.
    const size_t colon = withPlace ? body.rfind(':') : std::string_view::npos;
    if (colon == std::string_view::npos) {
        entry.Text = std::string(body);
        return entry;
    }
    entry.Text = std::string(body.substr(0, colon));
    const std::string_view place = body.substr(colon + 1);
    const size_t comma = place.find(',');
    entry.X = RoundedNumber(place.substr(0, comma));
    if (comma != std::string_view::npos) entry.Y = RoundedNumber(place.substr(comma + 1));
    return entry;
}

bool RowHasPlace(std::string_view row) {
    const size_t colon = row.rfind(':');
    const size_t comma = row.rfind(',');
    // The marker is the first character; the text before the colon must not
    // be empty, or the saved entry would end its list.
    return colon != std::string_view::npos && colon > 1 && comma != std::string_view::npos && comma > colon + 1;
}

}  // namespace orv
