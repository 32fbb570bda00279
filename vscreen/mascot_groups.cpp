#include "vscreen/mascot_groups.h"

#include <algorithm>
#include <cmath>

#include "core/app.h"
#include "core/debug_log.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/snapshot.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

void ClearMascotGroup(App& app, int group);

// Pixels a shown window may stick out past either screen edge.
constexpr int32_t kEdgeSlack = 5;

bool HasParkedMember(const MascotGroup& group) {
    return std::any_of(group.Members.begin(), group.Members.end(),
                       [](const MascotMember& m) { return m.ParkState != 0; });
}

// A bound handle names its member only while the window belongs to the
// group's process: once the window has gone the system may give the same
// handle to a window of another program, which must be left alone.
bool IsLive(App& app, const MascotGroup& group, const MascotMember& member) {
    return member.Handle != 0 && app.ws().GetWindowProcessId(member.Handle) == group.ProcessId;
}

bool IsShown(App& app, WindowHandle window) {
    return window != 0 && (app.ws().GetStyle(window) & ws::kStyleVisible) != 0;
}

// Which edge of the desktop (screen pixels; with several monitors its left
// edge may lie left of the primary's) a window `width` pixels wide with its
// left edge at `left` would be cut off by: 1 the right, -1 the left, 0 neither.
int16_t CrossedEdge(int32_t left, int32_t width, const Rect& desktop) {
    if (left + width > desktop.right + kEdgeSlack) return 1;
    if (left < desktop.left - kEdgeSlack) return -1;
    return 0;
}

// The nearest left edge at which a window `width` pixels wide lies wholly on
// the screen; a window wider than the screen starts at its left edge.
int32_t OnScreenLeft(int32_t left, int32_t width, const Rect& desktop) {
    return std::max<int32_t>(desktop.left, std::min<int32_t>(left, desktop.right - width));
}

void Park(App& app, MascotMember& member, int16_t edge) {
    member.ParkState = edge;
    member.ParkedHidden = !member.ShowPending && !IsShown(app, member.Handle);
    member.ShowPending = false;
    HideWindow(app.mover, member.Handle);
}

// Shows a member that was hidden here; one its program had hidden stays so.
void Unpark(App& app, MascotMember& member) {
    member.ParkState = 0;
    if (!member.ParkedHidden) {
        ShowNoActivate(app.mover, member.Handle);
        member.ShowPending = true;
    }
    member.ParkedHidden = false;
}

void MoveMember(App& app, MascotMember& member, const Rect& rect, int32_t dx) {
    const int32_t width = rect.Width();
    const Rect desktop = DesktopRect(app.state.metrics);
    if (member.ParkState != 0) {
        member.ParkedX += dx;
        // A long move can carry a parked window past the other edge as well:
        // it comes back only where it fits whole.
        const int16_t edge = CrossedEdge(member.ParkedX, width, desktop);
        if (edge != 0) {
            member.ParkState = edge;
            return;
        }
        MoveWindowTo(app.mover, member.Handle, member.ParkedX, rect.top, Redraw::Yes);
        Unpark(app, member);
        return;
    }
    const int32_t left = rect.left + dx;
    member.ParkedX = left;
    const int16_t edge = CrossedEdge(left, width, desktop);
    if (edge != 0) {
        Park(app, member, edge);
        return;
    }
    MoveWindowTo(app.mover, member.Handle, left, rect.top, Redraw::Yes);
    app.log.Add("mt: no" + std::to_string(left));
}

// Moves a character to the left edge `left` (fractional screen pixels,
// rounded halves to even) on the top row of the screen, kept wholly on it.
void PlaceCharacter(App& app, MascotMember& member, double left, int32_t width) {
    const int32_t x = RoundToInt(left);
    member.ParkedX = OnScreenLeft(x, width, DesktopRect(app.state.metrics));
    MoveWindowTo(app.mover, member.Handle, member.ParkedX, 0, Redraw::Yes);
}

// The two characters go symmetric about the middle of the screen at the
// distance their tracked centres have; a lone character goes to the middle.
void PlaceCharacters(App& app, MascotGroup& group) {
    MascotMember& first = group.Members[0];
    MascotMember& second = group.Members[1];
    Rect r0, r1;
    const bool hasFirst = IsLive(app, group, first) && ReadWindowRect(app.mover, first.Handle, r0);
    const bool hasSecond = IsLive(app, group, second) && ReadWindowRect(app.mover, second.Handle, r1);
    const double w0 = r0.Width();
    const double w1 = r1.Width();
    const double distance =
        hasFirst && hasSecond ? (w0 / 2 + first.ParkedX) - (w1 / 2 + second.ParkedX) : 0.0;
    const Rect desktop = DesktopRect(app.state.metrics);
    // Twice the desktop's middle (screen pixels), so one monitor halves as before.
    const double twiceMiddle = 2.0 * desktop.left + desktop.Width();
    if (hasFirst) PlaceCharacter(app, first, (twiceMiddle + distance - w0) / 2, r0.Width());
    if (hasSecond) PlaceCharacter(app, second, (twiceMiddle - distance - w1) / 2, r1.Width());
}

void ShowParkedMembers(App& app, MascotGroup& group) {
    const Rect desktop = DesktopRect(app.state.metrics);
    for (MascotMember& member : group.Members) {
        if (member.ParkState == 0) continue;
        if (!IsLive(app, group, member)) {
            member.ParkState = 0;
            member.ParkedHidden = false;
            continue;
        }
        // A window is shown where it was hidden, unless its program has
        // moved it past an edge meanwhile.
        Rect r;
        if (ReadWindowRect(app.mover, member.Handle, r) && CrossedEdge(r.left, r.Width(), desktop) != 0)
            MoveWindowTo(app.mover, member.Handle, OnScreenLeft(r.left, r.Width(), desktop), r.top, Redraw::Yes);
        Unpark(app, member);
    }
}

}  // namespace

bool UpdateMascotGroups(App& app) {
    MascotGroups& groups = app.Mascots;
    bool anyMascotWindow = false;
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (!IsMascotExe(entry.ExeName)) continue;
        anyMascotWindow = true;
        Rect rect;
        // A window that has gone since the table was built is not bound.
        if (entry.ProcessId == 0 || !ReadWindowRect(app.mover, entry.Handle, rect)) continue;
        BindWindow(groups, entry.Handle, entry.ProcessId, TrimApiString(entry.ClassName), rect.left);
    }
    if (!anyMascotWindow) return false;

    for (int g = 0; g < kMascotGroupCount; ++g) {
        MascotGroup& group = groups.Slots[static_cast<size_t>(g)];
        if (IsInUse(group) && group.Members[0].Handle == 0 && group.Members[1].Handle == 0)
            ClearMascotGroup(app, g);
        bool anyShown = false;
        unsigned parkedMask = 0;
        unsigned boundMask = 0;
        for (int k = 0; k < kMascotMembers; ++k) {
            MascotMember& member = group.Members[static_cast<size_t>(k)];
            if (IsLive(app, group, member) && IsShown(app, member.Handle)) {
                anyShown = true;
                member.ShowPending = false;
            }
            if (member.ParkState != 0) parkedMask |= 1u << k;
            if (member.Handle != 0) boundMask |= 1u << k;
        }
        // Every window hidden, a character parked by us and a character that
        // we did not park hidden as well: its program hid the group. Bring
        // the parked ones back to the screen but leave the group hidden, as
        // its program wants. Message windows hidden by their program say
        // nothing (they hide whenever there is nothing to say), nor do empty
        // member slots: taking either for the program hiding the group would
        // leave a character we hid hidden for good.
        const unsigned characters = 3;
        if (!anyShown && app.settings.Mikire == 1 && (parkedMask & characters) != 0 &&
            (boundMask & ~parkedMask & characters) != 0) {
            RestoreMascotGroup(app, g);
            for (MascotMember& member : group.Members) {
                if (!IsLive(app, group, member)) continue;
                HideWindow(app.mover, member.Handle);
                member.ShowPending = false;
            }
        }
    }
    return std::any_of(groups.Slots.begin(), groups.Slots.end(), IsInUse);
}

void MoveMascotGroup(App& app, int index, const Rect& rect, int32_t dx) {
    // With `Mikire` 2 (or no group left) the window stays where it is.
    if (!UpdateMascotGroups(app) || app.settings.Mikire != 1) return;
    if (index < 0 || index >= app.WindowCount) return;
    const WindowHandle window = app.WindowTable[static_cast<size_t>(index)].Handle;
    // The vertical part of a move never applies to mascot windows.
    for (MascotGroup& group : app.Mascots.Slots)
        for (MascotMember& member : group.Members)
            if (member.Handle == window && IsLive(app, group, member)) MoveMember(app, member, rect, dx);
}

void RestoreMascotGroup(App& app, int group) {
    if (group < 0 || group >= kMascotGroupCount) return;
    MascotGroup& slot = app.Mascots.Slots[static_cast<size_t>(group)];
    if (!IsInUse(slot)) return;
    // Windows parked while `Mikire` was 1 come back whatever it is now:
    // otherwise nothing would ever show them again.
    if (app.settings.Mikire != 1 && !HasParkedMember(slot)) return;
    PlaceCharacters(app, slot);
    ShowParkedMembers(app, slot);
}

void RestoreAllMascotGroups(App& app) {
    for (int g = 0; g < kMascotGroupCount; ++g) RestoreMascotGroup(app, g);
}

namespace {

// Frees one slot.
void ClearMascotGroup(App& app, int group) {
    if (group < 0 || group >= kMascotGroupCount) return;
    app.Mascots.Slots[static_cast<size_t>(group)] = MascotGroup{};
}

}  // namespace

void ReacquireMascotClasses(App& app) {
    // Clearing forgets which windows were hidden here: show them first.
    for (MascotGroup& group : app.Mascots.Slots) ShowParkedMembers(app, group);
    for (int g = 0; g < kMascotGroupCount; ++g) ClearMascotGroup(app, g);
    UpdateMascotGroups(app);
}

void ApplyMikireChange(App& app, int16_t mikire) {
    app.settings.Mikire = mikire;
    // Only groups with parked windows are touched unless the new value is 1.
    if (mikire != 1) RestoreAllMascotGroups(app);
}

bool IsInMascotGroup(App& app, WindowHandle window) {
    if (window == 0) return false;
    for (const MascotGroup& group : app.Mascots.Slots)
        for (const MascotMember& member : group.Members)
            if (member.Handle == window && IsLive(app, group, member)) return true;
    return false;
}

}  // namespace orv
