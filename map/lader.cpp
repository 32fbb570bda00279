#include "map/lader.h"

#include "core/app.h"
#include "core/program.h"
#include "ui/system_menu.h"

namespace orv {

Lader::Lader(App& app) : ui::Form(app.ui(), "Lader"), app_(app) {
    SetCaption(kProgramTitle);
    borderStyle = ui::BorderStyle::SizableToolWindow;
    showInTaskbar = false;
    Timer1.SetInterval(166);
    Timer2.SetInterval(220);

    for (ui::MenuItem* sep : {&mnuHihun6B, &mnuHihunF3, &mnuHihun42, &mnuHihunAEK, &mnuHihun1L, &mnuHihun2O,
                              &mnuHihun3G, &mnuHihun5E, &mnuHihun6Q, &mnuHihun7IG})
        sep->separator = true;
    mnuHihun3G.visible = false;
    mnuHihun6Q.visible = false;
    mnuScrn.children = {&mnuReset};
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
    WireSystemMenu(app_, *this);
}

}  // namespace orv
