#include "core/app.h"

#include "core/deb.h"
#include "core/form1.h"
#include "map/lader.h"
#include "ui/frm_caret.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"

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

FrmConfig& App::frmConfig() {
    if (!frmConfig_) frmConfig_ = std::make_unique<FrmConfig>(*this);
    return *frmConfig_;
}

FrmColorDlg& App::frmColorDlg() {
    if (!frmColorDlg_) frmColorDlg_ = std::make_unique<FrmColorDlg>(*this);
    return *frmColorDlg_;
}

void EnterBusy(App& app) { ++app.state.BusyDepth; }

void LeaveBusy(App& app) {
    if (--app.state.BusyDepth < 0) app.state.BusyDepth = 0;
}

void PumpMessages(App& app) { app.ui().PumpMessages(); }

}  // namespace orv
