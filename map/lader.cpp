#include "map/lader.h"

#include <utility>

#include "core/app.h"
#include "core/program.h"
#include "map/map_colors.h"
#include "map/map_draw.h"
#include "map/map_wheel.h"
#include "map/map_window.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr Color kButtonFace = 0xF0F0F0;
constexpr int kEscapeKey = 0x1B;  // VK_ESCAPE
// The system's desktop colour (system colour 1).
constexpr Color kSystemDesktopColour = 0x80000001;

}  // namespace

Lader::Lader(App& app) : ui::Form(app.ui(), "Lader"), app_(app), texts_(app.language), hidden_(app.HiddenWindows) {
    static constexpr std::pair<ui::MenuItem Lader::*, ui::Text> kMenuTexts[] = {
        {&Lader::mnuRoot, ui::Text::MenuRoot},
        {&Lader::mnuDebug, ui::Text::MenuDebug},
        {&Lader::mnuSleep, ui::Text::MenuSleep},
        {&Lader::mnuScrn, ui::Text::MenuScreen},
        {&Lader::mnuReset, ui::Text::MenuJumpHome},
        {&Lader::mnuBack, ui::Text::MenuBack},
        {&Lader::mnuGather, ui::Text::MenuGather},
        {&Lader::mnuBrkup, ui::Text::MenuScatter},
        {&Lader::mnuRegetSize, ui::Text::MenuMeasureAgain},
        {&Lader::mnuIconFix, ui::Text::MenuIconFix},
        {&Lader::mnuSetFPos, ui::Text::MenuSavePlace},
        {&Lader::mnuResFPos, ui::Text::MenuRestorePlace},
        {&Lader::mnuFullMap, ui::Text::MenuFullMap},
        {&Lader::mnuFixMap, ui::Text::MenuFixMap},
        {&Lader::mnuSetMSize, ui::Text::MenuSaveSize},
        {&Lader::mnuResMSize, ui::Text::MenuRestoreSize},
        {&Lader::mnuFloatMap, ui::Text::MenuFloatMap},
        {&Lader::mnuSetMPos, ui::Text::MenuSaveRelative},
        {&Lader::mnuResMPos, ui::Text::MenuRestoreRelative},
        {&Lader::mnuWndConfig, ui::Text::MenuWindowController},
        {&Lader::mnuConfig, ui::Text::MenuOptions},
        {&Lader::mnuExit, ui::Text::MenuExit},
        {&Lader::mnuCloseWnd, ui::Text::MenuClose},
        {&Lader::mnuMinWnd, ui::Text::MenuMinimize},
        {&Lader::mnuFixWin, ui::Text::MenuFix},
        {&Lader::mnuFixCls, ui::Text::MenuByClass},
        {&Lader::mnuFixNam, ui::Text::MenuByCaption},
        {&Lader::mnuUnfixWin, ui::Text::MenuUnfix},
        {&Lader::mnuWPos, ui::Text::MenuStartHere},
        {&Lader::mnuPosCls, ui::Text::MenuByClass},
        {&Lader::mnuPosNam, ui::Text::MenuByCaption},
        {&Lader::mnuTopMost, ui::Text::MenuTopMost},
        {&Lader::mnuHide, ui::Text::MenuHide},
        {&Lader::mnuMoveTo, ui::Text::MenuMoveHere},
        {&Lader::mnuShowHW, ui::Text::MenuShowHidden},
        {&Lader::mnuHW0, ui::Text::MenuNoHidden},
        {&Lader::mnuCan, ui::Text::MenuCancel},
    };
    for (const auto& [item, text] : kMenuTexts) texts_.Caption(this->*item, text);
    texts_.Add([this](ui::Language language) {
        mnuVis.caption_ = ui::TextOf(language, visHides_ ? ui::Text::MenuHideMap : ui::Text::MenuShowMap);
    });
    texts_.Add([this](ui::Language language) { sendToPage_.root.caption_ = ui::TextOf(language, ui::Text::MenuSendToPage); });
    // Untitled, with a thin fixed frame: no caption, no control box, no
    // taskbar button. The settings give it a sizing border when wanted.
    SetCaption(kProgramTitle);
    borderStyle = ui::BorderStyle::FixedDialog;
    hasCaption = false;
    controlBox = false;
    showInTaskbar = false;
    Move(Left(), Top(), 3150, 2430);

    cmdReset.Move(2880, 2160, 255, 255);
    cmdLR1.Move(1440, 2160, 1455, 255);
    cmdLR0.Move(0, 2160, 1455, 255);
    cmdUD1.Move(2880, 1080, 255, 1095);
    cmdUD0.Move(2880, 0, 255, 1095);
    cmdLR0.SetBackColor(kButtonFace);
    cmdLR1.SetBackColor(kButtonFace);
    cmdUD1.SetBackColor(kButtonFace);
    pctLdr.Move(0, 0, 2895, 2175);
    // As designed: the system's desktop colour, the move buttons shown. The
    // settings file, when there is one, sets both again.
    pctLdr.SetBackColor(kSystemDesktopColour);
    lblClass.foreColor = LabelColorOn(ui::ResolveColor(app_.ui(), kSystemDesktopColour));
    lblClass.SetBackColor(ui::ResolveColor(app_.ui(), kSystemDesktopColour));
    buttonsShown_ = true;
    lblClass.Move(0, 1920, 2895, 255);
    // The hover text is empty until the mouse is over a window's mark; an
    // empty label would only hide a strip of the map.
    lblClass.SetVisible(false);
    HSlide.SetVisible(false);
    VSlide.SetVisible(false);

    // Escape leaves the full-screen map, as picking a page in it does.
    DialogKey = [this](int key, int) {
        if (key != kEscapeKey || !app_.state.map.FullMap) return false;
        app_.mapView().ToggleFull();
        return true;
    };
    Timer1.SetInterval(166);
    Timer1.SetTimerEnabled(true);
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.SetInterval(220);
    Timer2.Tick = [this] { Timer2_Timer(); };
    tmrHeldPress.SetInterval(kHeldPressRetryMs);
    tmrHeldPress.Tick = [this] { HeldPressTimer(); };
    pctLdr.MouseDown = [this](int b, int sh, int32_t x, int32_t y) { PctLdrMouseDown(b, sh, x, y); };
    pctLdr.MouseMove = [this](int b, int sh, int32_t x, int32_t y) { PctLdrMouseMove(b, sh, x, y); };
    pctLdr.MouseUp = [this](int b, int sh, int32_t x, int32_t y) { PctLdrMouseUp(b, sh, x, y); };
    pctLdr.DblClick = [this] { PctLdrDblClick(); };
    gesture_.RightClicked = [this](int32_t x, int32_t y) { OpenWindowMenu(x, y); };
    pctLdr.MouseWheel = [this, wheel = MapWheel{}](int delta, int shift) mutable { wheel.Turn(app_, delta, shift); };

    HSlide.Change = [this] {
        if (app_.state.activity.BusyDepth() == 0) ScreenMoveX(app_, HSlide.Value());
    };
    VSlide.Change = [this] {
        if (app_.state.activity.BusyDepth() == 0) ScreenMoveY(app_, VSlide.Value());
    };
    HSlide.Scroll = [this] {
        ScreenMoveX(app_, HSlide.Value());
        app_.ui().PumpMessages();
    };
    Resize = [this] { Form_Resize(); };
    // On a monitor of another DPI the twips stay and the pixels change: the
    // buttons and the picture are drawn again at the new size.
    DpiChanged = [this] { Form_Resize(); };
    // The window is created at its final size: lay it out once it exists.
    Load = [this] { Form_Resize(); };
    // The map is only ever hidden and shown; a close request hides it.
    Unload = [this](bool& cancel) {
        cancel = true;
        Hide();
    };
    WireButtons();

    for (ui::MenuItem* sep : {&mnuHihun6B, &mnuHihunF3, &mnuHihun42, &mnuHihunAEK, &mnuHihun1L, &mnuHihun2O,
                              &mnuHihun3G, &mnuHihun5E, &mnuHihun6Q, &mnuHihun7IG})
        sep->separator = true;
    mnuHihun3G.visible = false;
    mnuHihun6Q.visible = false;
    mnuScrn.children = {&mnuReset, &mnuBack};
    mnuVisual.children = {&mnuIconFix, &mnuSetFPos, &mnuResFPos, &mnuHihunAEK, &mnuFullMap, &mnuHihun1L,
                          &mnuFixMap, &mnuSetMSize, &mnuResMSize, &mnuHihun2O, &mnuFloatMap, &mnuSetMPos, &mnuResMPos};
    mnuRoot.children = {&mnuVis,       &mnuDebug,   &mnuSleep,     &mnuHihun6B, &mnuScrn,   &mnuHihunF3,
                        &mnuGather,    &mnuBrkup,   &mnuHihun42,   &mnuRegetSize, &mnuVisual, &mnuHihun3G,
                        &mnuHihun5E,   &mnuWndConfig, &mnuHihun6Q, &mnuConfig,  &mnuHihun7IG, &mnuExit};
    // State at program start; the settings are applied over it.
    mnuFixMap.checked = true;
    mnuSetMSize.enabled = false;
    mnuResMSize.enabled = false;
    mnuSetMPos.enabled = false;
    mnuResMPos.enabled = false;
    WireWindowMenu();
    WireSendToPage();
}

void Lader::ApplyTexts(ui::Language language) {
    texts_.Apply(language);
}

void Lader::ShowVisCaption(bool hides) {
    visHides_ = hides;
    mnuVis.caption_ = ui::TextOf(texts_.language(), hides ? ui::Text::MenuHideMap : ui::Text::MenuShowMap);
}

}  // namespace orv
