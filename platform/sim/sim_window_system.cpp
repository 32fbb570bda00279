/*
 * Answers window and file calls from in-memory state, so a test can set up a system and read
 * afterwards what was asked of it. Window queries look the handle up in the world on each call, so
 * a window destroyed between two calls is simply not found. Changing calls are recorded before the
 * handle is checked, except SetWindowPos, which goes straight to the world; the no-wait forms
 * queue their change instead of making it here. The file half keeps contents in a map under
 * lower-cased paths, with flags that make chosen operations fail.
 */
#include "platform/sim/sim_window_system.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace orv::sim {

namespace {

// 254 bytes leave room for the closing null in such a buffer. The count is of bytes, not
// characters: a 300-byte title comes back as its first 254 bytes.
std::string Cut254(const std::string& s) {
    // The program reads texts through 255-byte buffers.
    return s.size() > 254 ? s.substr(0, 254) : s;
}

// Converts chunk by chunk through a fixed buffer. When the converter cannot be opened, the text
// comes back unchanged rather than empty.
std::string Convert(const std::string& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    // iconv takes a pointer to non-const bytes and moves it forward, so it works on a copy.
    std::string src = in;
    char* inPtr = src.data();
    size_t inLeft = src.size();
    char buf[256];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // What was converted before a failure is kept first, so that a "?" lands at the place of
        // the bad character.
        out.append(buf, static_cast<size_t>(outPtr - buf));
        // E2BIG only means that buf is full: the pointers already stand at the rest, and the next
        // round goes on from there.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // Unmappable or broken input: the system puts "?" there.
            out.push_back('?');
            ++inPtr;
            --inLeft;
            // In UTF-8 the continuation bytes (10xxxxxx) of the bad character are skipped too, so
            // a four-byte character without a mapping gives one "?" and not four. In a code page
            // such bytes can start a character of their own, so there just one byte is dropped.
            while (inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80 && std::string(from) == "UTF-8") {
                ++inPtr;
                --inLeft;
            }
        }
    }
    iconv_close(cd);
    return out;
}

// A code page not listed here is treated as Western European, CP1252.
const char* CodePageName(uint32_t cp) {
    switch (cp) {
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        default: return "CP1252";
    }
}

}  // namespace

// The front of the Z order is the topmost window; 0 means that there are no windows.
WindowHandle SimWindowSystem::GetTopWindow() {
    const auto& z = world_.ZOrder();
    return z.empty() ? 0 : z.front();
}

WindowHandle SimWindowSystem::GetNextWindow(WindowHandle window) { return world_.NextInZOrder(window); }

std::string SimWindowSystem::GetClassName(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? Cut254(w->className) : std::string();
}

std::string SimWindowSystem::GetWindowText(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? Cut254(w->title) : std::string();
}

uint32_t SimWindowSystem::GetStyle(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->style : 0;
}

uint32_t SimWindowSystem::GetExStyle(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->exStyle : 0;
}

void SimWindowSystem::SetStyle(WindowHandle window, uint32_t style) {
    // The call must be recorded before the next step, which copies the last recorded call into the
    // waits.
    world_.Record({SimCall::Kind::SetStyle, window, 0, 0, 0, 0, 0, style});
    // The style change is sent to the window: the call waits for its owner.
    if (world_.Unanswering(window)) world_.waits.push_back(world_.calls.back());
    // The style changes at once even for a window that does not answer; the wait is noted, not
    // simulated.
    if (SimWindow* w = world_.Find(window)) w->style = style;
}

// Leaves the window's style alone: GetStyle gives the old value until the world carries out the
// queued call.
void SimWindowSystem::SetStyleNoWait(WindowHandle window, uint32_t style) {
    const SimCall call{SimCall::Kind::SetStyleNoWait, window, 0, 0, 0, 0, 0, style};
    world_.Record(call);
    world_.Queue(call);
}

WindowHandle SimWindowSystem::GetParent(WindowHandle window) {
    // The system names the owner of a top-level window only for a popup.
    const SimWindow* w = world_.Find(window);
    if (!w) return 0;
    // An owned window without the popup style therefore gives 0 here, while GetOwner still names
    // its owner.
    return w->isChild || (w->style & ws::kStylePopup) ? w->parent : 0;
}

bool SimWindowSystem::IsWindow(WindowHandle window) { return world_.Exists(window); }

bool SimWindowSystem::IsWindowVisible(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    if (!w || !(w->style & ws::kStyleVisible)) return false;
    // A child is visible only if its whole chain of parents is; a parent that is not found makes
    // it hidden.
    if (w->isChild) return IsWindowVisible(w->parent);
    return true;
}

bool SimWindowSystem::GetWindowRect(WindowHandle window, Rect& rect) {
    // Counted before the lookup, so questions about windows that are gone count too.
    ++world_.windowRectQuestions[window];
    SimWindow* w = world_.Find(window);
    // Plays a window that closes between being listed and being measured. The pointer is cleared
    // because the window it pointed to has just been destroyed, and the call then fails as for an
    // unknown handle.
    if (w && w->vanishOnRead) {
        world_.DestroyWindow(window);
        w = nullptr;
    }
    if (!w) {
        rect = {};
        return false;
    }
    rect = w->rect;
    return true;
}

uint32_t SimWindowSystem::GetWindowProcessId(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->processId : 0;
}

uint32_t SimWindowSystem::GetWindowThreadId(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->threadId : 0;
}

// An empty class name or title matches anything, so leaving both empty finds the topmost window.
// With several matches the one highest in the Z order wins.
WindowHandle SimWindowSystem::FindWindow(const std::string& className, const std::string& title) {
    for (WindowHandle h : world_.ZOrder()) {
        const SimWindow& w = world_.Get(h);
        if ((className.empty() || w.className == className) && (title.empty() || w.title == title)) return h;
    }
    return 0;
}

uintptr_t SimWindowSystem::GetClassIcon(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->classIcon : 0;
}

uintptr_t SimWindowSystem::GetClassSmallIcon(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w ? w->classSmallIcon : 0;
}

// A message with a deadline: a window that does not answer gives nothing,
// and the deadline bounds the wait (so it is no wait without end).
uintptr_t SimWindowSystem::GetWindowSmallIcon(WindowHandle window, uint32_t) {
    // The time limit is ignored: a window that does not answer gives 0 at once.
    const SimWindow* w = world_.Find(window);
    return w && !world_.Unanswering(window) ? w->smallIcon : 0;
}

namespace {

// Stretched as DrawIconEx stretches an icon to the size asked for.
bool Stretch(const Image& src, int32_t size, Image& out) {
    // On failure the output picture is left as it was.
    if (src.Empty() || size <= 0) return false;
    out = Image(size, size, 0);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            // Takes the nearest source pixel, rounding down: from 32 to 16 pixels, column 5 reads
            // column 10; from 16 to 32 it reads column 2. As x stays below size, sx stays below
            // the source width.
            const int32_t sx = x * src.Width() / size, sy = y * src.Height() / size;
            out.SetPixel(x, y, src.GetPixel(sx, sy));
            out.SetAlpha(x, y, src.Alpha(sx, sy));
        }
    return true;
}

}  // namespace

// Icons are kept by program name, so two processes of the same program give the same icon.
bool SimWindowSystem::ExecutableIcon(uint32_t processId, int32_t size, Image& out) {
    auto it = world_.exeIcons.find(world_.ExeNameOf(processId));
    return it != world_.exeIcons.end() && Stretch(it->second, size, out);
}

// A child has a parent but no owner and gives 0. Unlike GetParent, the popup style plays no part.
WindowHandle SimWindowSystem::GetOwner(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w && !w->isChild ? w->parent : 0;
}

bool SimWindowSystem::RasteriseIcon(uintptr_t icon, int32_t size, Image& out) {
    auto it = world_.icons.find(icon);
    return it != world_.icons.end() && Stretch(it->second, size, out);
}

// Paints a plain 32 by 32 square whose colour is the low 24 bits of the handle, so a test can tell
// from the pixels which icon was asked for: handle 0x1234 gives colour 0x001234. The icons
// registered in the world are not consulted, and the background colour is ignored.
bool SimWindowSystem::IconPixels(uintptr_t icon, Color, Image& picture) {
    if (icon == 0) return false;
    picture = Image(32, 32, static_cast<Color>(icon & 0xFFFFFF));
    return true;
}

bool SimWindowSystem::IsHungAppWindow(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w && w->hung;
}

// No time passes: the limit is ignored, and the window either answers now or counts as too slow.
bool SimWindowSystem::AnswersWithin(WindowHandle window, uint32_t) {
    return world_.Exists(window) && !world_.Unanswering(window);
}

bool SimWindowSystem::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx,
                                   int32_t cy, uint32_t flags) {
    return world_.ApplySetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

bool SimWindowSystem::ShowWindow(WindowHandle window, int command) {
    world_.Record({SimCall::Kind::ShowWindow, window, 0, 0, 0, 0, 0, static_cast<uint32_t>(command)});
    // The wait is noted from the call just recorded, so this must follow Record. The show itself
    // is still applied.
    if (world_.Unanswering(window)) world_.waits.push_back(world_.calls.back());
    return world_.ApplyShow(window, command);
}

// True means that the request was queued, not that the window has changed. For an unknown window
// the call is recorded but not queued.
bool SimWindowSystem::ShowWindowAsync(WindowHandle window, int command) {
    const SimCall call{SimCall::Kind::ShowWindowAsync, window, 0, 0, 0, 0, 0, static_cast<uint32_t>(command)};
    world_.Record(call);
    if (!world_.Exists(window)) return false;
    world_.Queue(call);
    return true;
}

bool SimWindowSystem::SetForegroundWindow(WindowHandle window) {
    world_.Record({SimCall::Kind::SetForeground, window});
    if (!world_.Exists(window)) return false;
    world_.SetForeground(window);
    return true;
}

bool SimWindowSystem::BringWindowToTop(WindowHandle window) {
    world_.Record({SimCall::Kind::BringToTop, window});
    if (!world_.Exists(window)) return false;
    world_.RaiseToTop(window);
    return true;
}

// The pairs are ordered and may repeat: after attaching 5 to 9, detaching 9 from 5 fails, and
// attaching the same pair twice takes two detaches.
bool SimWindowSystem::AttachThreadInput(uint32_t fromThread, uint32_t toThread, bool attach) {
    world_.Record({SimCall::Kind::AttachInput, 0, 0, static_cast<int32_t>(fromThread), static_cast<int32_t>(toThread), 0, 0,
                   attach ? 1u : 0u});
    const auto pair = std::make_pair(fromThread, toThread);
    if (attach) {
        attachedThreads.push_back(pair);
    } else {
        auto it = std::find(attachedThreads.begin(), attachedThreads.end(), pair);
        if (it == attachedThreads.end()) return false;
        attachedThreads.erase(it);
    }
    return true;
}

// Sets the minimize bit at once and keeps a maximize bit that is already there.
bool SimWindowSystem::MinimizeWindow(WindowHandle window) {
    world_.Record({SimCall::Kind::Minimize, window});
    SimWindow* w = world_.Find(window);
    if (!w) return false;
    w->style |= ws::kStyleMinimize;
    return true;
}

// Just records the request: the window stays in the world, and a test that wants it closed must
// remove it itself.
bool SimWindowSystem::PostClose(WindowHandle window) {
    world_.Record({SimCall::Kind::PostClose, window});
    return world_.Exists(window);
}

bool SimWindowSystem::PostNull(WindowHandle window) {
    world_.Record({SimCall::Kind::PostNull, window});
    return world_.Exists(window);
}

bool SimWindowSystem::PostSysCommand(WindowHandle window, uint32_t command) {
    world_.Record({SimCall::Kind::PostSysCommand, window, 0, 0, 0, 0, 0, command});
    SimWindow* w = world_.Find(window);
    if (!w) return false;
    // Restore clears both bits in one step, so a window minimized from the maximized state comes
    // back normal. Other commands are recorded without effect and still return true.
    if (command == ws::kScRestore) w->style &= ~(ws::kStyleMinimize | ws::kStyleMaximize);
    return true;
}

void SimWindowSystem::InvalidateScreenRect(const Rect& rect) {
    // Recorded as position and size, not as the four edges of the rectangle.
    world_.Record({SimCall::Kind::Invalidate, 0, 0, rect.left, rect.top, rect.Width(), rect.Height(), 0});
}

void SimWindowSystem::RedrawAllWindows() { world_.Record({SimCall::Kind::RedrawAll}); }

void SimWindowSystem::RedrawWindow(WindowHandle window) { world_.Record({SimCall::Kind::RedrawWindow, window}); }

bool SimWindowSystem::HasUnpaintedArea(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return w && w->unpainted;
}

// Records one call for each area against the desktop window, so an empty list leaves no trace.
void SimWindowSystem::RedrawDesktop(const std::vector<Rect>& areas) {
    for (const Rect& r : areas)
        world_.Record({SimCall::Kind::RedrawDesktop, world_.desktopWindow, 0, r.left, r.top, r.Width(), r.Height(), 0});
}

int16_t SimWindowSystem::GetKeyState(int virtualKey) {
    // The top bit means "held down" and makes the result negative. The low toggle bit is not
    // simulated, so a lock key's on state cannot be read here.
    return world_.KeyDown(virtualKey) ? static_cast<int16_t>(0x8000) : static_cast<int16_t>(0);
}

int32_t SimWindowSystem::GetSystemMetrics(int index) {
    switch (index) {
        case ws::kSmCxScreen: return world_.screen.w;
        case ws::kSmCyScreen: return world_.screen.h;
        case ws::kSmCxFrame: return world_.frame.w;
        case ws::kSmCyFrame: return world_.frame.h;
        case ws::kSmCxDlgFrame: return world_.dialogFrame.w;
        case ws::kSmCyDlgFrame: return world_.dialogFrame.h;
        case ws::kSmCxSize: return world_.captionButton.w;
        case ws::kSmCySize: return world_.captionButton.h;
        case ws::kSmXVirtualScreen: return world_.VirtualScreen().left;
        case ws::kSmYVirtualScreen: return world_.VirtualScreen().top;
        case ws::kSmCxVirtualScreen: return world_.VirtualScreen().Width();
        case ws::kSmCyVirtualScreen: return world_.VirtualScreen().Height();
        case ws::kSmCMonitors: return static_cast<int32_t>(world_.Monitors().size());
        // An index not listed gives 0, which a caller cannot tell from a true zero such as a
        // virtual screen starting at 0.
        default: return 0;
    }
}

bool SimWindowSystem::SetLayeredAlpha(WindowHandle window, uint8_t alpha) {
    world_.Record({SimCall::Kind::SetLayered, window, 0, 0, 0, 0, 0, alpha});
    // The alpha is remembered only when the call succeeds, so layeredAlpha holds no entry for a
    // refused window.
    if (!world_.layered || !world_.Exists(window)) return false;
    layeredAlpha[window] = alpha;
    return true;
}

// Both name lookups share one counter, raised even when the source is switched off in the world,
// so a test can see how often the program asks.
std::string SimWindowSystem::ExeNameByToolhelp(uint32_t processId) {
    ++exeNameLookups;
    return world_.toolhelp ? world_.ExeNameOf(processId) : std::string();
}

std::string SimWindowSystem::ExeNameByPsapi(uint32_t processId) {
    ++exeNameLookups;
    return world_.psapi ? world_.ExeNameOf(processId) : std::string();
}

std::string SimWindowSystem::Utf8ToAnsi(const std::string& utf8) {
    return Convert(utf8, CodePageName(world_.codePage), "UTF-8");
}

std::string SimWindowSystem::AnsiToUtf8(const std::string& ansi) {
    return Convert(ansi, "UTF-8", CodePageName(world_.codePage));
}

// Gives the columns a character takes in the current code page, 1 or 2, by encoding it as UTF-8
// and converting that. U+3042 becomes E3 81 82, which is 82 A0 in CP932, so 2. In CP1252 it has no
// mapping and becomes "?", so 1.
int SimWindowSystem::AnsiCharWidth(char32_t ch) {
    if (ch < 0x80) return 1;
    std::string utf8;
    if (ch < 0x800) {
        utf8 += static_cast<char>(0xC0 | (ch >> 6));
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (ch >> 12));
        utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (ch >> 18));
        utf8 += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
    const std::string ansi = Utf8ToAnsi(utf8);
    return ansi.size() >= 2 ? 2 : 1;
}

// ---- Files ----

std::string SimFileSystem::Key(const std::string& path) {
    // Lower-casing makes "Data.INI" and "data.ini" the same file. Slashes are not unified, so
    // paths must be spelled with the same separators. The lambda takes unsigned char because
    // tolower is undefined for negative values, which bytes from 0x80 up could be.
    std::string k = path;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

bool SimFileSystem::IsReadOnly(const std::string& path) {
    auto it = files.find(Key(path));
    return it != files.end() && it->second.readOnly;
}

bool SimFileSystem::ReadFile(const std::string& path, std::string& bytes) {
    auto it = files.find(Key(path));
    // On failure the caller's bytes are left untouched.
    if (it == files.end() || it->second.unreadable) return false;
    bytes = it->second.bytes;
    return true;
}

bool SimFileSystem::WriteFile(const std::string& path, const std::string& bytes) {
    // The hook runs before the checks, so it also sees writes that then fail, and flags it changes
    // count for this very write.
    if (onWrite) onWrite(path);
    if (failAllWrites || IsReadOnly(path)) return false;
    // An existing file is judged by its own flag, a missing one by the folder's: in a read-only
    // folder an existing file can still be overwritten, but no new one can be made.
    if (auto it = files.find(Key(path)); it != files.end() ? it->second.unreadable : folderReadOnly) return false;
    auto& f = files[Key(path)];
    // Plays a disk that fills up: with a limit of 10, writing 25 bytes leaves the first 10 in the
    // file and fails, while exactly 10 bytes succeed. A negative limit switches this off.
    if (failWritesAfter >= 0 && static_cast<long long>(bytes.size()) > failWritesAfter) {
        f.bytes = bytes.substr(0, static_cast<size_t>(failWritesAfter));
        return false;
    }
    f.bytes = bytes;
    return true;
}

bool SimFileSystem::ReplaceFile(const std::string& path, const std::string& bytes) {
    return SaveFile(path, bytes) == SaveOutcome::Saved;
}

// As the real one: a new file beside the target, then swapped in.
SaveOutcome SimFileSystem::SaveFile(const std::string& path, const std::string& bytes) {
    auto target = files.find(Key(path));
    // The target is checked before anything is written, so CannotOpen means that no temporary file
    // was made and the write hook did not run.
    if (target != files.end() && (target->second.readOnly || target->second.unreadable)) return SaveOutcome::CannotOpen;
    if (folderReadOnly) return SaveOutcome::CannotOpen;
    const std::string temp = path + ".tmp";
    // The write goes to the temporary path, which is also the path the hook sees. If it fails
    // partway, the partial file is removed and the target keeps its old contents.
    if (!WriteFile(temp, bytes)) {
        files.erase(Key(temp));
        return SaveOutcome::WriteFailed;
    }
    // The whole entry is copied, flags included, and not just the bytes.
    files[Key(path)] = files[Key(temp)];
    files.erase(Key(temp));
    return SaveOutcome::Saved;
}

bool SimFileSystem::RenameFile(const std::string& from, const std::string& to) {
    auto source = files.find(Key(from));
    if (source == files.end() || source->second.unreadable || folderReadOnly) return false;
    if (auto target = files.find(Key(to)); target != files.end() && (target->second.readOnly || target->second.unreadable))
        return false;
    // Taken out before the erase, which ends the life of the source entry. Erasing before storing
    // also keeps a rename that changes only the case: both names have the same key, and the other
    // order would delete the file.
    File moved = source->second;
    files.erase(source);
    files[Key(to)] = std::move(moved);
    return true;
}

bool SimFileSystem::CopyFile(const std::string& from, const std::string& to) {
    auto it = files.find(Key(from));
    if (it == files.end() || it->second.unreadable || failAllWrites) return false;
    auto& dest = files[Key(to)];
    if (dest.readOnly) return false;
    // Only the contents are copied; the target keeps its own flags. The write hook is not called
    // for copies.
    dest.bytes = it->second.bytes;
    return true;
}

bool SimFileSystem::DeleteFile(const std::string& path) {
    auto it = files.find(Key(path));
    // Removing an entry changes the folder, so a read-only folder refuses it even when the file
    // itself is writable.
    if (it == files.end() || it->second.readOnly || it->second.unreadable || folderReadOnly) return false;
    files.erase(it);
    return true;
}

bool SimWindowSystem::GetVisibleFrame(WindowHandle window, Rect& frame) {
    const SimWindow* w = world_.Find(window);
    if (!world_.visibleFrames || !w) return false;
    // The border holds a width for each side, not coordinates: a window at 100, 100, 500, 400 with
    // borders 7, 0, 7, 7 has the visible frame 107, 100, 493, 393.
    const Rect& b = w->invisibleBorder;
    frame = {w->rect.left + b.left, w->rect.top + b.top, w->rect.right - b.right, w->rect.bottom - b.bottom};
    return true;
}

// A window that is not per-monitor aware is drawn at the system's DPI.
uint32_t SimWindowSystem::GetWindowDpi(WindowHandle window) {
    ++world_.windowDpiQuestions;
    const SimWindow* w = world_.Find(window);
    if (!w) return 0;
    // A window with a DPI of 144 that is not per-monitor aware gives 96 when the system runs at
    // 96.
    return w->perMonitorDpiAware ? w->dpi : static_cast<uint32_t>(world_.dpi.w);
}

// Without the desktop window manager nothing is cloaked, whatever the window's own field says.
bool SimWindowSystem::IsWindowCloaked(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    return world_.dwm && w && w->cloaked != 0;
}

bool SimWindowSystem::IsOnCurrentVirtualDesktop(WindowHandle window) {
    const SimWindow* w = world_.Find(window);
    // In doubt the answer is yes: an unknown window, or a world without the desktop window
    // manager, counts as on the current desktop.
    return !(world_.dwm && w && w->onOtherDesktop);
}

}  // namespace orv::sim
