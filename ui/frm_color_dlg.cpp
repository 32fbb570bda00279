/*
 * Lets the user pick a colour by system list, sliders, typed numbers or palette, and hands it back
 * as plain RGB. The inputs meet in SetColor, which paints the preview and then brings the other
 * controls into line while updating_ keeps their handlers quiet. The preview is the working state:
 * its back colour may name a system colour, its picture holds the resolved pixels, and OK and
 * Cancel read the result from those pixels. A caller runs DefaultColor, shows the dialog modally,
 * then tests Valid before using ColorRGB.
 */
#include "ui/frm_color_dlg.h"

#include <cmath>
#include <string>

#include "core/app.h"
#include "settings/settings_number.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

constexpr int kLastSystemColor = 24;
// The system colours' names follow each other in the text keys, in index order.
constexpr ui::Text SystemColorName(int index) {
    return static_cast<ui::Text>(static_cast<int>(ui::Text::SysColorScrollBar) + index);
}
// Stops the build when a name is added or removed between the two ends without a matching change
// of kLastSystemColor.
static_assert(SystemColorName(kLastSystemColor) == ui::Text::SysColorInfoBackground);
// Red, green, blue: the same order as vCol, txtCol and the levels in SetColor, which share the
// index.
constexpr ui::Text kLevelNames[] = {ui::Text::ColorDlgRed, ui::Text::ColorDlgGreen, ui::Text::ColorDlgBlue};
// Where the shown colour is read back (twips into the preview).
constexpr int32_t kProbeTwips = 60;

// Palette geometry, twips.
constexpr int32_t kPalLeft = 120, kPalTop = 2790, kPalWidth = 375, kPalHeight = 180, kPalGapX = 45, kPalGapY = 45;

}  // namespace

// Rows top to bottom, each the eight columns left to right (red in the low byte).
static constexpr Color kPaletteRows[6][8] = {
    {0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF},
    {0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF},
    {0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF},
    {0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0},
    {0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080},
    {0x000000, 0x000040, 0x003058, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040},
};

// Turns the rows into column-first order, so that index 6 x column + row matches pctPal. Column 1,
// row 2 becomes index 8 and takes kPaletteRows[2][1], 0x0000FF, pure red.
const std::array<Color, 48> kPaletteColors = [] {
    std::array<Color, 48> colors{};
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 6; ++row) colors[static_cast<size_t>(6 * column + row)] = kPaletteRows[row][column];
    return colors;
}();

FrmColorDlg::FrmColorDlg(App& app) : ui::Form(app.ui(), "frmColorDlg"), app_(app), texts_(app.language) {
    using ui::Text;
    texts_.Caption(*this, Text::ColorDlgCaption);
    borderStyle = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    Move(0, 0, 5895, 4815);

    // Created in tab order.
    optSys[0] = NewControl<ui::OptionButton>("optSys", 0);
    texts_.Caption(*optSys[0], Text::ColorDlgSystem);
    optSys[0]->Move(120, 120, 3360, 300);
    cboSysColor = NewControl<ui::ComboBox>("cboSysColor");
    for (int i = 0; i <= kLastSystemColor; ++i) texts_.Item(*cboSysColor, SystemColorName(i));
    cboSysColor->Move(360, 450, 3180, 330);
    optSys[1] = NewControl<ui::OptionButton>("optSys", 1);
    texts_.Caption(*optSys[1], Text::ColorDlgCustom);
    optSys[1]->Move(120, 900, 3360, 300);
    optSys[1]->SetValue(true);
    for (int i = 0; i < 3; ++i) {
        const int32_t top = 1290 + i * 450;
        lblCol[static_cast<size_t>(i)] = NewControl<ui::Label>("lblCol", i);
        texts_.Caption(*lblCol[static_cast<size_t>(i)], kLevelNames[i]);
        lblCol[static_cast<size_t>(i)]->Move(360, top + 30, 1140, 270);
        vCol[static_cast<size_t>(i)] = NewControl<ui::ScrollBar>("vCol", ui::ScrollBar::Orientation::Horizontal, i);
        vCol[static_cast<size_t>(i)]->SetRange(0, 255);
        vCol[static_cast<size_t>(i)]->largeChange = 32;
        vCol[static_cast<size_t>(i)]->Move(1560, top + 30, 3180, 255);
        txtCol[static_cast<size_t>(i)] = NewControl<ui::TextBox>("txtCol", i);
        txtCol[static_cast<size_t>(i)]->alignRight = true;
        txtCol[static_cast<size_t>(i)]->SetText("0");
        txtCol[static_cast<size_t>(i)]->Move(4860, top, 810, 330);
    }
    lblPal = NewControl<ui::Label>("lblPal");
    texts_.Caption(*lblPal, Text::ColorDlgPalette);
    lblPal->Move(120, 2520, 1500, 270);
    for (int i = 0; i < 48; ++i) {
        const int column = i / 6, row = i % 6;
        ui::PictureBox* box = NewControl<ui::PictureBox>("pctPal", i);
        box->border = true;
        box->SetBackColor(kPaletteColors[static_cast<size_t>(i)]);
        // Box 8 is column 1, row 2: left 120 + 420 = 540, top 2790 + 2 x 225 = 3240.
        box->Move(kPalLeft + column * (kPalWidth + kPalGapX), kPalTop + row * (kPalHeight + kPalGapY), kPalWidth, kPalHeight);
        pctPal[static_cast<size_t>(i)] = box;
    }
    pctDesired = NewControl<ui::PictureBox>("pctDesired");
    pctDesired->border = true;
    pctDesired->Move(3660, 120, 2010, 780);
    cmdOK = NewControl<ui::Button>("cmdOK");
    texts_.Caption(*cmdOK, Text::ColorDlgOk);
    cmdOK->isDefault = true;
    cmdOK->Move(4440, 3240, 1230, 390);
    cmdCan = NewControl<ui::Button>("cmdCan");
    texts_.Caption(*cmdCan, Text::ColorDlgCancel);
    cmdCan->isCancel = true;
    cmdCan->Move(4440, 3750, 1230, 390);
    // Gives the preview its first pixels, so ShownRGB has something to read. The handlers are
    // attached only after this, so filling in the controls above runs none of them.
    ShowColor(0xFFFFFF);

    optSys[0]->Click = [this] { if (!updating_) SelectSystemColor(); };
    optSys[1]->Click = [this] { if (!updating_) ApplySliders(); };
    cboSysColor->Click = [this] { if (!updating_) SelectSystemColor(); };
    for (int i = 0; i < 3; ++i) {
        vCol[static_cast<size_t>(i)]->Change = [this] { if (!updating_) ApplySliders(); };
        vCol[static_cast<size_t>(i)]->Scroll = [this] { if (!updating_) ApplySliders(); };
        txtCol[static_cast<size_t>(i)]->Change = [this, i] { if (!updating_) TextChanged(i); };
    }
    // Needs no updating_ test, as SetColor never touches the palette boxes.
    for (size_t i = 0; i < 48; ++i) pctPal[i]->Click = [this, i] { SetColor(kPaletteColors[i]); };
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCan->Click = [this] { cmdCan_Click(); };
    Load = [this] {
        const RuntimeState& st = app_.state;
        const Size screen = PrimaryScreenSize(st.metrics);
        // Position and size difference are in screen twips, while Width and Height pass the form's
        // own twips back unchanged.
        Move((st.metrics.TwipsPerPixel.TwipsX(screen.w) - ScreenWidth()) / 2,
             (st.metrics.TwipsPerPixel.TwipsY(screen.h) - ScreenHeight()) / 2, Width(), Height());
        // The list is filled already; the first entry shows its colour.
        cboSysColor->SetListIndex(-1);
        // Coming from -1, this is a change even if the first entry was selected before.
        cboSysColor->SetListIndex(0);
    };
    // The close box throws the dialog away; the next use loads it afresh.
    Unload = [this](bool&) { valid_ = false; };
}

void FrmColorDlg::ShowColor(Color c) {
    pctDesired->SetBackColor(c);
    Image& picture = pctDesired->Picture();
    // The box's twips at the DPI of the dialog's monitor.
    const int32_t w = std::max<int32_t>(1, ui::FormPixelsX(*this, pctDesired->Width()));
    // At least one pixel each way, so a tiny box still yields a picture to read from.
    const int32_t h = std::max<int32_t>(1, ui::FormPixelsY(*this, pctDesired->Height()));
    // The picture gets the resolved RGB while the back colour keeps c itself: GetColor can still
    // return a system colour, and ShownRGB a plain one.
    picture.Resize(w, h, ui::ResolveColor(app_.ui(), c));
    pctDesired->Refresh();
}

Color FrmColorDlg::ShownRGB() const {
    // At 15 twips per pixel (96 DPI) this is pixel 4, at 10 (144 DPI) pixel 6, both well inside
    // the preview.
    const auto x = static_cast<int32_t>(kProbeTwips / FormTwipsPerPixelX());
    const auto y = static_cast<int32_t>(kProbeTwips / FormTwipsPerPixelY());
    return pctDesired->Picture().GetPixel(x, y);
}

void FrmColorDlg::SetColor(Color c) {
    // Restored at the end rather than cleared, so a nested call does not lift the guard of the
    // outer one.
    const bool wasUpdating = updating_;
    updating_ = true;
    ShowColor(c);
    if ((c & ui::kSystemColorBit) != 0) {
        int i = static_cast<int>(c & 0xFF);
        // An index past the list, such as 30, selects entry 0; the preview still shows c.
        if (i > kLastSystemColor) i = 0;
        optSys[0]->SetValue(true);
        cboSysColor->SetListIndex(i);
    } else {
        optSys[1]->SetValue(true);
    }
    // Sliders and numbers show what the colour is now, a system colour too.
    const Color rgb = ui::ResolveColor(app_.ui(), c);
    const int levels[] = {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
    for (size_t i = 0; i < 3; ++i) {
        vCol[i]->SetValue(levels[i]);
        txtCol[i]->SetText(std::to_string(levels[i]));
    }
    updating_ = wasUpdating;
}

void FrmColorDlg::ApplySliders() {
    // The sliders run from 0 to 255, so the narrowing loses nothing. SetColor writes the same
    // levels back to them, and without updating_ their handlers would call this again.
    SetColor(Rgb(static_cast<uint8_t>(vCol[0]->Value()), static_cast<uint8_t>(vCol[1]->Value()),
                 static_cast<uint8_t>(vCol[2]->Value())));
}

void FrmColorDlg::SelectSystemColor() {
    // With no selection the list gives -1, which counts as the first colour.
    const int i = std::max(0, cboSysColor->ListIndex());
    SetColor(ui::SystemColorOf(i));
}

void FrmColorDlg::TextChanged(int i) {
    const double v = LeadingNumber(txtCol[static_cast<size_t>(i)]->Text());
    // A number out of range, such as 300, changes neither slider nor colour and stays in the box
    // as typed.
    if (v < 0 || v > 255) return;
    // Only the slider is set here; its Change handler carries the new level on to the preview and
    // the numbers. Halves go to even: 126.5 gives 126, 127.5 gives 128.
    vCol[static_cast<size_t>(i)]->SetValue(static_cast<int32_t>(RoundHalfEven(v)));
}

void FrmColorDlg::DefaultColor(Color c) {
    // Must come before SetColor: the Load handler selects the first system colour and would
    // replace c.
    LoadForm();
    SetColor(c);
    valid_ = true;
    default_ = c;
}

void FrmColorDlg::cmdOK_Click() {
    valid_ = true;
    // Read from the pixels, so a chosen system colour is returned as the RGB it has at this
    // moment.
    colorRGB_ = ShownRGB();
    Hide();
}

void FrmColorDlg::cmdCan_Click() {
    // Only the preview goes back, enough for ShownRGB to resolve the default colour. List, sliders
    // and numbers keep their state until the next SetColor.
    ShowColor(default_);
    colorRGB_ = ShownRGB();
    // Tells the caller to keep its own colour, although colorRGB_ has just been set.
    valid_ = false;
    Hide();
}

}  // namespace orv
