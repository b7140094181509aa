// The settings' documents on both phones with the longest texts they show, in English and in Thai: the full-name
// input (the title, the settings description, the reference to more than three contacts, a name of the 50-unit
// limit), and the settings screen with two shown-name rows and every privacy row (the link block, made by its own
// template, is left out here: the road's pictures show it).

#include "engine/GameObject.h"
#include "engine/render/UiDump.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

// Shared by the two fixtures: shown on its own in the first, and opened inside the settings screen
// in the second.
constexpr const char* kFullNameInput = "ui/crossgame/CvxSettingsFullNameInput.layout";

// The texts of one language for the full-name input. They are filled by position and all have the
// same type, so their order must follow the fields.
struct Texts
{
    const char* Title;
    const char* Description;
    const char* Reference;
    const char* Placeholder;
    const char* Confirm;
    const char* Decline;
};

constexpr Texts kEnglish{"Your full name",
                         "Your full name helps friends from your contacts recognise you.",
                         "Bartholomew, Evangeline and 12 others will see this name",
                         "Enter your full name",
                         "Save",
                         "Cancel"};
// The contacts' names stay in Latin letters, so the reference line mixes two scripts in one text.
constexpr Texts kThai{"ชื่อ-นามสกุลของคุณ",
                      "ชื่อ-นามสกุลช่วยให้เพื่อนจากรายชื่อติดต่อจดจำคุณได้",
                      "Bartholomew, Evangeline และอีก 12 คนจะเห็นชื่อนี้",
                      "กรอกชื่อ-นามสกุลของคุณ",
                      "บันทึก",
                      "ยกเลิก"};

class FullNameInputDocument : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    // Fills the whole document before it checks once, so the texts are judged together, as they
    // compete for the same space. An ASSERT that fails returns from this method alone and not from
    // the calling test, so the tests do nothing after calling it.
    void ExpectLegible(const Texts& texts, const char* pictureName)
    {
        Ruvadi::Engine::GameObject* screen = Show(kFullNameInput);
        ASSERT_NE(screen, nullptr);
        SetText(*screen, "Panel/Title", texts.Title);
        SetText(*screen, "Panel/Description", texts.Description);
        SetText(*screen, "Panel/Reference/Text", texts.Reference);
        SetText(*screen, "Panel/Name/Area/Placeholder", texts.Placeholder);
        auto* field = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::InputField>(*screen, "Panel/Name");
        ASSERT_NE(field, nullptr);
        // The name goes in through the input field, not into a label as the other texts do. W is
        // among the widest letters in proportional fonts, so 50 of them come close to the widest
        // name the limit allows.
        field->SetText(std::string(50, 'W')); // as typed: the placeholder hides
        SetText(*screen, "Panel/Confirm/Label", texts.Confirm);
        SetText(*screen, "Panel/Decline/Label", texts.Decline);
        const auto shown = CheckScreen();
        KeepPicture(shown, pictureName);
        // Describe() adds the details of the check to the failure message, which would otherwise
        // say no more than that Passed() was false.
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    }
};

TEST_P(FullNameInputDocument, IsLegibleInEnglish)
{
    ExpectLegible(kEnglish, "settings-full-name");
}

TEST_P(FullNameInputDocument, IsLegibleInThai)
{
    ExpectLegible(kThai, "settings-full-name-thai");
}

// The same arrangement for the settings screen: one language's texts, filled by position in the
// order of the fields.
struct SettingsTexts
{
    const char* Title;
    const char* Help;
    const char* Done;
    const char* Names;
    const char* Privacy;
    const char* LastPlayed;
    const char* CodeName;
    const char* ContactList;
    const char* FullNameTitle;
    const char* FullNameDescription;
    const char* Change;
};

constexpr SettingsTexts kEnglishSettings{"Settings",
                                         "Help",
                                         "Done",
                                         "Name shown to friends",
                                         "Privacy",
                                         "Show friends when I last played",
                                         "Show friends my code names",
                                         "Let people in my contacts find me",
                                         "Full name",
                                         "Your full name helps friends from your contacts recognise you.",
                                         "Change name"};
constexpr SettingsTexts kThaiSettings{"การตั้งค่า",
                                      "ช่วยเหลือ",
                                      "เสร็จสิ้น",
                                      "ชื่อที่เพื่อนเห็น",
                                      "ความเป็นส่วนตัว",
                                      "แสดงให้เพื่อนเห็นว่าฉันเล่นล่าสุดเมื่อไร",
                                      "แสดงโค้ดเนมของฉันให้เพื่อนเห็น",
                                      "ให้คนในรายชื่อติดต่อของฉันค้นหาฉันได้",
                                      "ชื่อ-นามสกุล",
                                      "ชื่อ-นามสกุลช่วยให้เพื่อนจากรายชื่อติดต่อจดจำคุณได้",
                                      "เปลี่ยนชื่อ"};

// Covers the settings screen in two ways: its rows with long texts, and the full-name input opened
// inside it. Each test shows the document anew, so the rows and texts added by one don't carry
// over to another.
class SettingsDocument : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    // The order of the steps matters: the name rows are added first, then the texts are set, then
    // the height is rebuilt, then frames run and the screen is checked. A height taken earlier
    // would be measured without the final rows and texts.
    void ExpectLegible(const SettingsTexts& texts, const char* pictureName)
    {
        Ruvadi::Engine::GameObject* screen = Show("ui/crossgame/CvxProfileSettings.layout");
        ASSERT_NE(screen, nullptr);
        const std::string content = "Panel/Scroll/Content/";
        auto* items = Ruvadi::Engine::LayoutPaths::FindObject(*screen, content + "Names/Items");
        ASSERT_NE(items, nullptr);
        std::string error;
        // The row template is loaded once and instantiated twice under the same parent, so both
        // copies come from one layout and have the same paths inside it.
        const auto row =
            Ruvadi::Engine::LayoutContent::Load(*Runtime, "ui/crossgame/CvxNameSelectionItem.layout", &error);
        ASSERT_NE(row, nullptr) << error;
        // Two different strains on a row: a long name with a hyphen and a name of wide capitals
        // without any place to break.
        for (const char* name : {"Bartholomew-Evangeline", "WWWWWWWWWWWW"})
            SetText(row->Instantiate(*Runtime, &items->GetTransform()), "Name", name);
        SetText(*screen, "Panel/Header/Title", texts.Title);
        SetText(*screen, "Panel/Header/Help/Label", texts.Help);
        SetText(*screen, "Panel/Header/Close/Label", texts.Done);
        SetText(*screen, content + "Names/Title", texts.Names);
        SetText(*screen, content + "Privacy/Title", texts.Privacy);
        SetText(*screen, content + "Privacy/LastPlayed/Description", texts.LastPlayed);
        SetText(*screen, content + "Privacy/CodeName/Description", texts.CodeName);
        SetText(*screen, content + "Privacy/ContactList/Description", texts.ContactList);
        SetText(*screen, content + "Privacy/FullName/Title", texts.FullNameTitle);
        SetText(*screen, content + "Privacy/FullName/Name", "Bartholomew Evangeline Wolfeschlegelsteinhausen");
        SetText(*screen, content + "Privacy/FullName/Description", texts.FullNameDescription);
        SetText(*screen, content + "Privacy/FullName/Change/Label", texts.Change);
        // The scroll content is sized by its height controller, as the screen's template gives it one.
        auto* scrolled = Ruvadi::Engine::LayoutPaths::FindObject(*screen, "Panel/Scroll/Content");
        ASSERT_NE(scrolled, nullptr);
        // The controller is added here because the document is shown without the template that
        // would otherwise supply it. Without it, the content's height wouldn't follow the rows and
        // texts filled in above.
        auto* height = Corvane::Platform::GuiFrameworkCommon::DynamicHeightController::AddSizedToOwnLayout(scrolled);
        ASSERT_NE(height, nullptr);
        height->Rebuild();
        // The new height has to pass through the layout before the screen is read, so the frames
        // come between Rebuild() and CheckScreen().
        Frame();
        Frame();
        const auto shown = CheckScreen();
        KeepPicture(shown, pictureName);
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
        // Every row is on the screen, down to the full name's button.
        const auto drawn = [&](const std::string& path)
        {
            // Paths are compared by their ending, so a caller needn't know what stands above the
            // row. An entry without height counts as not drawn, which catches a row that is
            // present but collapsed. The two name rows share a path, and one of them with a height
            // is enough.
            return std::any_of(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                               [&](const Ruvadi::Engine::UiDumpEntry& entry)
                               { return entry.Path.ends_with(path) && entry.Rect.Height > 0; });
        };
        // The three paths are spread down the content, from the name rows through the last privacy
        // switch to the button below the full name, so content cut off at the bottom fails here
        // even when the rest is legible.
        EXPECT_TRUE(drawn("Names/Items/CvxNameSelectionItem/Name"));
        EXPECT_TRUE(drawn("Privacy/ContactList/Description"));
        EXPECT_TRUE(drawn("Privacy/FullName/Change/Label"));
    }
};

TEST_P(SettingsDocument, IsLegibleInEnglish)
{
    ExpectLegible(kEnglishSettings, "settings-rows");
}

TEST_P(SettingsDocument, IsLegibleInThai)
{
    ExpectLegible(kThaiSettings, "settings-rows-thai");
}

// The full-name input opens inside the settings screen's root, as its template places it: it veils the whole screen
// and leaves the settings panel the height it had, rather than taking a row of the settings' column.
TEST_P(SettingsDocument, TheFullNameInputOpenedInsideTheSettingsCoversTheWholeScreen)
{
    Ruvadi::Engine::GameObject* screen = Show("ui/crossgame/CvxProfileSettings.layout");
    ASSERT_NE(screen, nullptr);
    Frame();
    // Returns the rectangle of the first entry whose path has this ending. The lambda returns a
    // value, so a fatal ASSERT can't be used in it; the missing entry is recorded as a failure and
    // an empty rectangle is returned. Two missing panels would compare equal, but the test has
    // failed by then.
    const auto panelRect = [&](const Ruvadi::Engine::UiDump& dump, const std::string& path)
    {
        for (const auto& entry : dump.Entries)
            if (entry.Path.ends_with(path))
                return entry.Rect;
        ADD_FAILURE() << path << " is not drawn";
        return Ruvadi::Engine::UiDumpRect{};
    };
    // Measured before the input is added, as the reference for the last check. The parent's name
    // is part of the path because the input has a "Panel" of its own, which the shorter ending
    // would match too.
    const auto alone = panelRect(CheckScreen().Dump, "CvxProfileSettings/Panel");
    std::string error;
    const auto input = Ruvadi::Engine::LayoutContent::Load(*Runtime, kFullNameInput, &error);
    ASSERT_NE(input, nullptr) << error;
    (void)input->Instantiate(*Runtime, &screen->GetTransform());
    // Gives the new child a frame to be laid out before the screen is read again.
    Frame();
    const auto shown = CheckScreen();
    const auto screenSize = GetParam();
    // The test parameter is the size of the phone's screen, so the input must start at 0, 0 and
    // have exactly that width and height. As a row of the settings' column it would get a smaller
    // rectangle and push the panel, which the next check would notice.
    EXPECT_EQ(panelRect(shown.Dump, "CvxProfileSettings/CvxSettingsFullNameInput"),
              (Ruvadi::Engine::UiDumpRect{0, 0, screenSize.Width, screenSize.Height}));
    EXPECT_EQ(panelRect(shown.Dump, "CvxProfileSettings/Panel"), alone);
}

// Runs each test of the fixture once for every phone size, with the size in the test's name. A new
// fixture needs a line like this as well, since parameterised tests don't run without one.
INSTANTIATE_TEST_SUITE_P(Phones, SettingsDocument, testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

INSTANTIATE_TEST_SUITE_P(Phones, FullNameInputDocument,
                         testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
