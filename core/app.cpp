#include "core/app.h"

#include "core/deb.h"
#include "core/form1.h"
#include "map/lader.h"
#include "rules/frm_wnd_ctl.h"
#include "ui/frm_caret.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"

namespace orv {

App::App(Platform p) : platform(p) { CreateForms(); }

// The native windows go while every form and control is still whole; the
// models are then destroyed before the platform they live on.
App::~App() { ReleaseForms(); }

namespace {

template <class F>
F& Make(std::unique_ptr<F>& slot, std::vector<ui::Form*>& forms, App& app) {
    slot = std::make_unique<F>(app);
    forms.push_back(slot.get());
    return *slot;
}

}  // namespace

// A new window of the program is one more line here. Only the models are
// made: each native window appears when its form is loaded or shown.
void App::CreateForms() {
    Make(form1_, forms_, *this);
    Make(lader_, forms_, *this);
    Make(frmCaret_, forms_, *this);
    Make(deb_, forms_, *this);
    Make(frmWndCtl_, forms_, *this);
    Make(frmConfig_, forms_, *this);
    Make(frmColorDlg_, forms_, *this);
}

void App::ReleaseForms() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->ReleaseWindow();
}

void EnterBusy(App& app) { ++app.state.activity.BusyDepth; }

void LeaveBusy(App& app) {
    if (--app.state.activity.BusyDepth < 0) app.state.activity.BusyDepth = 0;
}

void PumpMessages(App& app) { app.ui().PumpMessages(); }

}  // namespace orv
