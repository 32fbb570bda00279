// The program's language: chosen at start from the Language setting and the
// system's, and changed in the options dialog without a restart.
#include <gtest/gtest.h>

#include <string>

#include "map/lader.h"
#include "tests/ui/config_fixture.h"
#include "ui/deb.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"

namespace orv {
namespace {

// Takes one of FrmConfig's page constants, such as kGeneral, as an index; the cast only turns it
// into the unsigned type used to index lblPage.
ui::Label& PageLabel(FrmConfig& f, int page) { return *f.lblPage[static_cast<size_t>(page)]; }

// The cast gives null both when no control has that name and when the control is not a frame. The
// text returned then matches no expected caption, so the check fails and names the frame instead
// of reading through a null pointer.
std::string FrameCaption(FrmConfig& f, const char* name) {
    auto* c = dynamic_cast<ui::Frame*>(f.FindControl(name));
    return c ? c->Caption() : "(no " + std::string(name) + ")";
}

// What a few windows of each kind say, to tell the languages apart.
void ExpectJapanese(App& app) {
    EXPECT_EQ(app.frmConfig().Caption(), "Orvane 設定");
    EXPECT_EQ(PageLabel(app.frmConfig(), FrmConfig::kGeneral).Caption(), "全般設定");
    EXPECT_EQ(FrameCaption(app.frmConfig(), "fraAction"), "動作設定");
    // List entries are texts of their own beside the captions, so one is checked too.
    EXPECT_EQ(app.frmConfig().cboKeys->Item(0), "上移動↑");
    EXPECT_EQ(app.frmWndCtl().Caption(), "Orvane ウィンドウコントローラ");
    EXPECT_EQ(app.frmColorDlg().Caption(), "色選択");
    EXPECT_EQ(app.lader().mnuConfig.caption_, "オプション");
    EXPECT_EQ(app.lader().mnuSendPage().caption_, "ページへ送る");
}

// Looks at the same eight places as ExpectJapanese, so a window that missed a change of language
// fails in one of the two.
void ExpectEnglish(App& app) {
    EXPECT_EQ(app.frmConfig().Caption(), "Orvane Options");
    EXPECT_EQ(PageLabel(app.frmConfig(), FrmConfig::kGeneral).Caption(), "General");
    EXPECT_EQ(FrameCaption(app.frmConfig(), "fraAction"), "Behavior");
    // The escaped bytes are the UTF-8 form of the arrow that also ends the Japanese entry.
    EXPECT_EQ(app.frmConfig().cboKeys->Item(0), "Up \xE2\x86\x91");
    EXPECT_EQ(app.frmWndCtl().Caption(), "Orvane Window Controller");
    EXPECT_EQ(app.frmColorDlg().Caption(), "Color");
    EXPECT_EQ(app.lader().mnuConfig.caption_, "Options");
    EXPECT_EQ(app.lader().mnuSendPage().caption_, "Send to page");
}

TEST(Language, StartSpeaksTheSettingsLanguageOrTheSystemsAndLogsAnUnknownValue) {
    struct Case {
        const char* line;  // of the settings file; nullptr for a first start
        const char* system;
        ui::Language expected;
        bool logged;
    };
    // No file and an empty value both follow the system, where "de" ends in English. A known value
    // wins over the system: "en" on a "ja" system gives English. An unknown one follows the system
    // too, and is logged.
    const Case cases[] = {
        {nullptr, "ja", ui::Language::Japanese, false},
        {nullptr, "en", ui::Language::English, false},
        {nullptr, "de", ui::Language::English, false},
        {"Language=", "ja", ui::Language::Japanese, false},
        {"Language=", "en", ui::Language::English, false},
        {"Language=en", "ja", ui::Language::English, false},
        {"Language=ja", "en", ui::Language::Japanese, false},
        {"Language=klingon", "ja", ui::Language::Japanese, true},
        {"Language=klingon", "en", ui::Language::English, true},
    };
    for (const Case& c : cases) {
        // A null line must be replaced here, as a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.line ? c.line : "first start") + ", system " + c.system);
        test::Options o;
        // Both the system's language and the file have to be in place before Start, which chooses
        // the language from them.
        o.ui.userLanguage = c.system;
        if (c.line) o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), std::string(c.line) + "\r\n");
        ASSERT_TRUE(o.Start());
        EXPECT_EQ(o.app.language, c.expected);
        if (c.expected == ui::Language::English) ExpectEnglish(o.app);
        else ExpectJapanese(o.app);
        // The line must also name the language really taken, so a message with the wrong code
        // counts as not logged.
        const bool logged =
            o.app.state.DebugLogText.find("settings: Language=klingon is not a language of the program; the system's (" +
                                          std::string(ui::LanguageCode(c.expected)) + ") is used\r\n") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << o.app.state.DebugLogText;
    }
}

TEST(Language, AnUnknownValueIsKeptInTheFileUntilTheUserChoosesOne) {
    test::Options o;
    o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), "Language=klingon\r\n");
    ASSERT_TRUE(o.Start());
    // The callback gets the open dialog and has to end it with a button, here OK with nothing
    // selected.
    o.Open([](FrmConfig& f) {
        EXPECT_EQ(f.cboLanguage->ListIndex(), -1) << "a value the list does not offer selects nothing";
        f.cmdOK->Click();
    });
    // OK with an index of -1 must not replace the stored text.
    EXPECT_TRUE(o.IniHas("Language=klingon")) << o.Ini();
}

TEST(Language, OkInTheOptionsDialogChangesEveryWindowWithoutARestart) {
    test::Options o;
    o.ui.userLanguage = "ja";
    ASSERT_TRUE(o.Start());
    ExpectJapanese(o.app);
    // Counted after the start, so that only icons added by the change itself can raise it.
    const size_t trayAdds = o.ui.trayAdds.size();
    o.Open([](FrmConfig& f) {
        EXPECT_EQ(f.cboLanguage->ListIndex(), 0) << "the system's language, as a first start stores it";
        EXPECT_EQ(f.cboLanguage->Item(0), "システムに合わせる");
        // Entry 2 is English: OK on it stores Language=en, checked below.
        f.cboLanguage->SetListIndex(2);
        f.cmdOK->Click();
    });
    EXPECT_EQ(o.app.language, ui::Language::English);
    ExpectEnglish(o.app);
    EXPECT_EQ(o.app.frmConfig().cboLanguage->Item(0), "Same as Windows");
    // This caption depends on the map's state as well as on the language, so the expected text is
    // picked by MapVisible.
    EXPECT_EQ(o.app.lader().mnuVis.caption_, o.app.state.map.MapVisible ? "Hide the map" : "Show the map");
    EXPECT_EQ(o.app.deb().cmdSaveLog.Caption(), "Save");
    EXPECT_GT(o.ui.trayAdds.size(), trayAdds) << "the tray icon is made again with its tip";
    EXPECT_TRUE(o.IniHas("Language=en")) << o.Ini();

    // Back to the system's: Japanese on this system.
    o.Open([](FrmConfig& f) {
        EXPECT_EQ(f.Caption(), "Orvane Options") << "the dialog opens in the language chosen";
        EXPECT_EQ(f.cboLanguage->ListIndex(), 2);
        f.cboLanguage->SetListIndex(0);
        f.cmdOK->Click();
    });
    ExpectJapanese(o.app);
    EXPECT_TRUE(o.IniHas("Language=")) << o.Ini();
}

TEST(Language, CancelKeepsTheLanguage) {
    test::Options o;
    o.ui.userLanguage = "ja";
    ASSERT_TRUE(o.Start());
    o.Open([](FrmConfig& f) {
        // The same choice that turns the program English with OK; only the button differs.
        f.cboLanguage->SetListIndex(2);
        f.cmdCan->Click();
    });
    ExpectJapanese(o.app);
    EXPECT_TRUE(o.IniHas("Language=")) << o.Ini();
}

}  // namespace
}  // namespace orv
