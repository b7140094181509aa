// The full-name input's document on both phones, with the longest texts it shows: the title, the settings
// description, the reference to more than three contacts and a name of the 50-unit limit; in English and in Thai.

#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

constexpr const char* kFullNameInput = "ui/crossgame/CvxSettingsFullNameInput.layout";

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
constexpr Texts kThai{"ชื่อ-นามสกุลของคุณ",
                      "ชื่อ-นามสกุลช่วยให้เพื่อนจากรายชื่อติดต่อจดจำคุณได้",
                      "Bartholomew, Evangeline และอีก 12 คนจะเห็นชื่อนี้",
                      "กรอกชื่อ-นามสกุลของคุณ",
                      "บันทึก",
                      "ยกเลิก"};

class FullNameInputDocument : public Ruvadi::Engine::LayoutScreenTest
{
protected:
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
        field->SetText(std::string(50, 'W')); // as typed: the placeholder hides
        SetText(*screen, "Panel/Confirm/Label", texts.Confirm);
        SetText(*screen, "Panel/Decline/Label", texts.Decline);
        const auto shown = CheckScreen();
        KeepPicture(shown, pictureName);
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

INSTANTIATE_TEST_SUITE_P(Phones, FullNameInputDocument,
                         testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
