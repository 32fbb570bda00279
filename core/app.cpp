#include "core/app.h"

#include "core/deb.h"
#include "core/form1.h"
#include "map/lader.h"
#include "rules/frm_wnd_ctl.h"
#include "ui/frm_caret.h"

namespace orv {

App::App(Platform p) : platform(p) {}

// Forms are destroyed before the platform they live on.
App::~App() = default;

Form1& App::form1() {
    if (!form1_) form1_ = std::make_unique<Form1>(*this);
    return *form1_;
}

Lader& App::lader() {
    if (!lader_) lader_ = std::make_unique<Lader>(*this);
    return *lader_;
}

FrmCaret& App::frmCaret() {
    if (!frmCaret_) frmCaret_ = std::make_unique<FrmCaret>(*this);
    return *frmCaret_;
}

Deb& App::deb() {
    if (!deb_) deb_ = std::make_unique<Deb>(*this);
    return *deb_;
}

FrmWndCtl& App::frmWndCtl() {
    if (!frmWndCtl_) frmWndCtl_ = std::make_unique<FrmWndCtl>(*this);
    return *frmWndCtl_;
}

void EnterBusy(App& app) { ++app.state.BusyDepth; }

void LeaveBusy(App& app) {
    if (--app.state.BusyDepth < 0) app.state.BusyDepth = 0;
}

void PumpMessages(App& app) { app.ui().PumpMessages(); }

}  // namespace orv
