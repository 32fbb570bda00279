#pragma once
#include "core/views.h"

namespace orv {

class App;
class Form1;
class FrmCaret;
class Deb;

// The icon window as the logic sees it.
class IconWindowOfForm final : public IconWindowView {
public:
    IconWindowOfForm(App& app, Form1& form) : app_(app), form_(form) {}
    WindowHandle Handle() const override;
    WindowHandle TileHandle() const override;
    bool Visible() const override;
    FormPlace Place() const override;
    void Show() override;
    void Hide() override;
    void SetLeft(int32_t left) override;
    void MoveTo(int32_t left, int32_t top) override;
    void SetInsideSize(int32_t width, int32_t height) override;
    void KeepInReach() override;
    void ShowKeyboardOwned(bool owned) override;
    void FocusTile() override;
    bool RegisterHotkey(int id, int modifiers, int keyCode) override;
    void UnregisterHotkey(int id) override;
    void SetKeyWatch(bool on) override;
    bool KeyWatchOn() const override;
    uint32_t PollIntervalMs() const override;
    void SetPolling(bool on) override;
    void OpenMenu() override;

private:
    App& app_;
    Form1& form_;
};

// The title-bar icon as the logic sees it.
class CaretOfForm final : public CaretView {
public:
    CaretOfForm(App& app, FrmCaret& form) : app_(app), form_(form) {}
    WindowHandle Handle() const override;
    FormPlace Place() const override;
    void Hide() override;
    void ForgetClick() override;
    void SetSize(int32_t width, int32_t height) override;
    void FollowForeground(WindowHandle foreground) override;

private:
    App& app_;
    FrmCaret& form_;
};

// The debug window as the logic sees it.
class DebugOfForm final : public DebugView {
public:
    explicit DebugOfForm(App& app) : app_(app) {}
    void Show() override;

private:
    App& app_;
};

}  // namespace orv
