#pragma once
#include <array>

#include "core/text_bindings.h"
#include "platform/toolkit.h"

namespace orv {

class App;

// The colour chooser: a system colour, a red-green-blue mix, or one of 48
// palette colours. Whatever is picked, ColorRGB is a plain RGB value.
class FrmColorDlg : public ui::Form {
public:
    explicit FrmColorDlg(App& app);
    // Every caption, list item and title in `language`.
    void ApplyTexts(ui::Language language) { texts_.Apply(language); }

    // Shows c and remembers it as the colour Cancel goes back to; loads the
    // dialog first when needed.
    void DefaultColor(Color c);
    // Shows c: a system colour selects its list entry, an RGB colour the sliders.
    void SetColor(Color c);
    // The colour shown, which may name a system colour.
    Color GetColor() const { return pctDesired->BackColor(); }
    // The RGB value taken when the dialog was last closed by OK or Cancel.
    Color ColorRGB() const { return colorRGB_; }
    // True after OK (and after DefaultColor, until Cancel or the close box).
    bool Valid() const { return valid_; }

    std::array<ui::OptionButton*, 2> optSys{};
    ui::ComboBox* cboSysColor = nullptr;
    std::array<ui::Label*, 3> lblCol{};
    std::array<ui::ScrollBar*, 3> vCol{};
    std::array<ui::TextBox*, 3> txtCol{};
    ui::Label* lblPal = nullptr;
    std::array<ui::PictureBox*, 48> pctPal{};
    ui::PictureBox* pctDesired = nullptr;
    ui::Button* cmdOK = nullptr;
    ui::Button* cmdCan = nullptr;

    void cmdOK_Click();
    void cmdCan_Click();

private:
    void ShowColor(Color c);
    Color ShownRGB() const;
    void ApplySliders();
    void SelectSystemColor();
    void TextChanged(int i);

    App& app_;
    ui::TextBindings texts_;
    Color colorRGB_ = 0;
    Color default_ = 0;
    bool valid_ = false;
    bool updating_ = false;
};

// The palette colours, pctPal(6 x column + row), light to dark down a column.
extern const std::array<Color, 48> kPaletteColors;

}  // namespace orv
