#include "ui/frm_caret.h"

#include "core/app.h"

// The title-bar icon's placement and clicks are built with the icon itself;
// until then it stays hidden.
namespace orv {

FrmCaret::FrmCaret(App& app) : ui::Form(app.ui(), "frmCaret"), app_(app) {
    borderStyle = ui::BorderStyle::None;
    hasCaption = false;
    showInTaskbar = false;
    toolWindow = true;
    Move(0, 0, 240, 240);
}

void PlaceMapAtCaret(App&) {}

void CaretStep(App&, WindowHandle) {}

}  // namespace orv
