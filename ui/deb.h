#pragma once
#include "core/text_bindings.h"
#include "platform/toolkit.h"

namespace orv {

class App;

// The debug window: the in-memory log, a refresh and a save to "debug.log".
class Deb : public ui::Form {
public:
    explicit Deb(App& app);
    // Every caption, list item and title in `language`.
    void ApplyTexts(ui::Language language) { texts_.Apply(language); }

    ui::TextBox txtDeb{*this, "txtDeb"};
    ui::Button cmdRef{*this, "cmdRef"};
    ui::Button cmdSaveLog{*this, "cmdSaveLog"};

    void cmdRef_Click();
    void cmdSaveLog_Click();
    // Fills the client area: the log above, the two buttons along the bottom.
    void Form_Resize();

private:
    App& app_;
    ui::TextBindings texts_;
};

// Shows the debug window (not modal) with the log as it is now.
void ShowDebugWindow(App& app);


}  // namespace orv
