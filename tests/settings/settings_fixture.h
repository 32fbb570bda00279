#pragma once
// Shared by the settings tests: the file written at the first start, and a
// model to read into and write from without an App.

#include <stdexcept>
#include <string>
#include <string_view>

#include "rules/builtin_exclusions.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"

namespace orv::test {

// Lines joined with CR LF, the last one included.
inline std::string CrLf(std::string_view lines) {
    std::string out;
    for (const char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Work area at the top-left of the screen, no rule entries, no kept lines.
inline const std::string& DefaultFileText() {
    static const std::string text = CrLf(R"($Config of Orvane version 2.2.1 (55)

[Action]
VDispMode=0
Pull=16
hMulti=3
vMulti=3
InitPos=0
Interval=200
AutoMove=1
TaskBarSense=1
AutoMoveSnap=1
MapMoveSnap=0
JumpOnDClk=1
VpS=1
VpA=5
VpD=20
MapAnimation=1
AnimationType=0
Mikire=2
XPFolderWnd=0
OutWindow=0

[Visual Settings]
IconVis=1
IconLeft=0
IconTop=0
IconFix=0
MapLeft=555
MapTop=0
MapResizable=1
MapWidth=3225
MapHeight=2505
MapButtons=1
AutoPos=1
TrayIcon=1
Caret=0
CaretSpacing=0
TakeSticked=1
Transparency=100
TopMost=1

[Map View]
ColorMode=0
DeskColor=A56E3A
FrameColor=FFFFFF
WindowFrames=0
SplitEnabled=1
SplitMode=0
SplitColor=000000
Frame_Norm=F0F0F0
Frame_Grad=808080
Frame_Act=A00000
Frame_Fix=0020FF
Frame_Light=FFFFFF
Frame_Shadow=000000

[Action Keys]
KeyMask=6
KeyEnabled=1
MoveMask=6
MoveEnabled=1
PageMask=1
DragWindow=1
Key_UP=38
Key_DOWN=40
Key_LEFT=37
Key_RIGHT=39
Key_INIT=71
Key_DISP=80
Key_FULL=76
Key_EXIT=88
Key_MENU=121
JumpKeyCode0=48
JumpKeyCode1=49
JumpKeyCode2=50
JumpKeyCode3=51
JumpKeyCode4=52
JumpKeyCode5=53
JumpKeyCode6=54
JumpKeyCode7=55
JumpKeyCode8=56
JumpKeyCode9=57

[Per Window Controls]

)");
    return text;
}

// Settings, rules and Pull as the defaults procedure leaves them.
struct Model {
    Settings settings;
    FixedWindowRules rules;
    int16_t pullUnits = 0;

    Model() {
        pullUnits = SetTableDefaults(settings, 0, 0);
        SetBuiltInExclusions(rules);
    }
    ReadResult Read(std::string_view text, ReadOptions options = {}) {
        return ReadSettingsText(text, SettingsModel{settings, rules, pullUnits}, options);
    }
    std::string Write() const { return WriteSettingsText(settings, rules, pullUnits); }
    const RuleRow& Row(const char* key) const {
        for (const RuleList& list : kRuleLists)
            if (std::string_view(list.key) == key) return RowOf(rules, list);
        throw std::invalid_argument(key);
    }
};

}  // namespace orv::test
