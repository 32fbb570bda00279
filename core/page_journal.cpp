/*
 * Turns a Journal into checksummed text and back, and tells which journaled windows may still be
 * acted on. WriteJournal emits one line per fact through short-lived LineWriter objects, then
 * closes with a window count and a sum of the text before that last line. ReadJournal walks the
 * same lines in the same order and refuses spellings the writer does not use, so a change to a
 * line's form has to be made in both. After a successful read, DropEntriesOutOfRange removes
 * rectangles that cannot be used, and IsSameWindow has to confirm a window before it is touched.
 * No state is kept between calls.
 */
#include "core/page_journal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <set>


namespace orv {

namespace {

// Compared whole with the first line, so changing a single character makes journals already on
// disk unreadable.
constexpr std::string_view kMagic = "Orvane page journal 1";

// FNV-1a over the text before the last line: a journal cut short or changed
// by hand or by a damaged disk fails it.
uint32_t Checksum(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended, so the sum does not depend
        // on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Class and executable names may hold blanks or anything else; they are
// written as one word, with blanks, controls, DEL and '%' as %XX, and the
// empty name as a lone '%'.
bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

// "My App.exe" becomes "My%20App.exe" and "100%" becomes "100%25". Bytes from 0x80 up pass
// unchanged, so UTF-8 names stay readable. Without the escapes a blank would split the name into
// two words and shift the fields after it.
void AppendName(std::string& out, const std::string& name) {
    if (name.empty()) {
        out += '%';
        return;
    }
    // Most names need no escape, so they are appended in one piece.
    if (std::none_of(name.begin(), name.end(), [](char c) { return NeedsEscape(static_cast<unsigned char>(c)); })) {
        out += name;
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

// Upper case only, to match AppendName; the fixed-width numbers elsewhere use lower case and have
// their own parser.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only the writer's own form is accepted: every escape needed, none more.
bool DecodeName(std::string_view word, std::string& name) {
    name.clear();
    // Has to come before the loop, which would take the lone '%' for an escape cut short.
    if (word == "%") return true;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c != '%') {
            if (NeedsEscape(c)) return false;
            name += word[i];
            continue;
        }
        // Both digits must be there: for "a%2", i is 1 and i + 2 equals the size of 3, so the word
        // is refused.
        if (i + 2 >= word.size()) return false;
        const int high = HexDigit(word[i + 1]), low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0) return false;
        const auto decoded = static_cast<unsigned char>(high * 16 + low);
        // "%41" is refused because 'A' is written plain. Each name thus has exactly one spelling.
        if (!NeedsEscape(decoded)) return false;
        name += static_cast<char>(decoded);
        i += 2;
    }
    // An empty word, as left by two blanks in a row, is not a name; the empty name is spelled "%".
    return !name.empty();
}

// The one table of spellings: ParseShow compares against it, so the writer and the reader cannot
// drift apart. Normal leaves the switch for the last return.
const char* ShowWord(ShowState show) {
    switch (show) {
    case ShowState::Maximized: return "maximized";
    case ShowState::Minimized: return "minimized";
    case ShowState::Hidden: return "hidden";
    case ShowState::Normal: break;
    }
    return "normal";
}

// A new ShowState needs its word in ShowWord and a place in this list, otherwise journals holding
// it cannot be read back.
bool ParseShow(std::string_view word, ShowState& show) {
    for (const ShowState s : {ShowState::Normal, ShowState::Maximized, ShowState::Minimized, ShowState::Hidden})
        if (word == ShowWord(s)) {
            show = s;
            return true;
        }
    return false;
}

// Takes exactly `digits` lower-case digits: with 8, "0000002a" gives 42, while "2a" and "0000002A"
// are refused. The fixed width also rules out overflow, as 8 digits fill 32 bits and 16 fill 64.
// The value may be partly written when this returns false.
template <typename Int>
bool ParseHexDigits(std::string_view word, size_t digits, Int& value) {
    if (word.size() != digits) return false;
    value = 0;
    for (const char c : word) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return false;
        value = static_cast<Int>(value * 16 + static_cast<Int>(digit));
    }
    return true;
}

bool ParseHex8(std::string_view word, uint32_t& value) { return ParseHexDigits(word, 8, value); }
// A file time; zero is never written (it means unknown).
bool ParseTime(std::string_view word, uint64_t& value) { return ParseHexDigits(word, 16, value) && value != 0; }

// Decimal as std::to_string writes it: no '+', no leading zeros, no "-0".
template <typename Int>
bool ParseNumber(std::string_view word, Int& value) {
    if (word.empty()) return false;
    const size_t digits = word[0] == '-' ? 1 : 0;
    if (digits == word.size()) return false;
    // Refuses "007" and "-05" by their length and "-0" by its sign; a plain "0" passes.
    if (word[digits] == '0' && (word.size() > digits + 1 || digits == 1)) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars reports a number too large for the type, and a '-' before an unsigned one, as an
    // error. The end check refuses a tail such as "12x".
    return error == std::errc() && end == word.data() + word.size();
}

// The program's view and screen never leave the coordinates the system can
// hold: a journal that says otherwise is not its own.
constexpr int32_t kScreenSpan = kCoordinateMax - kCoordinateMin + 1;
bool AllInRange(Point p) { return InCoordinateRange(p.x) && InCoordinateRange(p.y); }
bool AllInRange(const Rect& r) {
    return InCoordinateRange(r.left) && InCoordinateRange(r.top) && InCoordinateRange(r.right) &&
           InCoordinateRange(r.bottom);
}

// The words of one line, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
    // There is always at least one word, so callers may look at words[0] even for an empty line.
    // Two blanks in a row, or one at the end, give an empty word, which the callers' counts or
    // parsers then refuse.
    std::vector<std::string_view> words;
    size_t start = 0;
    for (;;) {
        const size_t blank = line.find(' ', start);
        words.push_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos) return words;
        start = blank + 1;
    }
}

// Walks the text line by line; every line must end in '\n'.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        const size_t end = text_.find('\n', pos_);
        // Text after the last '\n' is not handed out as a line, so a journal cut off in the middle
        // of a line fails here, before the checksum is reached.
        if (end == std::string_view::npos) return false;
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Reads "key n1 n2 ..." into the given numbers.
template <typename... Ints>
bool ParseLine(std::string_view line, std::string_view key, Ints&... values) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != sizeof...(values) + 1 || words[0] != key) return false;
    size_t i = 1;
    // The fold runs left to right and stops at the first failure, so the words meet the arguments
    // in order. The count check above keeps the index within the list.
    return (ParseNumber(words[i++], values) && ...);
}

bool ParseMonitor(std::string_view line, MonitorInfo& m) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 10 || words[0] != "monitor") return false;
    int32_t* const numbers[] = {&m.area.left, &m.area.top, &m.area.right, &m.area.bottom,
                                &m.work.left, &m.work.top, &m.work.right, &m.work.bottom};
    for (size_t i = 0; i < 8; ++i)
        if (!ParseNumber(words[i + 1], *numbers[i])) return false;
    if (words[9] != "primary" && words[9] != "other") return false;
    m.primary = words[9] == "primary";
    // Both rectangles must have an area, which is stricter than ParseRect, where a window may have
    // no width or height.
    return m.area.right > m.area.left && m.area.bottom > m.area.top && m.work.right > m.work.left &&
           m.work.bottom > m.work.top;
}

// The caller makes sure that words at to at + 3 exist.
bool ParseRect(const std::vector<std::string_view>& words, size_t at, Rect& r) {
    return ParseNumber(words[at], r.left) && ParseNumber(words[at + 1], r.top) && ParseNumber(words[at + 2], r.right) &&
           ParseNumber(words[at + 3], r.bottom) && r.right >= r.left && r.bottom >= r.top;
}

// "window handle process show l t r b exe class", then "started time" where
// the process's start is known, then "left l t r b" in a closed journal.
bool ParseWindow(std::string_view line, bool closed, JournalWindow& w) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 10 || words[0] != "window") return false;
    // The handle and the class name must be present, since a window cannot be recognised without
    // them. The executable may be the empty name, which IsSameWindow treats as unknown.
    if (!(ParseHex8(words[1], w.handle) && w.handle != 0 && ParseNumber(words[2], w.processId) &&
          ParseShow(words[3], w.show) && ParseRect(words, 4, w.rect) && DecodeName(words[8], w.exeName) &&
          DecodeName(words[9], w.className) && !w.className.empty()))
        return false;
    // The ten fixed words are used up; `at` now moves over the optional groups, in the order
    // WriteJournal adds them.
    size_t at = 10;
    if (at + 2 <= words.size() && words[at] == "started") {
        if (!ParseTime(words[at + 1], w.processStart)) return false;
        at += 2;
    }
    // "left" is required in a closed journal. In an open one it is not consumed, so the final
    // count check refuses it.
    if (closed) {
        if (at + 5 > words.size() || words[at] != "left" || !ParseRect(words, at + 1, w.leftAt)) return false;
        at += 5;
    }
    return at == words.size();
}

// Appends words one by one, without a string made for each.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}
    LineWriter& Word(std::string_view word) {
        if (!first_) out_ += ' ';
        first_ = false;
        out_ += word;
        return *this;
    }
    template <typename Int>
    LineWriter& Number(Int value) {
        // The longest 64-bit decimal, sign included, takes 20 characters, so to_chars has room
        // enough.
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        return Word(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    LineWriter& Hex(uint32_t value) { return HexDigits(value, 8); }
    LineWriter& Time(uint64_t value) { return HexDigits(value, 16); }
    LineWriter& Numbers(const Rect& r) { return Number(r.left).Number(r.top).Number(r.right).Number(r.bottom); }
    // Does the blank itself instead of going through Word, because AppendName writes straight into
    // the output.
    LineWriter& Name(const std::string& name) {
        if (!first_) out_ += ' ';
        first_ = false;
        AppendName(out_, name);
        return *this;
    }
    // The line ends when the writer is destroyed: at the semicolon for a temporary, at the closing
    // brace for a named one. Two writers alive on the same text would mix their lines.
    ~LineWriter() { out_ += '\n'; }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

private:
    LineWriter& HexDigits(uint64_t value, int count) {
        static constexpr char kHex[] = "0123456789abcdef";
        char digits[16];
        // Fills from the right, with leading zeros: 42 with a count of 8 gives "0000002a". The
        // count may not exceed the 16 characters of the buffer.
        for (int i = count - 1; i >= 0; --i, value >>= 4) digits[i] = kHex[value & 15];
        return Word(std::string_view(digits, static_cast<size_t>(count)));
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace

// Decides whether the grid, work area and monitor lines are written at all; the reader refuses an
// empty grid or work area, so these must not be written.
bool HasPages(const Journal& j) {
    return j.grid.w > 0 && j.grid.h > 0 && j.workArea.right > j.workArea.left && j.workArea.bottom > j.workArea.top;
}

Point DesktopOriginOf(const Journal& j) {
    const Rect desktop = BoundingRect(j.monitors);
    return {desktop.left, desktop.top};
}

// The guardian and DropEntriesOutOfRange both convert through this, so an entry is checked at the
// same place it would later be moved to.
Coordinates CoordinatesOf(const Journal& j) { return {DesktopOriginOf(j), j.screen, j.viewPos}; }

std::string WriteJournal(const Journal& j) {
    std::string text;
    text.reserve(160 + j.windows.size() * 80);
    LineWriter(text).Word(kMagic);
    LineWriter(text).Word("owner").Number(j.ownerProcessId);
    LineWriter(text).Word("state").Word(j.closed ? "closed" : "open");
    // Zero means unknown and ParseTime refuses it, so the line is left out instead.
    if (j.written != 0) LineWriter(text).Word("written").Time(j.written);
    LineWriter(text)
        .Word("view")
        .Number(j.mode)
        .Number(j.viewPos.x)
        .Number(j.viewPos.y)
        .Number(j.initialViewPos.x)
        .Number(j.initialViewPos.y)
        .Number(j.viewOffset.x)
        .Number(j.viewOffset.y);
    LineWriter(text).Word("screen").Number(j.screen.w).Number(j.screen.h).Number(j.workAreaTop);
    if (HasPages(j)) {
        LineWriter(text).Word("grid").Number(j.grid.w).Number(j.grid.h);
        LineWriter(text)
            .Word("workarea")
            .Number(j.workArea.left)
            .Number(j.workArea.top)
            .Number(j.workArea.right)
            .Number(j.workArea.bottom);
        // One monitor is the screen itself: no line for it.
        if (j.monitors.size() > 1)
            for (const MonitorInfo& m : j.monitors)
                LineWriter(text)
                    .Word("monitor")
                    .Number(m.area.left)
                    .Number(m.area.top)
                    .Number(m.area.right)
                    .Number(m.area.bottom)
                    .Number(m.work.left)
                    .Number(m.work.top)
                    .Number(m.work.right)
                    .Number(m.work.bottom)
                    .Word(m.primary ? "primary" : "other");
    }
    // Windows past the limit are left out, and the end line carries this count rather than the
    // size of the list; the reader compares it with the lines it found.
    const size_t count = std::min(j.windows.size(), kJournalWindowLimit);
    for (size_t i = 0; i < count; ++i) {
        const JournalWindow& w = j.windows[i];
        // Named because optional words follow; its '\n' is added at the end of each pass, before
        // the sum is taken.
        LineWriter line(text);
        line.Word("window")
            .Hex(w.handle)
            .Number(w.processId)
            .Word(ShowWord(w.show))
            .Numbers(w.rect)
            .Name(w.exeName)
            .Name(w.className);
        if (w.processStart != 0) line.Word("started").Time(w.processStart);
        if (j.closed) line.Word("left").Numbers(w.leftAt);
    }
    // Taken before the end line is begun, so it covers the text up to and including the last '\n'
    // before it.
    const uint32_t sum = Checksum(text);
    LineWriter(text).Word("end").Number(count).Hex(sum);
    return text;
}

bool ReadJournal(std::string_view text, Journal& out) {
    // Filled aside and moved to `out` only after the checksum has passed, so a refused journal
    // leaves the caller's untouched.
    Journal j;
    Lines lines(text);
    std::string_view line;
    if (!lines.Next(line) || line != kMagic) return false;
    if (!lines.Next(line) || !ParseLine(line, "owner", j.ownerProcessId)) return false;
    if (!lines.Next(line)) return false;
    if (line == "state closed") j.closed = true;
    else if (line != "state open") return false;
    if (!lines.Next(line)) return false;
    // This line is optional. When it is there, one more line is read, so that `line` holds the
    // view line either way.
    if (line.substr(0, 8) == "written ") {
        if (!ParseTime(line.substr(8), j.written) || !lines.Next(line)) return false;
    }
    if (!ParseLine(line, "view", j.mode, j.viewPos.x, j.viewPos.y, j.initialViewPos.x,
                                        j.initialViewPos.y, j.viewOffset.x, j.viewOffset.y))
        return false;
    if (j.mode != 0 && j.mode != 1) return false;
    if (!lines.Next(line) || !ParseLine(line, "screen", j.screen.w, j.screen.h, j.workAreaTop)) return false;
    if (j.screen.w <= 0 || j.screen.h <= 0 || j.screen.w > kScreenSpan || j.screen.h > kScreenSpan) return false;
    if (!InCoordinateRange(j.workAreaTop) || !AllInRange(j.viewPos) || !AllInRange(j.initialViewPos) ||
        !AllInRange(j.viewOffset))
        return false;
    // The grid and work-area lines came later, and the monitor lines later
    // still: a journal without them is read as before, one with a grid must
    // have the work area, and monitor lines come for several monitors only.
    size_t lineStart = lines.Position();
    if (!lines.Next(line)) return false;
    // Remembers where the current line begins. When that turns out to be the end line, this is how
    // much of the text the checksum covers.
    const auto next = [&] {
        lineStart = lines.Position();
        return lines.Next(line);
    };
    if (line.substr(0, 5) == "grid ") {
        if (!ParseLine(line, "grid", j.grid.w, j.grid.h) || j.grid.w <= 0 || j.grid.h <= 0) return false;
        if (!lines.Next(line) || !ParseLine(line, "workarea", j.workArea.left, j.workArea.top, j.workArea.right,
                                            j.workArea.bottom) ||
            j.workArea.right <= j.workArea.left || j.workArea.bottom <= j.workArea.top || !AllInRange(j.workArea))
            return false;
        if (!next()) return false;
        while (line.substr(0, 8) == "monitor ") {
            MonitorInfo m;
            if (!ParseMonitor(line, m) || !AllInRange(m.area) || !AllInRange(m.work)) return false;
            j.monitors.push_back(m);
            if (!next()) return false;
        }
        // The writer adds monitor lines only for two or more.
        if (j.monitors.size() == 1) return false;
    }
    // One monitor is the screen at 0, 0: it ends where the coordinates do.
    if (j.monitors.empty() && (j.screen.w > kCoordinateMax + 1 || j.screen.h > kCoordinateMax + 1)) return false;

    std::set<WindowHandle> seen;
    // The first pass uses the line already read above, which was neither a grid nor a monitor
    // line; later passes fetch their own.
    for (bool first = true;; first = false) {
        if (!first && !next()) return false;
        if (line.substr(0, 4) == "end ") {
            const std::vector<std::string_view> words = Words(line);
            size_t count = 0;
            uint32_t sum = 0;
            // The count must match, the sum must cover the text up to this line, and nothing may
            // follow it.
            if (words.size() != 3 || !ParseNumber(words[1], count) || count != j.windows.size() ||
                !ParseHex8(words[2], sum) || sum != Checksum(text.substr(0, lineStart)) || !lines.AtEnd())
                return false;
            break;
        }
        if (j.windows.size() >= kJournalWindowLimit) return false;
        JournalWindow w;
        // One bad line or a handle named twice refuses the whole journal, not just that entry.
        if (!ParseWindow(line, j.closed, w) || !seen.insert(w.handle).second) return false;
        j.windows.push_back(std::move(w));
    }
    out = std::move(j);
    return true;
}

size_t DropEntriesOutOfRange(Journal& j) {
    // Where virtual 0, 0 lay on the screen: the entries are offset from it.
    const Point toScreen = CoordinatesOf(j).VirtualToScreen(Point{});
    // Widened: a forged entry may lie anywhere an int32 reaches.
    const auto inRange = [](const Rect& r, Point by) {
        const auto in = [](int64_t v) { return v >= kCoordinateMin && v <= kCoordinateMax; };
        return in(int64_t{r.left} + by.x) && in(int64_t{r.top} + by.y) && in(int64_t{r.right} + by.x) &&
               in(int64_t{r.bottom} + by.y);
    };
    const size_t before = j.windows.size();
    // Only the entries that do not fit are dropped; the others stay in order. leftAt is already in
    // screen pixels, so it is tested with no offset.
    std::erase_if(j.windows, [&](const JournalWindow& w) {
        return !inRange(w.rect, toScreen) || (j.closed && !inRange(w.leftAt, {}));
    });
    return before - j.windows.size();
}

// The handle is not compared: the caller has looked the live window up by it. Windows reuses
// handles and process ids, so the process, its start time, the class and the executable have to
// agree as far as they are known.
bool IsSameWindow(const JournalWindow& entry, const Journal& journal, const LiveWindow& live, PlaceKept kept) {
    if (entry.processId != live.processId || entry.className != live.className) return false;
    if (live.processStart != 0) {
        if (entry.processStart != 0 && entry.processStart != live.processStart) return false;
        // A process started after the journal was written cannot have owned a window named in it.
        // This catches a reused process id even where the entry has no start time.
        if (journal.written != 0 && live.processStart > journal.written) return false;
    }
    switch (kept) {
    // live.rect is not looked at here; the guardian leaves it empty.
    case PlaceKept::Any: break;
    case PlaceKept::Size:
        if (entry.rect.Width() != live.rect.Width() || entry.rect.Height() != live.rect.Height()) return false;
        break;
    case PlaceKept::Exact:
        // leftAt is filled only in a closed journal, so an open one can never match exactly.
        if (!journal.closed || entry.leftAt != live.rect) return false;
        break;
    }
    // An executable that could not be read on either side is no evidence against a match.
    if (entry.exeName.empty() || live.exeName.empty()) return true;
    return std::equal(entry.exeName.begin(), entry.exeName.end(), live.exeName.begin(), live.exeName.end(),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values, hence the casts. Case
                          // is ignored because Windows file names do not depend on it.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace orv
