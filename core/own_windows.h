#pragma once
#include <algorithm>
#include <vector>

#include "platform/toolkit.h"

namespace orv {

// The program's windows that the logic tells apart from other programs':
// the icon window and its tile, the map and the title-bar icon. The shell
// names them once the forms exist; the handles are read when asked, because
// each native window appears only when its form is first loaded or shown.
class OwnWindows {
public:
    void Add(const ui::Form& form) { forms_.push_back(&form); }
    void Add(const ui::Control& control) { controls_.push_back(&control); }

    // The one "is it ours" test. No window is handle 0.
    bool Contains(WindowHandle handle) const {
        if (handle == 0) return false;
        return std::any_of(forms_.begin(), forms_.end(), [&](const ui::Form* f) { return f->hWnd() == handle; }) ||
               std::any_of(controls_.begin(), controls_.end(),
                           [&](const ui::Control* c) { return c->hWnd() == handle; });
    }

private:
    std::vector<const ui::Form*> forms_;
    std::vector<const ui::Control*> controls_;
};

}  // namespace orv
