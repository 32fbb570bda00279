#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text_bindings.h"
#include "map/map_gesture.h"
#include "map/send_to_page.h"
#include "model/hidden_windows.h"
#include "platform/toolkit.h"

namespace orv {

class App;
struct MapTransform;
struct WindowEntry;

// The map window: the whole virtual screen in small scale, with the move
// buttons along its bottom and right edges. Its menus are the program's system
// menu and map menu. Geometry is twips; the picture's image is in map pixels.
class Lader : public ui::Form {
public:
    explicit Lader(App& app);

    // Controls from the top of the z-order down.
    ui::PictureBox cmdReset{*this, "cmdReset"};
    ui::PictureBox cmdLR1{*this, "cmdLR", 1};
    ui::PictureBox cmdLR0{*this, "cmdLR", 0};
    ui::PictureBox cmdUD1{*this, "cmdUD", 1};
    ui::PictureBox cmdUD0{*this, "cmdUD", 0};
    ui::Timer Timer1{*this, "Timer1"};
    ui::ScrollBar VSlide{*this, "VSlide", ui::ScrollBar::Orientation::Vertical};
    ui::ScrollBar HSlide{*this, "HSlide", ui::ScrollBar::Orientation::Horizontal};
    ui::Label lblClass{*this, "lblClass"};
    ui::PictureBox pctLdr{*this, "pctLdr"};
    ui::Timer Timer2{*this, "Timer2"};
    // Replays a press that came while the program was busy (a rebuild or a
    // move letting messages through), with its release if that came too.
    ui::Timer tmrHeldPress{*this, "tmrHeldPress"};

    // Left (0) and right (1); up (0) and down (1).
    ui::PictureBox& cmdLR(int i) { return i == 0 ? cmdLR0 : cmdLR1; }
    ui::PictureBox& cmdUD(int i) { return i == 0 ? cmdUD0 : cmdUD1; }

    // Shows (non-zero) or hides the four move buttons and lays out again.
    void InitLaderForm(int16_t showButtons);
    // Lays the controls out for the window's inner size.
    void Form_Resize();
    bool ButtonsShown() const { return buttonsShown_; }
    // Whether the map has been shown since the program started.
    bool EverShown() const { return everShown_; }
    void MarkShown() { everShown_ = true; }

    // The view frame over the picture (map units), keeping the frameless
    // picture in the sprite buffer so that EraseSqr can take the frame off.
    void DrawSqr(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void EraseSqr();
    // The sprite buffer (pctSpr(0)): the picture as it was before the frame.
    const Image& SpriteBuffer() const { return sprite_; }

    // Move buttons: axis 0 horizontal (cmdLR), 1 vertical (cmdUD).
    void MoveButtonDown(int axis, int index, int shift);
    void MoveButtonUp(int axis, int index);
    void Timer1_Timer();
    // Which skin a button shows now (pressed or normal).
    bool ButtonPressed(int axis, int index) const { return pressed_[static_cast<size_t>(axis * 2 + index)]; }
    bool ResetPressed() const { return resetPressed_; }

    // Every caption of the menus in `language`.
    void ApplyTexts(ui::Language language);
    // mnuVis offers to hide the map (true) or to show it.
    void ShowVisCaption(bool hides);
    // The window menu's "send to page" submenu.
    ui::MenuItem& mnuSendPage() { return sendToPage_.root; }

    // The system menu, in its order.
    ui::MenuItem mnuRoot{"mnuRoot"};
    // Words "hide the map" or "show the map" (ShowVisCaption).
    ui::MenuItem mnuVis{"mnuVis"};
    ui::MenuItem mnuDebug{"mnuDebug"};
    ui::MenuItem mnuSleep{"mnuSleep"};
    ui::MenuItem mnuHihun6B{"mnuHihun6B", "-"};
    ui::MenuItem mnuScrn{"mnuScrn"};
    ui::MenuItem mnuReset{"mnuReset"};
    ui::MenuItem mnuBack{"mnuBack"};
    ui::MenuItem mnuHihunF3{"mnuHihunF3", "-"};
    ui::MenuItem mnuGather{"mnuGather"};
    ui::MenuItem mnuBrkup{"mnuBrkup"};
    ui::MenuItem mnuHihun42{"mnuHihun42", "-"};
    ui::MenuItem mnuRegetSize{"mnuRegetSize"};
    ui::MenuItem mnuVisual{"mnuVisual", "Orvane"};
    ui::MenuItem mnuIconFix{"mnuIconFix"};
    ui::MenuItem mnuSetFPos{"mnuSetFPos"};
    ui::MenuItem mnuResFPos{"mnuResFPos"};
    ui::MenuItem mnuHihunAEK{"mnuHihunAEK", "-"};
    ui::MenuItem mnuFullMap{"mnuFullMap"};
    ui::MenuItem mnuHihun1L{"mnuHihun1L", "-"};
    ui::MenuItem mnuFixMap{"mnuFixMap"};
    ui::MenuItem mnuSetMSize{"mnuSetMSize"};
    ui::MenuItem mnuResMSize{"mnuResMSize"};
    ui::MenuItem mnuHihun2O{"mnuHihun2O", "-"};
    ui::MenuItem mnuFloatMap{"mnuFloatMap"};
    ui::MenuItem mnuSetMPos{"mnuSetMPos"};
    ui::MenuItem mnuResMPos{"mnuResMPos"};
    ui::MenuItem mnuHihun3G{"mnuHihun3G", "-"};
    ui::MenuItem mnuHihun5E{"mnuHihun5E", "-"};
    ui::MenuItem mnuWndConfig{"mnuWndConfig"};
    ui::MenuItem mnuHihun6Q{"mnuHihun6Q", "-"};
    ui::MenuItem mnuConfig{"mnuConfig"};
    ui::MenuItem mnuHihun7IG{"mnuHihun7IG", "-"};
    ui::MenuItem mnuExit{"mnuExit"};

    // The window menu, popped up by a right-click on the map.
    ui::MenuItem mnuCtlWnd{"mnuCtlWnd", "mnuCtlWnd"};
    ui::MenuItem mnuWndRoot{"mnuWndRoot", "window"};
    ui::MenuItem mnuCloseWnd{"mnuCloseWnd"};
    ui::MenuItem mnuMinWnd{"mnuMinWnd"};
    ui::MenuItem mnuHihun3A{"mnuHihun3A", "-"};
    ui::MenuItem mnuFixWin{"mnuFixWin"};
    ui::MenuItem mnuFixCls{"mnuFixCls"};
    ui::MenuItem mnuFixNam{"mnuFixNam"};
    ui::MenuItem mnuUnfixWin{"mnuUnfixWin"};
    ui::MenuItem mnuWPos{"mnuWPos"};
    ui::MenuItem mnuPosCls{"mnuPosCls"};
    ui::MenuItem mnuPosNam{"mnuPosNam"};
    ui::MenuItem mnuTopMost{"mnuTopMost"};
    ui::MenuItem mnuHide{"mnuHide"};
    ui::MenuItem mnuHihun2F{"mnuHihun2F", "-"};
    ui::MenuItem mnuMoveTo{"mnuMoveTo"};
    ui::MenuItem mnuShowHW{"mnuShowHW"};
    ui::MenuItem mnuHW0{"mnuHW"};
    ui::MenuItem mnuHihun6F{"mnuHihun6F", "-"};
    ui::MenuItem mnuCan{"mnuCan"};
    // mnuHW(1) ... for the windows hidden through the menu.
    ui::MenuItem* mnuHW(int k) { return k == 0 ? &mnuHW0 : k <= static_cast<int>(hiddenItems_.size()) ? hiddenItems_[static_cast<size_t>(k - 1)].get() : nullptr; }
    // Windows hidden through the menu, with their class names then.
    const std::vector<HiddenWindow>& HiddenWindowList() const { return hidden_; }
    void RebuildHiddenWindowMenu();

    // The map picture's mouse, handed to the gesture (map units; buttons and
    // shift bits as the toolkit passes them).
    using MouseState = MapGesture::State;
    static constexpr uint32_t kHeldPressRetryMs = MapGesture::kHeldPressRetryMs;
    void PctLdrMouseDown(int button, int shift, int32_t x, int32_t y) { gesture_.MouseDown(button, shift, x, y); }
    void PctLdrMouseMove(int, int, int32_t x, int32_t y) { gesture_.MouseMove(x, y); }
    void PctLdrMouseUp(int button, int shift, int32_t x, int32_t y) { gesture_.MouseUp(button, shift, x, y); }
    void PctLdrDblClick() { gesture_.DblClick(); }
    void Timer2_Timer() { gesture_.ReleaseTimer(); }
    void HeldPressTimer() { gesture_.HeldPressTimer(); }
    MouseState MapMouseState() const { return gesture_.CurrentState(); }
    int16_t ClickDeferral() const { return gesture_.ClickDeferral(); }

    // Icons of other programs' windows, rasterised once per icon and kept
    // while the window is in the table (map pixels, with their coverage).
    struct CachedIcon {
        uintptr_t icon = 0;
        Image image;
        uint32_t stamp = 0;
    };
    std::map<uint32_t, CachedIcon> iconCache;
    uint32_t iconStamp = 0;
    // Titles of the windows set as ink for the full-screen map, kept while
    // the title and the map's DPI stay.
    struct CachedTitle {
        std::string text;
        Size dpi;
        Image ink;
        uint32_t stamp = 0;
    };
    std::map<uint32_t, CachedTitle> titleCache;

    // What the picture was last drawn from, as far as the world outside can
    // change it (the view, the foreground, the marks and every window's place);
    // the poll tick redraws only when this differs. Whatever else changes the
    // picture draws it itself or clears `shown`.
    struct Scene {
        struct Window {
            WindowHandle handle = 0;
            uint16_t flags = 0;
            bool drawn = false;    // a mark or icon of it is on the map
            bool movable = false;  // its mark's colour
            bool everyPage = false;  // stays on the screen whatever page is shown
            Rect rect;             // screen pixels, through any queued move
            bool operator==(const Window&) const = default;
        };
        bool shown = false;
        Point view;
        Size screen;
        Size picture;  // twips
        WindowHandle foreground = 0;
        int32_t hover = -1, selected = -1;
        int16_t iconSize = 0;
        std::vector<Window> windows;
        bool operator==(const Scene&) const = default;
    };
    Scene drawnScene;

private:
    void OpenWindowMenu(int32_t x, int32_t y);
    void WireWindowMenu();
    void RegisterSelected(bool exclusion, int row, bool byTitle);
    void HideSelected();
    void PaintButton(ui::PictureBox& button, int glyph, bool pressed);
    void PaintReset();
    void WireButtons();
    void Step(int axis, int16_t direction);

    App& app_;
    ui::TextBindings texts_;
    bool visHides_ = true;
    bool buttonsShown_ = false;
    bool everShown_ = false;
    Image sprite_;
    // RepeatDirX/Y, RepeatCountX/Y and StepUnits of the move buttons.
    std::array<int16_t, 2> repeatDir_{};
    std::array<int32_t, 2> repeatCount_{};
    int16_t stepUnits_ = 0;
    std::array<bool, 4> pressed_{};
    bool resetPressed_ = false;
    MapGesture gesture_{app_, *this};
    // The App's list: shutdown, the journal and the guardian read it too.
    std::vector<HiddenWindow>& hidden_;
    std::vector<std::unique_ptr<ui::MenuItem>> hiddenItems_;

    // "Send to page" in the window's submenu, rebuilt for the window each time
    // the menu opens.
    void WireSendToPage();
    void PrepareSendToPage(const WindowEntry& entry, bool movable);
    SendToPageMenu sendToPage_;
};

}  // namespace orv
