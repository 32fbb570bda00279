// The dialogs' texts fit their controls in both languages at 96 and 144 DPI.
#include "tests/ui/dialog_fit.h"

#include <gtest/gtest.h>

#include "shell/language_apply.h"
#include "tests/ui/config_fixture.h"

namespace orv {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(DialogFit, EveryTextFitsAndNoControlsOverlapInBothLanguagesAtBothScales) {
    for (const Language language : {Language::Japanese, Language::English}) {
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(std::string(ui::LanguageCode(language)) + " at " + std::to_string(dpi));
            // A fresh program for each of the four pairs, so that texts or pages left by one run
            // cannot reach the next.
            test::Options o;
            ASSERT_TRUE(o.Start());
            // The language is changed on the running program, so the former one is kept and handed
            // on with the switch.
            const Language before = o.app.language;
            o.app.language = language;
            ApplyLanguageToWindows(o.app, before);
            const std::vector<std::string> problems = test::DialogFitProblems(o.app, {dpi, dpi});
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        }
    }
}

// The measure itself: a caption one character too wide for its box is found.
TEST(DialogFit, ACaptionWiderThanItsBoxIsFound) {
    test::Options o;
    ASSERT_TRUE(o.Start());
    FrmConfig& f = o.app.frmConfig();
    const Size dpi{96, 96};
    // FitGroup adds the same allowance to the text, so a caption of exactly this width needs the
    // whole control and still passes: only more than the width counts as a problem.
    const int32_t room = f.chkTopMost->Width() - test::kCheckGlyphTwips;
    std::string caption;
    while (o.app.ui().LabelTextSize(caption + "W", dpi).w <= room) caption += "W";
    f.chkTopMost->SetCaption(caption);
    EXPECT_TRUE(test::DialogFitProblems(o.app, dpi).empty()) << "a caption that just fits";
    f.chkTopMost->SetCaption(caption + "W");
    const std::vector<std::string> problems = test::DialogFitProblems(o.app, dpi);
    // Just one problem, though every page is measured: FitGroup skips controls that are not
    // visible, so the box counts only on its own page.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("chkTopMost"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace orv
