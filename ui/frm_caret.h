#pragma once
#include "platform/toolkit.h"

namespace orv {

class App;
class RuntimeState;

// The title-bar icon: a small borderless window that sits on the title bar
// of the foreground application window, just left of its caption buttons.
class FrmCaret : public ui::Form {
public:
    explicit FrmCaret(App& app);
    // The picture, stretched to the window.
    ui::PictureBox imgCaret{*this, "imgCaret"};

    void imgCaret_MouseDown();
    void imgCaret_MouseUp(int button);
    void Form_MouseUp(int button);
    void DblClicked();

private:
    App& app_;
};

// An ordinary, visible, not minimised application window with a caption
// (not a dialog, the taskbar, a shell or desktop host).
bool IsPlainAppWindow(WindowSystem& ws, WindowHandle window);
// The poll tick's title-bar icon step for the foreground window.
void CaretStep(App& app, WindowHandle foreground);
// The title-bar icon counts as hidden (its window is hidden by the caller).
void MarkCaretHidden(RuntimeState& state);

}  // namespace orv
