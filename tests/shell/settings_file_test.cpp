/*
 * Runs the settings file through loading, correcting and saving on a simulated system, and checks
 * the result in memory, in the simulated folder, in the message boxes and in the debug log. Where
 * a test needs files, it plants them before the load that reads them, with helpers that build
 * pictures and UTF-16 text byte by byte. Load runs the settings steps alone, while Start runs the
 * whole start-up; a save then comes from SaveSettings or from the exit. The SimApp of a test holds
 * the files, settings and boxes together, so box counts add up over a start and the saves after
 * it.
 */
#include "shell/settings_apply.h"
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "map/lader.h"
#include "shell/startup.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

using test::CrLf;
using test::SimApp;

// Compared as whole texts, because kLoadFailedFileKept opens with these same two sentences; a
// search for part of the text could not tell a file moved aside from one left in place.
constexpr const char* kLoadFailed = "設定のロードに失敗しました。初期設定を使用します。";
constexpr const char* kCannotOpen = "設定ファイルが開けないため、設定を保存できません。";
constexpr const char* kSaveFailed = "設定を保存中にエラーが発生しました。";
constexpr const char* kLoadFailedFileKept =
    "設定のロードに失敗しました。初期設定を使用します。\r\n設定ファイルはそのまま残し、終了時にも上書きしません。";

// Writes the file, then sets its flag by walking the stored paths for those that end in `name`. A
// planted name that is the tail of another would set the flag on both. The flag is set either way,
// so the default clears it. The ASSERT leaves only this helper when it fails, not the test that
// called it.
void Plant(SimApp& s, const std::string& name, const std::string& bytes, bool readOnly = false) {
    sim::SimFileSystem& files = s.sim.files;
    ASSERT_TRUE(files.WriteFile(files.PathOf(name), bytes));
    for (auto& [path, file] : files.files)
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            file.readOnly = readOnly;
}

// The start-up steps that concern the settings, without the rest of it.
void Load(SimApp& s) {
    // The defaults go in first and the file over them: a file with only hMulti=5 leaves the other
    // settings at their default values.
    LoadDefaultSettings(*s.app);
    LoadSettings(*s.app);
}

// Low byte first, as the Windows picture formats want it. Bits above the sixteenth are dropped,
// which Put32 relies on for nothing: it masks and shifts its halves itself.
void Put16(std::string& b, uint32_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so 0x00000036 comes out as the bytes 36 00 00 00.
void Put32(std::string& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A device-independent bitmap of one colour, 32 bits per pixel; `rows` is
// the height the header states (twice the picture for icons).
std::string Dib(int size, int rows, Color c) {
    // The header is written field by field and must come to the 40 bytes it states: three 32-bit
    // values, two 16-bit ones and the six zeros below make 12 + 4 + 24.
    std::string b;
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(size));
    Put32(b, static_cast<uint32_t>(rows));
    Put16(b, 1);
    Put16(b, 32);
    // Zeros stand for no compression, no stated picture size, no resolution and no palette.
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    // Only `size` rows of pixels are written, even when the header states twice as many; Ico adds
    // the mask that makes up the rest. The bottom-up row order of the format does not matter here,
    // since the pixels are all alike.
    for (int i = 0; i < size * size; ++i) {
        // Blue comes first in the format, and the fourth byte fills the pixel to 32 bits.
        b += static_cast<char>(BlueOf(c));
        b += static_cast<char>(GreenOf(c));
        b += static_cast<char>(RedOf(c));
        b += '\0';
    }
    return b;
}

// Puts the 14-byte file header before the bitmap: the two letters, the full file size, four
// reserved bytes and the place of the pixels, which is 54 because 14 + 40 header bytes precede
// them.
std::string Bmp(int size, Color c) {
    const std::string dib = Dib(size, size, c);
    std::string b = "BM";
    Put32(b, static_cast<uint32_t>(14 + dib.size()));
    Put32(b, 0);
    Put32(b, 54);
    return b + dib;
}

// An icon file with a single picture: 6 bytes of directory and one 16-byte entry, then the bitmap
// at offset 22. The mask takes 4 bytes a row, which fits sizes up to 32. For size 16 the bitmap
// part is 40 + 1024 + 64 = 1128 bytes, and that sum goes into the entry, so the mask has to be
// added before the size is written.
std::string Ico(int size, Color c) {
    std::string dib = Dib(size, 2 * size, c);
    dib += std::string(static_cast<size_t>(4 * size), '\0');  // the AND mask, rows of 32 bits
    std::string b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    b += static_cast<char>(size);
    b += static_cast<char>(size);
    b += std::string(2, '\0');
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, static_cast<uint32_t>(dib.size()));
    Put32(b, 22);
    return b + dib;
}

// With no orvane.ini in the folder the start counts as the first one: it writes the default text
// and shows no box. form.ico is planted all the same, to show that this start does not take it up.
TEST(SettingsIo, FirstStartWritesTheDefaultFile) {
    SimApp s;
    Plant(s, "form.ico", Ico(16, Rgb(255, 0, 0)));
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.FileText("orvane.ini"), test::DefaultFileText());
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
    // The pictures wait for the next start.
    EXPECT_NE(s.app->form1().pctMain.Picture(), Image(16, 16, Rgb(255, 0, 0)));
    // The simulated system offers PSAPI.
    EXPECT_NE(s.app->state.DebugLogText.find(" GetExe:2\r\n"), std::string::npos);
}

TEST(SettingsIo, DefaultsFollowTheScreen) {
    SimApp s;
    App& app = *s.app;
    ViewWriter::Metrics(app.state).ScreenSize = {1280, 1024};
    // Given in twips. The left and top, 150 and 450, come back below as the place of the icon
    // window, in the settings and on the form alike.
    ViewWriter::Metrics(app.state).WorkArea = {150, 450, 15000, 11000};
    // Set before the defaults are loaded; the last check finds it still 1 afterwards.
    app.settings.OutWindow = 1;
    LoadDefaultSettings(app);
    EXPECT_EQ(app.state.MapIconSize, 19);  // 1280 x 0.015 = 19.2
    EXPECT_EQ(app.settings.IconLeft, 150);
    EXPECT_EQ(app.settings.IconTop, 450);
    EXPECT_EQ(app.form1().Left(), 150);
    EXPECT_EQ(app.form1().Top(), 450);
    // In twips: at 15 to the pixel the map is 215 by 167 pixels.
    EXPECT_EQ(app.lader().Width(), 3225);
    EXPECT_EQ(app.lader().Height(), 2505);
    EXPECT_EQ(app.form1().Timer1.Interval(), 200u);
    EXPECT_EQ(app.state.PullUnits, 2);
    EXPECT_EQ(app.settings.OutWindow, 1);
}

TEST(SettingsIo, PicturesReplaceTheBuiltInOnes) {
    SimApp s;
    // The settings file has to be there too, since a first start leaves the pictures alone.
    Plant(s, "orvane.ini", test::DefaultFileText());
    // Each of the three pictures has its own size and colour, so one that ended up in the wrong
    // place would fail the comparison.
    Plant(s, "form.ico", Ico(16, Rgb(255, 0, 0)));
    Plant(s, "tray.ico", Ico(32, Rgb(0, 255, 0)));
    Plant(s, "caret.bmp", Bmp(8, Rgb(0, 0, 255)));
    Load(s);
    App& app = *s.app;
    EXPECT_EQ(app.form1().pctMain.Picture(), Image(16, 16, Rgb(255, 0, 0)));
    EXPECT_EQ(app.form1().Icon(), Image(32, 32, Rgb(0, 255, 0)));
    EXPECT_EQ(app.frmCaret().imgCaret.Picture(), Image(8, 8, Rgb(0, 0, 255)));
}

// The planted icon is plain green at 32 by 32, so comparing the pixels settles which picture the
// tray got, while the tip is checked apart from it.
TEST(SettingsIo, ATrayPictureOfTheUsersOwnWinsOverTheDrawnPage) {
    SimApp s;
    Plant(s, "orvane.ini", test::DefaultFileText());
    Plant(s, "tray.ico", Ico(32, Rgb(0, 255, 0)));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.sim.ui.trayIcon.has_value());
    EXPECT_FALSE(s.sim.ui.trayIcon->ownPicture);
    EXPECT_EQ(s.sim.ui.trayIcon->icon, Image(32, 32, Rgb(0, 255, 0)));
    EXPECT_EQ(s.sim.ui.trayIcon->tip, "Orvane — 2, 2") << "the tip still says the page";
}

// The text in form.ico cannot be decoded as a picture. The application's icon takes its place
// without a box, and hMulti=5 shows that the settings are loaded in spite of it.
TEST(SettingsIo, UnreadablePictureFallsBackAndLoadingGoesOn) {
    SimApp s;
    Plant(s, "orvane.ini", "hMulti=5\r\n");
    Plant(s, "form.ico", "not a picture");
    Load(s);
    EXPECT_EQ(s.app->form1().pctMain.Picture(), s.sim.ui.ApplicationIcon());
    EXPECT_EQ(s.app->settings.hMulti, 5);
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
}

TEST(SettingsIo, SettingsConfigureTheWindows) {
    SimApp s;
    Plant(s, "orvane.ini",
          CrLf("IconVis=0\nTrayIcon=0\nIconLeft=1500\nIconTop=3000\nIconFix=1\nAutoPos=0\n"
               "MapResizable=0\nMapWidth=4000\nMapHeight=3000\nInterval=30\n"));
    Load(s);
    App& app = *s.app;
    Lader& map = app.lader();
    EXPECT_FALSE(app.form1().Visible());
    EXPECT_EQ(app.form1().Left(), 1500);
    // The file names no place for the map, only one for the icon window, and the map comes up at
    // that same place, 1500 and 3000.
    EXPECT_EQ(map.Left(), 1500);
    EXPECT_EQ(map.Top(), 3000);
    EXPECT_EQ(map.Width(), 4000);
    EXPECT_EQ(map.Height(), 3000);
    EXPECT_FALSE(map.mnuVis.enabled);
    EXPECT_FALSE(map.mnuFloatMap.enabled);
    EXPECT_FALSE(map.mnuFixMap.checked);
    EXPECT_TRUE(map.mnuSetMSize.enabled);
    EXPECT_TRUE(map.mnuResMSize.enabled);
    EXPECT_TRUE(map.mnuIconFix.checked);
    EXPECT_FALSE(map.mnuSetFPos.enabled);
    EXPECT_FALSE(map.mnuResFPos.enabled);
    // The timer does not take over the 30 of the file: it runs at 500, where the defaults give
    // 200.
    EXPECT_EQ(app.form1().Timer1.Interval(), 500u);
}

// The file holds code page 932 bytes and the program holds UTF-8, so the texts are converted once
// on the way in and once on the way out. Comparing the saved bytes with the planted ones catches a
// fault in either direction.
TEST(SettingsIo, RuleTextsRoundTripThroughTheAnsiCodePage) {
    const std::string memo = "\x83\x81\x83\x82\x92\xA0";  // "メモ帳" in code page 932
    const std::string untitled = "\x96\xB3\x91\xE8";       // "無題"
    SimApp s;
    Plant(s, "orvane.ini", "PosName=" + memo + ":10,20\r\n;FixedName=" + memo + " - " + untitled + "\r\n");
    Load(s);
    App& app = *s.app;
    EXPECT_EQ(app.rules.PlacementRules[PosName][0].Text, "メモ帳");
    // The leading semicolon does not make the line a remark to skip: the rule lands in its
    // built-in place, and the save writes it out with the semicolon again.
    EXPECT_EQ(app.rules.ExclusionRules[FixedName][kBuiltInFixedName].Text, "メモ帳 - 無題");
    SaveSettings(app);
    const std::string saved = s.FileText("orvane.ini");
    EXPECT_NE(saved.find("\r\nPosName=" + memo + ":10,20\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\n;FixedName=" + memo + " - " + untitled + "\r\n"), std::string::npos);
}

// Names are text of the file as window titles are: in the ANSI code page,
// and a character the code page lacks is written as "?" like theirs.
TEST(SettingsIo, PageNamesRoundTripThroughTheAnsiCodePage) {
    // The fourth byte, 0x5B, is the second half of a character, though read alone it would be "[".
    // Names like this one and the next show that the line is not taken apart byte by byte.
    const std::string mail = "\x83\x81\x81\x5B\x83\x8B";  // "メール" in code page 932
    SimApp s;
    Plant(s, "orvane.ini", "hMulti=2\r\nPageNames=" + mail + "|\x95\x5C\r\n");  // "表": a trail byte of "\"
    Load(s);
    App& app = *s.app;
    EXPECT_EQ(app.settings.PageNames, (std::vector<std::string>{"メール", "表"}));
    // Added in memory as UTF-8, where the envelope takes four bytes; the file gets a single "?"
    // for it, not one for each byte.
    app.settings.PageNames.push_back("\xF0\x9F\x93\xA7 mail");  // an envelope, not in code page 932
    SaveSettings(app);
    const std::string saved = s.FileText("orvane.ini");
    EXPECT_NE(saved.find("\r\nPageNames=" + mail + "|\x95\x5C|? mail\r\n"), std::string::npos) << saved;
}

// A broken line undoes part of the load, not all of it. The grid and the interval read before it
// go back to their defaults, vMulti=7 after it never counts, but the rule and the jump key read
// before it stay and are saved.
TEST(SettingsIo, BrokenFileIsMovedAsideAndDefaultsUsed) {
    std::string text = CrLf("hMulti=5\nInterval=1000\nPosClass=Early:1,2\nJumpKey2=1,1\n");
    for (int line = 5; line < 30; ++line) text += "\r\n";
    text += "PosClass=Notepad\r\nvMulti=7\r\n";
    SimApp s;
    Plant(s, "orvane_ini.bak", "an older backup");
    Plant(s, "orvane.ini", text);
    ASSERT_TRUE(s.Start());
    App& app = *s.app;

    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kLoadFailed);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].title, "Orvane");
    EXPECT_EQ(s.sim.ui.messageBoxes[0].style, ui::mb::kOk);
    // The broken file takes the place of the older backup, byte for byte, and no settings file
    // exists until the next save.
    EXPECT_EQ(s.FileText("orvane_ini.bak"), text);
    EXPECT_FALSE(s.sim.files.Exists(s.sim.files.PathOf("orvane.ini")));
    EXPECT_EQ(app.settings.hMulti, 3);
    EXPECT_EQ(app.settings.vMulti, 3);
    EXPECT_EQ(app.form1().Timer1.Interval(), 200u);

    SaveSettings(app);
    const std::string saved = s.FileText("orvane.ini");
    EXPECT_NE(saved.find("\r\nhMulti=3\r\n"), std::string::npos);
    // The blank line right after the rule shows that it is the only one in its section: the broken
    // Notepad rule is not written.
    EXPECT_NE(saved.find("\r\n[Per Window Controls]\r\nPosClass=Early:1,2\r\n\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nJumpKey2=1,1\r\n"), std::string::npos);
}

// A jump key read before the broken line is held to the default grid.
TEST(SettingsIo, BrokenFileKeepsJumpKeysWithinTheDefaultGrid) {
    // Against the file's own hMulti=9 the key 9,8 would fit across, but the broken line sends the
    // grid back to 3 by 3, so both numbers are cut to 3.
    SimApp s;
    Plant(s, "orvane.ini", CrLf("hMulti=9\nJumpKey2=9,8\nPosClass=Notepad\n"));
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.app->settings.hMulti, 3);
    EXPECT_EQ(s.app->settings.JumpKeyX[2], 3);
    EXPECT_EQ(s.app->settings.JumpKeyY[2], 3);
}

// A file that is there but cannot be read (locked by another program, no
// access): the older backup stays, the program runs on the defaults, and the
// exit save does not write them over the file, even once it could.
TEST(SettingsIo, FileThatCannotBeReadIsReportedAndNeverOverwritten) {
    const std::string text = CrLf("hMulti=5\n");
    SimApp s;
    Plant(s, "orvane_ini.bak", "an older backup");
    Plant(s, "orvane.ini", text);
    // Marks the file as there but unreadable. That is a different case from a missing file, which
    // would be a first start and get a default file written.
    s.sim.files.At(s.sim.files.PathOf("orvane.ini")).unreadable = true;
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kLoadFailedFileKept);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].style, ui::mb::kOk);
    EXPECT_EQ(s.FileText("orvane_ini.bak"), "an older backup");
    EXPECT_EQ(s.app->settings.hMulti, 3);

    s.sim.files.At(s.sim.files.PathOf("orvane.ini")).unreadable = false;  // the lock is gone by the exit
    // The simulated process ends by throwing SimExit, which lets the test go on and look at the
    // files the exit left behind.
    EXPECT_THROW(ShutDownAndExit(*s.app), sim::SimExit);
    EXPECT_EQ(s.FileText("orvane.ini"), text) << "the user's file is left as it was";
    EXPECT_EQ(s.FileText("orvane_ini.bak"), "an older backup");
    EXPECT_EQ(s.sim.ui.messageBoxes.size(), 1u) << "said once, at the start";
}

// A broken read-only file is moved aside like any other (a rename works
// where a delete would not); when even that fails, nothing is replaced and
// nothing saved over it.
TEST(SettingsIo, BrokenReadOnlyFileIsMovedAsideOrKept) {
    // 99999 is more than a 16-bit number can hold and breaks the whole load, whereas a value such
    // as hMulti=0 is only corrected.
    const std::string broken = CrLf("hMulti=99999\n");
    // The settings file is read-only in both passes; only the backup differs. An ordinary backup
    // can be replaced by the rename, a read-only one cannot, so the second pass has nowhere to
    // move the broken file.
    for (const bool backupReadOnly : {false, true}) {
        SCOPED_TRACE(backupReadOnly);
        SimApp s;
        Plant(s, "orvane_ini.bak", "an older backup", backupReadOnly);
        Plant(s, "orvane.ini", broken, true);
        ASSERT_TRUE(s.Start());
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        SaveSettings(*s.app);
        // The read-only file has gone to the backup name, so the save creates a fresh one and
        // meets no read-only flag.
        if (!backupReadOnly) {
            EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kLoadFailed);
            EXPECT_EQ(s.FileText("orvane_ini.bak"), broken);
            EXPECT_NE(s.FileText("orvane.ini").find("\r\nhMulti=3\r\n"), std::string::npos) << "a new file, saved";
            EXPECT_EQ(s.sim.ui.messageBoxes.size(), 1u) << "no cannot-open box at the save";
        } else {
            // Nothing was moved, and the start has already said that the file will not be
            // overwritten; the save therefore skips it without a second box.
            EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kLoadFailedFileKept);
            EXPECT_EQ(s.FileText("orvane_ini.bak"), "an older backup");
            EXPECT_EQ(s.FileText("orvane.ini"), broken);
            EXPECT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        }
    }
}

// The cannot-open text for every file that cannot be opened for writing; the
// error text for a failure once writing has begun.
TEST(SettingsIo, SaveFailuresSayWhetherTheFileCouldBeOpened) {
    // One way for a save to fail: `arrange` brings it about in the simulated file system, and
    // `message` is the whole text the user should then see.
    struct Case {
        const char* what;
        std::function<void(sim::SimFileSystem&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"read-only file", [](sim::SimFileSystem& f) { f.At(f.PathOf("orvane.ini")).readOnly = true; }, kCannotOpen},
        {"locked file", [](sim::SimFileSystem& f) { f.At(f.PathOf("orvane.ini")).unreadable = true; }, kCannotOpen},
        {"folder without write access", [](sim::SimFileSystem& f) { f.folderReadOnly = true; }, kCannotOpen},
        {"folder without write access, no file yet",
         [](sim::SimFileSystem& f) {
             // With no file left there are no flags on it to stop the save, so the folder alone
             // has to give the cannot-open text.
             f.files.clear();
             f.folderReadOnly = true;
         },
         kCannotOpen},
        {"disk full half-way", [](sim::SimFileSystem& f) { f.failWritesAfter = 10; }, kSaveFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimApp s;
        Plant(s, "orvane.ini", test::DefaultFileText());
        Load(s);
        // Arranged after the load and before the save. Earlier, the unreadable file would fail the
        // load and bring up that message in place of the one tested here.
        c.arrange(s.sim.files);
        SaveSettings(*s.app);
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].text, c.message);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].style, ui::mb::kOk | ui::mb::kIconWarning);
        // Whatever stage the save reached, its temporary file must not stay in the folder.
        EXPECT_FALSE(s.sim.files.Exists(s.sim.files.PathOf("orvane.ini.tmp")));
    }
}

// A read-only file is no fault for the load, so unlike the unreadable one it does not stop later
// saves from being tried: two saves give two boxes. The file keeps its 5, and memory keeps the 6
// that could not be saved.
TEST(SettingsIo, ReadOnlyFileLoadsAndIsNeverWritten) {
    const std::string text = CrLf("hMulti=5\n");
    SimApp s;
    Plant(s, "orvane.ini", text, true);
    Load(s);
    App& app = *s.app;
    EXPECT_EQ(app.settings.hMulti, 5);
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());

    app.settings.hMulti = 6;
    SaveSettings(app);
    SaveSettings(app);
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 2u);
    for (const auto& box : s.sim.ui.messageBoxes) {
        EXPECT_EQ(box.text, kCannotOpen);
        EXPECT_EQ(box.title, "Orvane");
        EXPECT_EQ(box.style, ui::mb::kOk | ui::mb::kIconWarning);
    }
    EXPECT_EQ(s.FileText("orvane.ini"), text);
    EXPECT_EQ(app.settings.hMulti, 6);
}

// The old text survives because the new one is not written straight over it. A save that fails
// part of the way costs only the new copy, and the change stays in memory for another try.
TEST(SettingsIo, FullDiskHalfWayKeepsTheOldFile) {
    SimApp s;
    Plant(s, "orvane.ini", test::DefaultFileText());
    Load(s);
    App& app = *s.app;
    app.settings.hMulti = 7;
    s.sim.files.failWritesAfter = 100;
    SaveSettings(app);
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].text, kSaveFailed);
    EXPECT_EQ(s.sim.ui.messageBoxes[0].title, "Orvane");
    EXPECT_EQ(s.sim.ui.messageBoxes[0].style, ui::mb::kOk | ui::mb::kIconWarning);
    EXPECT_EQ(s.FileText("orvane.ini"), test::DefaultFileText());
    EXPECT_EQ(s.sim.files.files.size(), 1u);  // nothing left beside it

    // Takes the limit on writing away. The second save then succeeds with the 7 still held in
    // memory, and the count of boxes stays at one.
    s.sim.files.failWritesAfter = -1;
    SaveSettings(app);
    EXPECT_NE(s.FileText("orvane.ini").find("\r\nhMulti=7\r\n"), std::string::npos);
    EXPECT_EQ(s.sim.ui.messageBoxes.size(), 1u);
}

// Values are corrected at the load and reach the file with the next save. KeyEnabled=1 beside
// KeyMask=0 becomes 0, MoveMask=8 becomes 10, and the jump key 7,-2 is held to the three columns
// and to no less than 0, giving 3,0.
TEST(SettingsIo, CorrectionsAreWrittenBack) {
    SimApp s;
    Plant(s, "orvane.ini", CrLf("KeyMask=0\nKeyEnabled=1\nMoveMask=8\nhMulti=3\nJumpKey4=7,-2\n"));
    Load(s);
    EXPECT_EQ(s.app->settings.KeyEnabled, 0);
    SaveSettings(*s.app);
    const std::string saved = s.FileText("orvane.ini");
    EXPECT_NE(saved.find("\r\nKeyEnabled=0\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nMoveMask=10\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nJumpKey4=3,0\r\n"), std::string::npos);
}

// UTF-8 text (ASCII and the first plane) as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    // The mark is written as bytes, so it already has the order of the text that follows.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each branch moves `i` on by the length of the character it read. The bytes after a lead byte
    // are read unchecked, so the text has to end on a whole character.
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t u;
        if (c < 0x80) {
            u = c;
            i += 1;
        } else if (c < 0xE0) {
            u = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            // Four bits from the first byte and six from each of the other two. "円" is E5 86 86:
            // 0x5000, 0x0180 and 0x0006 together make 0x5186.
            u = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            i += 3;
        }
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A file a text editor saved in another encoding is read as what it is,
// kept as the backup, and written back in the code page, with one message.
TEST(SettingsIo, FileInAnotherEncodingIsReadKeptAndWrittenBack) {
    // Holds a setting, a rule with characters outside ASCII and a line that is no setting at all,
    // so each kind is followed through the conversion.
    const std::string text = "hMulti=5\r\nPosName=メモ帳:10,20\r\nnote\r\n";
    const std::string memoAnsi = "\x83\x81\x83\x82\x92\xA0";  // "メモ帳" in code page 932
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;
    };
    const Case cases[] = {
        {"UTF-16 little-endian", Utf16(text, false), "UTF-16 LE"},
        {"UTF-16 big-endian", Utf16(text, true), "UTF-16 BE"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, "UTF-8 (BOM)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimApp s;
        Plant(s, "orvane_ini.bak", "an older backup");
        Plant(s, "orvane.ini", c.bytes);
        ASSERT_TRUE(s.Start());
        App& app = *s.app;
        EXPECT_EQ(app.settings.hMulti, 5);
        EXPECT_EQ(app.settings.vMulti, 3);
        EXPECT_EQ(app.rules.PlacementRules[PosName][0], (RuleEntry{"メモ帳", kTrue16, 10, 20}));
        EXPECT_EQ(app.settings.KeptLines, std::vector<std::string>{"note"});
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].title, "Orvane");
        EXPECT_NE(s.sim.ui.messageBoxes[0].text.find(c.encoding), std::string::npos) << s.sim.ui.messageBoxes[0].text;
        EXPECT_NE(s.sim.ui.messageBoxes[0].text.find("orvane_ini.bak"), std::string::npos);
        EXPECT_EQ(s.FileText("orvane_ini.bak"), c.bytes);
        // Read before any save is asked for: the start itself has written the converted file.
        const std::string saved = s.FileText("orvane.ini");
        EXPECT_EQ(saved.rfind("$Config of ", 0), 0u) << "written back in the code page at once";
        EXPECT_NE(saved.find("\r\nhMulti=5\r\n"), std::string::npos);
        EXPECT_NE(saved.find("\r\nPosName=" + memoAnsi + ":10,20\r\n"), std::string::npos);

        // The next start reads its own file without a word.
        SimApp next;
        // A fresh SimApp has no backup and no earlier boxes, so an empty list of boxes here is due
        // to the converted text alone.
        Plant(next, "orvane.ini", saved);
        ASSERT_TRUE(next.Start());
        EXPECT_TRUE(next.sim.ui.messageBoxes.empty());
        EXPECT_EQ(next.app->rules.PlacementRules[PosName][0].Text, "メモ帳");
    }
}

// Without the backup the user's file is neither converted nor saved over.
TEST(SettingsIo, FileInAnotherEncodingStaysWhenNoBackupCanBeMade) {
    const std::string bytes = Utf16("hMulti=5\r\n", false);
    SimApp s;
    // A read-only backup cannot be replaced. The start still uses the settings it read, but
    // neither it nor the exit may write over a file of which no copy was made.
    Plant(s, "orvane_ini.bak", "an older backup", true);
    Plant(s, "orvane.ini", bytes);
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(s.app->settings.hMulti, 5);
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    EXPECT_NE(s.sim.ui.messageBoxes[0].text.find("そのまま残し"), std::string::npos);
    EXPECT_THROW(ShutDownAndExit(*s.app), sim::SimExit);
    EXPECT_EQ(s.FileText("orvane.ini"), bytes);
    EXPECT_EQ(s.FileText("orvane_ini.bak"), "an older backup");
    EXPECT_EQ(s.sim.ui.messageBoxes.size(), 1u);
}

// Rules beyond a full row: one message names them; the file keeps them.
TEST(SettingsIo, RulesThatCannotBeLoadedAreNamedOnceAndKept) {
    // The rules run from c0 to c129 and a row takes 127 of them, c0 to c126. The last three are
    // left over, and the check that c126 is not named pins the limit from the other side.
    std::string text;
    for (int i = 0; i < 130; ++i) text += "StayClass=c" + std::to_string(i) + ":1,2\r\n";
    SimApp s;
    Plant(s, "orvane.ini", text);
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    const std::string& message = s.sim.ui.messageBoxes[0].text;
    EXPECT_EQ(s.sim.ui.messageBoxes[0].title, "Orvane");
    for (const char* rule : {"StayClass=c127:1,2", "StayClass=c128:1,2", "StayClass=c129:1,2"})
        EXPECT_NE(message.find(rule), std::string::npos) << rule;
    EXPECT_EQ(message.find("StayClass=c126:"), std::string::npos);
    SaveSettings(*s.app);
    // A rule that found no room is still written back, so a save does not lose it.
    EXPECT_NE(s.FileText("orvane.ini").find("\r\nStayClass=c129:1,2\r\n"), std::string::npos);
}

// Bad values of the file: corrected with a log line each, no message, and
// the rest of the user's settings kept.
TEST(SettingsIo, OutOfRangeValuesAreLoggedNotAsked) {
    // Two values out of range beside two good ones: hMulti goes up to 1 and Transparency to 25,
    // while vMulti and Interval stay. A broken line would instead have sent the grid back to its
    // defaults.
    SimApp s;
    Plant(s, "orvane.ini", CrLf("vMulti=4\nhMulti=0\nTransparency=5\nInterval=1000\n"));
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
    EXPECT_EQ(app.settings.hMulti, 1);
    EXPECT_EQ(app.settings.vMulti, 4);
    EXPECT_EQ(app.settings.Transparency, 25);
    EXPECT_EQ(app.settings.Interval, 1000);
    EXPECT_NE(app.state.DebugLogText.find(" settings: hMulti=0 is out of range, 1 used\r\n"), std::string::npos);
    EXPECT_NE(app.state.DebugLogText.find(" settings: Transparency=5 is out of range, 25 used\r\n"), std::string::npos);
}

// A grid from another machine or a larger desktop, corrected at the start to
// the largest that keeps every page within the system's coordinates. Pages x
// desktop size from the desktop's corner: with a monitor left of the primary
// the corner is at -3840 and the desktop 7680 wide, so (30000 - 3840) / 7680
// gives 3 pages across.
TEST(SettingsIo, GridBeyondTheCoordinateRangeIsCorrectedAtStart) {
    struct Case {
        const char* name;
        std::vector<MonitorInfo> monitors;
        int16_t across, down;
    };
    const MonitorInfo wide{{0, 0, 3840, 2160}, {0, 0, 3840, 2120}, true};
    const MonitorInfo left{{-3840, 0, 0, 2160}, {-3840, 0, 0, 2160}, false};
    // Down, ten pages of 2160 make 21600 and fit, so vMulti stays. Across, seven pages of 3840
    // make 26880, and an eighth would reach 30720, beyond 30000.
    const Case cases[] = {
        {"one 4K monitor", {wide}, 7, 10},
        {"a second one to the left", {wide, left}, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimApp s;
        s.world().screen = {3840, 2160};
        s.world().workArea = {0, 0, 3840, 2120};
        s.world().monitors = c.monitors;
        Plant(s, "orvane.ini", CrLf("hMulti=10\nvMulti=10\nJumpKey3=9,9\nVpA=8\n"));
        ASSERT_TRUE(s.Start());
        App& app = *s.app;
        EXPECT_EQ(app.settings.hMulti, c.across);
        EXPECT_EQ(app.settings.vMulti, c.down);
        EXPECT_EQ(app.settings.JumpKeyX[3], c.across) << "jump keys follow the grid";
        // Not cut along with the grid: 8 stays even where only 3 pages are left across.
        EXPECT_EQ(app.settings.VpA, 8);
        EXPECT_TRUE(s.sim.ui.messageBoxes.empty());
        EXPECT_NE(app.state.DebugLogText.find(" settings: hMulti=10 reaches beyond the screen coordinates on this desktop, " +
                                              std::to_string(c.across) + " used\r\n"),
                  std::string::npos)
            << app.state.DebugLogText;
        EXPECT_EQ(app.state.DebugLogText.find("vMulti=10 reaches"), std::string::npos);
        // The farthest place a page can put a window stays in range.
        const Rect d = DesktopRect(app.state.metrics);
        // Both cases come to 26880: 0 + 7 x 3840 for the single monitor and 3840 + 3 x 7680 with
        // the second one.
        EXPECT_LE(std::abs(d.left) + app.settings.hMulti * d.Width(), kCoordinateReach);
        // The reach has to end short of where minimized windows are put, so that no page places a
        // window as far out as that.
        EXPECT_LT(kCoordinateReach, -kMinimizedPlace);
    }
}

// A huge map, or one placed far away, is held to the desktop: the start does
// not try to make a picture of billions of twips.
TEST(SettingsIo, MapAndIconWindowAreHeldToTheDesktop) {
    SimApp s;
    Plant(s, "orvane.ini",
          CrLf("MapResizable=1\nMapWidth=2000000000\nMapHeight=-5\nAutoPos=0\nMapLeft=2000000000\nMapTop=-2000000000\n"
               "IconLeft=-900000\nIconTop=3000\nhMulti=4\n"));
    ASSERT_TRUE(s.Start());
    App& app = *s.app;
    // 15360 by 11520 twips, at 15 twips to the pixel.
    const int32_t w = 1024 * 15, h = 768 * 15;  // the desktop in twips
    EXPECT_EQ(app.settings.MapWidth, w);
    // A height below zero is raised to 64 pixels, 960 twips, and not to zero, so a map is left to
    // see.
    EXPECT_EQ(app.settings.MapHeight, 64 * 15);
    EXPECT_EQ(app.settings.MapLeft, w);
    // The map may be held as much as one desktop above or to the right, while the icon window is
    // stopped 16 pixels, 240 twips, left of the edge.
    EXPECT_EQ(app.settings.MapTop, -h);
    EXPECT_EQ(app.settings.IconLeft, -16 * 15);
    EXPECT_EQ(app.settings.IconTop, 3000);
    EXPECT_EQ(app.settings.hMulti, 4);
    EXPECT_LE(app.lader().Width(), w);
    EXPECT_LE(app.lader().Height(), h);
    for (const char* key : {"MapWidth", "MapHeight", "MapLeft", "MapTop", "IconLeft"})
        EXPECT_NE(app.state.DebugLogText.find(std::string(" settings: ") + key + "="), std::string::npos) << key;
    // 3000 is within the desktop, and a value that was not changed gets no log line.
    EXPECT_EQ(app.state.DebugLogText.find(" settings: IconTop="), std::string::npos);
}

// A character the code page lacks cannot be written back: the message says
// so, and the backup keeps it.
TEST(SettingsIo, CharactersTheCodePageLacksAreNamedInTheMessage) {
    // The same start with a character the code page has and with one it lacks. Comparing each
    // search with `lossy` checks both ways: the warning and the "?" must appear in the one case
    // and be absent in the other.
    for (const bool lossy : {false, true}) {
        SCOPED_TRACE(lossy);
        const std::string bytes = Utf16(lossy ? "PosName=€uro:1,2\r\n" : "PosName=円:1,2\r\n", false);
        SimApp s;
        Plant(s, "orvane.ini", bytes);
        ASSERT_TRUE(s.Start());
        ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
        EXPECT_EQ(s.sim.ui.messageBoxes[0].text.find("「?」") != std::string::npos, lossy);
        EXPECT_EQ(s.FileText("orvane_ini.bak"), bytes);
        EXPECT_EQ(s.FileText("orvane.ini").find("\r\nPosName=?uro:1,2\r\n") != std::string::npos, lossy);
    }
}

// Whatever a file brings at once, the user gets one message for it.
TEST(SettingsIo, EverythingToTellOfAFileIsOneMessage) {
    // The file brings three things to tell at once: its encoding, rules beyond a full row, and
    // more kept text than the limit allows.
    std::string plain;
    for (int i = 0; i < 140; ++i) plain += "SolidName=t" + std::to_string(i) + ":1,2\r\n";
    const std::string note(1000, 'n');
    // Two lines more than the whole thousands in the limit, so the notes pass it by over a
    // thousand characters whatever its value.
    for (size_t i = 0; i < kKeptTextLimit / note.size() + 2; ++i) plain += note + "\r\n";
    SimApp s;
    Plant(s, "orvane.ini", Utf16(plain, false));
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(s.sim.ui.messageBoxes.size(), 1u);
    const std::string& message = s.sim.ui.messageBoxes[0].text;
    EXPECT_NE(message.find("UTF-16 LE"), std::string::npos);
    EXPECT_NE(message.find("SolidName=t127:1,2"), std::string::npos);
    // Of t0 to t139 the first 127 fit, which leaves 13. The message names ten of them, t127 to
    // t136, and gives the other three as a number.
    EXPECT_NE(message.find("SolidName=t136:1,2\r\nほか 3 件"), std::string::npos) << "a long list is cut in the message";
    EXPECT_NE(message.find("行は保存されません"), std::string::npos);
}

}  // namespace
}  // namespace orv
