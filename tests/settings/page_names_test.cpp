// Page names in the settings file: one line whatever the user typed, one
// entry per page row by row, kept through a save.
#include "settings/page_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/settings/settings_fixture.h"

namespace orv {
namespace {

using test::CrLf;
using test::Model;
using Names = std::vector<std::string>;

TEST(PageNames, EncodedAndDecodedBothWays) {
    struct Case {
        const char* what;
        Names names;
        const char* value;
    };
    const Case cases[] = {
        {"none", {}, ""},
        {"one", {"Mail"}, "Mail"},
        {"unnamed pages between", {"Mail", "", "", "Web"}, "Mail|||Web"},
        {"the separator in a name", {"a|b", "c"}, "a\\|b|c"},
        {"the escape in a name", {"C:\\work\\", "x"}, "C:\\\\work\\\\|x"},
        {"blanks and marks as typed", {" 2 = two ", ";x", "[y]"}, " 2 = two |;x|[y]"},
        {"Japanese", {"メール", "ウェブ"}, "メール|ウェブ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodePageNames(c.names), c.value);
        EXPECT_EQ(DecodePageNames(c.value), c.names);
    }
    // Unnamed pages after the last name are not written, nor kept when read.
    EXPECT_EQ(EncodePageNames({"a", "", ""}), "a");
    EXPECT_EQ(DecodePageNames("a||"), Names{"a"});
    // A line end pasted into a name never reaches the file.
    EXPECT_EQ(EncodePageNames({"two\r\nlines", "tab\there"}), "two  lines|tab here");
    // Written by hand: an escape before any character keeps that character,
    // a lone one at the end stands for nothing.
    EXPECT_EQ(DecodePageNames("\\a\\b|c\\"), (Names{"ab", "c"}));
}

TEST(PageNames, ThePageNamesLineIsReadAndWrittenBackAsItWas) {
    Model m;
    ASSERT_TRUE(m.Read(CrLf("hMulti=2\nvMulti=2\nPageNames=Mail|a\\|b||Web\n")).ok);
    EXPECT_EQ(m.settings.PageNames, (Names{"Mail", "a|b", "", "Web"}));
    EXPECT_EQ(PageNameOf(m.settings, 0, 0), "Mail");
    EXPECT_EQ(PageNameOf(m.settings, 1, 0), "a|b");
    EXPECT_EQ(PageNameOf(m.settings, 0, 1), "");
    EXPECT_EQ(PageNameOf(m.settings, 1, 1), "Web");
    EXPECT_EQ(PageNameOf(m.settings, 2, 0), "") << "off the grid";
    const std::string written = m.Write();
    EXPECT_NE(written.find("\r\nPageNames=Mail|a\\|b||Web\r\n"), std::string::npos) << written;
    Model again;
    ASSERT_TRUE(again.Read(written).ok);
    EXPECT_EQ(again.settings.PageNames, m.settings.PageNames);
    EXPECT_TRUE(again.settings.KeptLines.empty()) << "the line is the reader's, not kept aside";

    Model none;
    ASSERT_TRUE(none.Read(CrLf("hMulti=2\n")).ok);
    EXPECT_TRUE(none.settings.PageNames.empty());
    // More entries than pages: kept for a larger grid, shown on none.
    Model more;
    ASSERT_TRUE(more.Read(CrLf("hMulti=1\nvMulti=1\npagenames=a|b|c\n")).ok);
    EXPECT_EQ(more.settings.PageNames, (Names{"a", "b", "c"}));
    EXPECT_EQ(PageNameOf(more.settings, 0, 0), "a");
    EXPECT_NE(more.Write().find("\r\nPageNames=a|b|c\r\n"), std::string::npos);
}

TEST(PageNames, TitlesCountFromOneAndNameThePage) {
    Settings s;
    s.hMulti = 3;
    s.vMulti = 2;
    s.PageNames = {"", "", "", "", "Mail"};  // page (1, 1): second column, second row
    EXPECT_EQ(PageTitle(s, 1, 1), "2, 2: Mail");
    EXPECT_EQ(PageTitle(s, 0, 0), "1, 1");
    EXPECT_EQ(PageTitle(s, 2, 1), "3, 2");
}

TEST(PageNames, ANewGridKeepsEachNameOnItsPage) {
    // 3 x 2, row by row: a b c / d e f.
    const Names names{"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(RegridPageNames(names, 3, 2, 4, 2), (Names{"a", "b", "c", "", "d", "e", "f"}));
    EXPECT_EQ(RegridPageNames(names, 3, 2, 2, 3), (Names{"a", "b", "d", "e"}));
    EXPECT_EQ(RegridPageNames(names, 3, 2, 1, 1), Names{"a"});
    EXPECT_EQ(RegridPageNames({"", "", "", "", "", "f"}, 3, 2, 2, 2), Names{}) << "f's page is gone";
}

TEST(PageNames, ATypedNameIsOneLineOfAtMostFortyCharacters) {
    EXPECT_EQ(CleanPageName("a\r\nb"), "a  b");
    const std::string forty(40, 'x');
    EXPECT_EQ(CleanPageName(forty + "yz"), forty);
    std::string kana;
    for (int i = 0; i < 41; ++i) kana += "あ";
    EXPECT_EQ(CleanPageName(kana), kana.substr(0, 40 * 3)) << "characters, not bytes";
}

}  // namespace
}  // namespace orv
