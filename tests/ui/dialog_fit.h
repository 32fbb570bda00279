#pragma once
// Whether the texts of the program's dialogs fit their controls: each
// caption measured with the platform's own text metrics (the labels' font at
// a given DPI) against the control's width, and no two controls of one page
// overlapping. Run over the sim and, in the contract, over the real system.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/app.h"
#include "map/lader.h"
#include "ui/deb.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"

namespace orv::test {

// What a control draws beside its text, in twips (they grow with the DPI as
// the font does): the box or circle and its gap, a button's edges, a
// frame's indent on both sides, a list's arrow button.
inline constexpr int32_t kCheckGlyphTwips = 20 * 15;
inline constexpr int32_t kButtonEdgesTwips = 10 * 15;
inline constexpr int32_t kFrameIndentTwips = 18 * 15;
inline constexpr int32_t kComboArrowTwips = 26 * 15;

inline std::string CaptionOf(const ui::Control& c) {
    if (auto* b = dynamic_cast<const ui::Button*>(&c)) return b->Caption();
    if (auto* l = dynamic_cast<const ui::Label*>(&c)) return l->Caption();
    if (auto* f = dynamic_cast<const ui::Frame*>(&c)) return f->Caption();
    if (auto* k = dynamic_cast<const ui::CheckBox*>(&c)) return k->Caption();
    if (auto* o = dynamic_cast<const ui::OptionButton*>(&c)) return o->Caption();
    return {};
}

inline std::string NameOf(const ui::Control& c) {
    return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

// Problems with one group of controls shown together: a text wider or
// taller than its control, a control beyond the client area, two controls
// on top of each other.
inline void FitGroup(ui::Backend& backend, const ui::Form& form, const std::vector<ui::Control*>& group, Size dpi,
                     const std::string& where, std::vector<std::string>& problems) {
    std::vector<const ui::Control*> placed;
    for (const ui::Control* c : group) {
        if (!c->Visible()) continue;
        const ui::ControlKind kind = c->Kind();
        if (kind == ui::ControlKind::Timer) continue;
        const std::string label = where + " " + NameOf(*c);
        int32_t needed = 0, neededHeight = 0;
        if (kind == ui::ControlKind::ComboBox) {
            const auto& list = static_cast<const ui::ComboBox&>(*c);
            for (int i = 0; i < list.Count(); ++i)
                needed = std::max(needed, backend.LabelTextSize(list.Item(i), dpi).w + kComboArrowTwips);
        } else if (const std::string caption = CaptionOf(*c); !caption.empty()) {
            const Size text = backend.LabelTextSize(caption, dpi);
            neededHeight = text.h;
            needed = text.w + (kind == ui::ControlKind::CheckBox || kind == ui::ControlKind::OptionButton ? kCheckGlyphTwips
                               : kind == ui::ControlKind::Button                                          ? kButtonEdgesTwips
                               : kind == ui::ControlKind::Frame                                           ? kFrameIndentTwips
                                                                                                          : 0);
        }
        if (needed > c->Width())
            problems.push_back(label + " \"" + CaptionOf(*c) + "\" needs " + std::to_string(needed) + " twips, has " +
                               std::to_string(c->Width()));
        if (neededHeight > c->Height())
            problems.push_back(label + " \"" + CaptionOf(*c) + "\" is " + std::to_string(neededHeight) +
                               " twips high, has " + std::to_string(c->Height()));
        if (c->Left() < 0 || c->Top() < 0 || c->Left() + c->Width() > form.ScaleWidth() ||
            c->Top() + c->Height() > form.ScaleHeight())
            problems.push_back(label + " lies beyond the client area");
        // A frame holds the controls drawn over it.
        if (kind != ui::ControlKind::Frame) placed.push_back(c);
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const ui::Control &a = *placed[i], &b = *placed[j];
            const bool apart = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                               a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
            if (!apart) problems.push_back(where + " " + NameOf(a) + " overlaps " + NameOf(b));
        }
}

// Loaded for the measure (a loaded form knows its client area), then as it was.
class LoadedForMeasure {
public:
    explicit LoadedForMeasure(ui::Form& form) : form_(form), was_(form.IsLoaded()) {
        if (!was_) form_.LoadForm();
    }
    ~LoadedForMeasure() {
        if (!was_) form_.UnloadForm();
    }
    LoadedForMeasure(const LoadedForMeasure&) = delete;
    LoadedForMeasure& operator=(const LoadedForMeasure&) = delete;

private:
    ui::Form& form_;
    bool was_;
};

// Every dialog of the program, each options page as it is shown; empty when
// everything fits at `dpi`.
inline std::vector<std::string> DialogFitProblems(App& app, Size dpi) {
    ui::Backend& backend = app.ui();
    std::vector<std::string> problems;
    {
        FrmConfig& config = app.frmConfig();
        const LoadedForMeasure loaded(config);
        for (int page = 0; page < FrmConfig::kPageCount; ++page) {
            config.SelectPage(page);
            FitGroup(backend, config, config.Controls(), dpi, "frmConfig page " + std::to_string(page), problems);
        }
    }
    for (ui::Form* form : std::initializer_list<ui::Form*>{&app.frmWndCtl(), &app.frmColorDlg(), &app.deb()}) {
        const LoadedForMeasure loaded(*form);
        FitGroup(backend, *form, form->Controls(), dpi, form->Name(), problems);
    }
    return problems;
}

}  // namespace orv::test
