#include "platform/win32/win32_menu.h"

#include <vector>

#include "platform/win32/win32_convert.h"

namespace orv::win32 {

namespace {

// Command ids are positions in `items` plus one (0 is "nothing chosen").
HMENU BuildMenu(const ui::MenuItem& menu, std::vector<ui::MenuItem*>& items, ui::MenuItem* defaultItem) {
    const HMENU handle = CreatePopupMenu();
    if (!handle) return nullptr;
    for (ui::MenuItem* item : menu.children) {
        if (!item->visible) continue;
        if (item->separator || item->Caption() == "-") {
            AppendMenuW(handle, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring caption = Widen(item->Caption());
        if (item->literalCaption)
            for (size_t at = caption.find(L'&'); at != std::wstring::npos; at = caption.find(L'&', at + 2))
                caption.insert(at, 1, L'&');
        UINT flags = MF_STRING | (item->checked ? MF_CHECKED : MF_UNCHECKED) | (item->enabled ? MF_ENABLED : MF_GRAYED);
        if (!item->children.empty()) {
            const HMENU sub = BuildMenu(*item, items, defaultItem);
            AppendMenuW(handle, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
            continue;
        }
        items.push_back(item);
        const UINT id = static_cast<UINT>(items.size());
        AppendMenuW(handle, flags, id, caption.c_str());
        if (item == defaultItem) SetMenuDefaultItem(handle, id, FALSE);
    }
    return handle;
}

}  // namespace

ui::MenuItem* TrackMenu(HWND owner, ui::MenuItem& menu, POINT screen, ui::MenuItem* defaultItem) {
    std::vector<ui::MenuItem*> items;
    const HMENU handle = BuildMenu(menu, items, defaultItem);
    if (!handle) return nullptr;
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the posted message lets the next click work at once.
    SetForegroundWindow(owner);
    const UINT id = static_cast<UINT>(TrackPopupMenu(handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                     screen.x, screen.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(handle);  // destroys the submenus with it
    return id >= 1 && id <= items.size() ? items[id - 1] : nullptr;
}

}  // namespace orv::win32
