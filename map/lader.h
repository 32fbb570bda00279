#pragma once
#include "platform/toolkit.h"

namespace orv {

class App;

// The map window. Its menus are the program's system menu and map menu.
class Lader : public ui::Form {
public:
    explicit Lader(App& app);

    ui::PictureBox pctMap{*this, "pctMap"};
    ui::ScrollBar HSlide{*this, "HSlide", ui::ScrollBar::Orientation::Horizontal};
    ui::ScrollBar VSlide{*this, "VSlide", ui::ScrollBar::Orientation::Vertical};
    ui::Timer Timer1{*this, "Timer1"};
    ui::Timer Timer2{*this, "Timer2"};

    // The system menu, in its order.
    ui::MenuItem mnuRoot{"mnuRoot", "システムメニュー"};
    ui::MenuItem mnuVis{"mnuVis", "マップを非表示"};
    ui::MenuItem mnuDebug{"mnuDebug", "デバッグウィンドウの表示"};
    ui::MenuItem mnuSleep{"mnuSleep", "スリープモード"};
    ui::MenuItem mnuHihun6B{"mnuHihun6B", "-"};
    ui::MenuItem mnuScrn{"mnuScrn", "仮想画面"};
    ui::MenuItem mnuReset{"mnuReset", "初期位置へジャンプ"};
    ui::MenuItem mnuHihunF3{"mnuHihunF3", "-"};
    ui::MenuItem mnuGather{"mnuGather", "ウィンドウを集める"};
    ui::MenuItem mnuBrkup{"mnuBrkup", "ウィンドウを分散"};
    ui::MenuItem mnuHihun42{"mnuHihun42", "-"};
    ui::MenuItem mnuRegetSize{"mnuRegetSize", "画面サイズを再取得"};
    ui::MenuItem mnuVisual{"mnuVisual", "Orvane"};
    ui::MenuItem mnuIconFix{"mnuIconFix", "位置固定"};
    ui::MenuItem mnuSetFPos{"mnuSetFPos", "　位置を保存"};
    ui::MenuItem mnuResFPos{"mnuResFPos", "　位置を復元"};
    ui::MenuItem mnuHihunAEK{"mnuHihunAEK", "-"};
    ui::MenuItem mnuFullMap{"mnuFullMap", "フルスクリーン"};
    ui::MenuItem mnuHihun1L{"mnuHihun1L", "-"};
    ui::MenuItem mnuFixMap{"mnuFixMap", "大きさを固定"};
    ui::MenuItem mnuSetMSize{"mnuSetMSize", "　大きさを保存"};
    ui::MenuItem mnuResMSize{"mnuResMSize", "　大きさを復元"};
    ui::MenuItem mnuHihun2O{"mnuHihun2O", "-"};
    ui::MenuItem mnuFloatMap{"mnuFloatMap", "フロート"};
    ui::MenuItem mnuSetMPos{"mnuSetMPos", "　相対位置を保存"};
    ui::MenuItem mnuResMPos{"mnuResMPos", "　相対位置を復元"};
    ui::MenuItem mnuHihun3G{"mnuHihun3G", "-"};
    ui::MenuItem mnuHihun5E{"mnuHihun5E", "-"};
    ui::MenuItem mnuWndConfig{"mnuWndConfig", "ウィンドウコントローラ"};
    ui::MenuItem mnuHihun6Q{"mnuHihun6Q", "-"};
    ui::MenuItem mnuConfig{"mnuConfig", "オプション"};
    ui::MenuItem mnuHihun7IG{"mnuHihun7IG", "-"};
    ui::MenuItem mnuExit{"mnuExit", "Orvane を終了"};

private:
    App& app_;
};

}  // namespace orv
