#pragma once
#include "platform/win32/win32_api.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/toolkit.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_window_system.h"

namespace orv::win32 {

struct FormWindow;
struct ControlWindow;

// Makes the process per-monitor DPI aware where the system offers it (the
// manifest says so as well; this covers starts that ignore the manifest).
void EnableDpiAwareness();

// The form toolkit over native windows: each form is a top-level window of
// its own class, each control a native child. Native notifications update
// the models through their Backend* methods, which raise the events.
class Win32Toolkit : public ui::Backend {
public:
    Win32Toolkit(Win32WindowSystem& ws, Win32FileSystem& files);
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    void CreateForm(ui::Form& form) override;
    void DestroyForm(ui::Form& form) override;
    void UpdateForm(ui::Form& form, ui::Prop prop) override;
    void UpdateControl(ui::Control& control, ui::Prop prop) override;
    void RunModal(ui::Form& form) override;
    int MessageBox(const std::string& text, const std::string& title, int style) override;
    ui::MenuItem* PopupMenu(ui::Form& form, ui::MenuItem& menu, Point clientTwips, ui::MenuItem* defaultItem) override;
    ui::MenuItem* PopupMenuAtPointer(ui::Form& form, ui::MenuItem& menu, ui::MenuItem* defaultItem) override;
    void AddTrayIcon(ui::Form& form, const std::string& tip, const Image& picture) override;
    int32_t SmallIconSize() override;
    void RemoveTrayIcon(ui::Form& form) override;
    void ShowTrayBalloon(ui::Form& form, const std::string& title, const std::string& text) override;
    void SetSessionEndHandler(ui::Handler handler) override { sessionEnd_ = std::move(handler); }
    bool RegisterHotkey(ui::Form& form, int id, int modifiers, int keyCode) override;
    void UnregisterHotkey(ui::Form& form, int id) override;
    void PumpMessages() override;
    void WaitForInput(uint32_t ms) override;
    bool PreviousInstance() override;
    bool LoadPicture(const std::string& path, Image& picture) override;
    Image ApplicationIcon() override;
    Size LabelTextSize(const std::string& text, Size dpi) override;
    bool RenderLabelText(const std::string& text, Size dpi, Color colour, Image& out) override;
    using ui::Backend::LabelTextSize;
    double TwipsPerPixelX() override { return twipsPerPixelX_; }
    double TwipsPerPixelY() override { return twipsPerPixelY_; }
    [[noreturn]] void ExitProcess(int code) override;
    void Beep() override;
    Color SystemColor(int index) override;
    std::string UserLanguage() override;

    // The program's message loop; returns the code of WM_QUIT.
    int RunMessageLoop();

    // Screen twips <-> pixels with the fractional scale of the screen (the
    // places of forms; a form's size and controls use ui::FormPixelsX).
    int32_t ToPixelsX(int32_t twips) const;
    int32_t ToPixelsY(int32_t twips) const;
    int32_t ToTwipsX(int32_t pixels) const;
    int32_t ToTwipsY(int32_t pixels) const;

    // Lays the form out for `dpi`, placing it at `suggested` (screen pixels)
    // when given: what a genuine WM_DPICHANGED leads to, once it has been
    // told apart from one another program made up.
    void TakeDpi(ui::Form& form, Size dpi, const Rect* suggested);

    // For the window procedures.
    LRESULT FormMessage(FormWindow& fw, UINT msg, WPARAM wp, LPARAM lp);
    HFONT ControlFont() const;
    // The font of the controls of this form, at the DPI of its monitor.
    HFONT ControlFont(const FormWindow& fw) const;

private:
    bool PreTranslate(MSG& msg);
    bool HasDialogButtons(const FormWindow& fw) const;
    void ReturnFromModal(FormWindow& fw);
    bool PressDialogButton(FormWindow& fw, const MSG& msg, const ui::Control* focused);
    void Dispatch(MSG& msg);
    void RegisterFormClass(const std::wstring& className);
    void SyncFormGeometry(FormWindow& fw);
    void SyncFormVisible(FormWindow& fw);
    void ReportGeometry(FormWindow& fw);
    void SyncTimer(FormWindow& fw, ui::Timer& timer);
    FormWindow* FormOfRoot(HWND hwnd) const;
    bool TrayCall(DWORD operation, FormWindow& fw);
    void SessionEnds();
    void FollowDpi(FormWindow& fw, Size dpi, LPARAM suggestedRect);
    void TakeDpi(FormWindow& fw, Size dpi, const Rect* suggested);
    // The message font for a form at `dpi`; empty at the system's (the
    // shared one serves).
    UniqueFont FontForDpi(Size dpi);
    // The hidden window that owns the forms kept off the taskbar; made at
    // the first such form.
    HWND OwnerWindow();

    Win32WindowSystem& ws_;
    Win32FileSystem& files_;
    HINSTANCE instance_;
    UniqueFont font_;
    double twipsPerPixelX_ = 15.0, twipsPerPixelY_ = 15.0;
    std::set<std::wstring> classes_;
    std::map<HWND, FormWindow*> forms_;
    HWND owner_ = nullptr;
    // Kept open for the life of the process: it is the running-instance mark.
    UniqueKernelHandle instanceMutex_;
    bool instanceChecked_ = false;
    bool previousInstance_ = false;
    // Forms whose notification-area icon is shown, with its tip and its
    // picture (empty: the window's icon).
    struct TrayEntry {
        std::wstring tip;
        UniqueIcon picture;
    };
    std::map<HWND, TrayEntry> trayTips_;
    // Broadcast by the shell when it (re)starts; 0 when it could not be registered.
    UINT taskbarCreated_ = 0;
    ui::Handler sessionEnd_;
    bool sessionEnding_ = false;
};

}  // namespace orv::win32
