// The options dialog's page names page: one entry per page of the grid, a
// box for the selected page's name, and the notice on a page change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/config_fixture.h"
#include "ui/form1.h"
#include "ui/tray_icon.h"

namespace orv {
namespace {

using Names = std::vector<std::string>;

Names ListOf(const ui::ListBox& list) {
    Names items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
    return items;
}

TEST(PageNamesPage, ListsThePagesRowByRowAndTakesTheTypedNamesAtOk) {
    test::Options o;
    o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), "hMulti=2\r\nvMulti=2\r\nPageNames=|Web\r\n");
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.lblPage[FrmConfig::kNames]->Press();
        EXPECT_EQ(ListOf(*f.lstPageNames), (Names{"1, 1", "2, 1: Web", "1, 2", "2, 2"}));
        EXPECT_EQ(f.lstPageNames->ListIndex(), 0);
        EXPECT_EQ(f.txtPageName->Text(), "");
        f.txtPageName->SetText("Mail | post");
        EXPECT_EQ(f.lstPageNames->Item(0), "1, 1: Mail | post") << "the list shows the name as it is typed";
        f.lstPageNames->SetListIndex(1);
        EXPECT_EQ(f.txtPageName->Text(), "Web");
        f.txtPageName->SetText("");
        f.lstPageNames->SetListIndex(3);
        f.txtPageName->SetText("C:\\work");
        EXPECT_EQ(ListOf(*f.lstPageNames), (Names{"1, 1: Mail | post", "2, 1", "1, 2", "2, 2: C:\\work"}));
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.PageNames, (Names{"Mail | post", "", "", "C:\\work"}));
    EXPECT_TRUE(o.IniHas("PageNames=Mail \\| post|||C:\\\\work")) << o.Ini();
    // The tray tip names the page in view at once (the top-left one).
    EXPECT_EQ(o.ui.trayIcon->tip, "Orvane — 1, 1: Mail | post");
}

TEST(PageNamesPage, CancelKeepsTheNames) {
    test::Options o;
    o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), "PageNames=a|b\r\n");
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.txtPageName->SetText("changed");
        f.cmdCan->Press();
    });
    EXPECT_EQ(o.app.settings.PageNames, (Names{"a", "b"}));
}

// The grid typed on the general page changes at OK; the names page still
// showed the old one. Each name stays with its page.
TEST(PageNamesPage, ANewGridAtOkKeepsEachNameOnItsPage) {
    test::Options o;
    o.s.sim.files.WriteFile(o.s.sim.files.PathOf("orvane.ini"), "hMulti=2\r\nvMulti=2\r\n");
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        f.lstPageNames->SetListIndex(1);  // column 2, row 1
        f.txtPageName->SetText("right");
        f.lstPageNames->SetListIndex(2);  // column 1, row 2
        f.txtPageName->SetText("below");
        f.txtHMulti->SetText("3");
        f.cmdOK->Press();
    });
    ASSERT_EQ(o.app.settings.hMulti, 3);
    EXPECT_EQ(o.app.settings.PageNames, (Names{"", "right", "", "below"}));
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(ListOf(*f.lstPageNames), (Names{"1, 1", "2, 1: right", "3, 1", "1, 2: below", "2, 2", "3, 2"}));
        f.cmdCan->Press();
    });
}

TEST(PageNamesPage, TheNoticeIsOffUntilItsBoxIsChecked) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    EXPECT_EQ(o.app.settings.PageNotice, 0);
    o.Open([&](FrmConfig& f) {
        EXPECT_EQ(f.chkPageNotice->Value(), 0);
        f.chkPageNotice->UserClick();
        f.cmdOK->Press();
    });
    EXPECT_EQ(o.app.settings.PageNotice, 1);
    EXPECT_TRUE(o.IniHas("PageNotice=1"));
}

// Laid out in twips of the dialog's client area: every control of the page
// inside the dialog, and none over another but the frame around them.
TEST(PageNamesPage, ItsControlsLieInsideTheDialogAndApart) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    o.Open([&](FrmConfig& f) {
        std::vector<const ui::Control*> placed;
        for (const ui::Control* c : f.PageControls(FrmConfig::kNames)) {
            EXPECT_GE(c->Left(), 0) << c->Name();
            EXPECT_GE(c->Top(), 0) << c->Name();
            EXPECT_LE(c->Left() + c->Width(), 7200 - 120) << c->Name();
            // Above the copyright line under the pages.
            EXPECT_LE(c->Top() + c->Height(), 4200) << c->Name();
            if (c->Kind() != ui::ControlKind::Frame) placed.push_back(c);
        }
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const ui::Control &a = *placed[i], &b = *placed[j];
                const bool apart = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                                   a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
                EXPECT_TRUE(apart) << a.Name() << " over " << b.Name();
            }
        // The six page labels side by side within the dialog.
        for (int k = 0; k + 1 < FrmConfig::kPageCount; ++k) {
            const ui::Label& a = *f.lblPage[static_cast<size_t>(FrmConfig::kLabelOrder[static_cast<size_t>(k)])];
            const ui::Label& b = *f.lblPage[static_cast<size_t>(FrmConfig::kLabelOrder[static_cast<size_t>(k + 1)])];
            EXPECT_LT(a.Left() + a.Width(), b.Left());
        }
        const ui::Label& last = *f.lblPage[static_cast<size_t>(FrmConfig::kLabelOrder.back())];
        EXPECT_LE(last.Left() + last.Width(), 7200 - 120);
        f.cmdCan->Press();
    });
}

}  // namespace
}  // namespace orv
