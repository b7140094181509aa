/*
 * Runs LocalizationManager and LocalizedText against small tables written to a scratch folder, so
 * the expected texts stand next to the checks. The fixture points a fresh runtime at that folder
 * and prepares a manager that is not yet initialized; a test picks the language with Initialize,
 * or holds that call back to see the uninitialized answers. MakeText builds a label that still has
 * to be initialized with the manager before its text is checked. The log recorded by the base
 * scene shows which calls complained.
 */
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Text.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::Testing::ScratchFolder;
using Ruvadi::Engine::Testing::WriteFile;

class Localization : public Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it registers the recording log stream before the manager
        // exists, so PlatformLines can count what the manager logs.
        ScreenTestScene::SetUp();
        const auto table = m_assets.Path() / "cvx-localization" / "screens";
        std::filesystem::create_directories(table);
        // A table is one flat array of key, text, key, text. The "raw" text leaves its brace open,
        // so it is no valid format.
        WriteFile(
            table / "english.json",
            R"({"data":["title","Delete account","greet","Hello {0}, {1}","mixed","straße и ёж","raw","It's {0"]})");
        WriteFile(table / "thai.json", R"({"data":["title","ลบบัญชี"]})");
        Ruvadi::Engine::AppInfo app;
        app.StreamingAssetsPath = m_assets.Path().string();
        // The old runtime is destroyed before the new one is built; assignment alone would
        // construct the second while the first still lives. A new one is needed because the assets
        // path is handed over at construction.
        Runtime.reset();
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
        GameObject& object = Runtime->CreateObject("Library");
        Manager = &object.AddComponent<LocalizationManager>();
        // The table id is the folder name, and the lower-cased language is the file name:
        // "screens" with "Thai" stands for screens/thai.json.
        Manager->SetTableId("screens");
        Manager->SetSupportedLanguages({"English", "Thai"});
    }
    // A text element with its localized text, the key and upper-casing as a template would set them.
    LocalizedText& MakeText(std::string key, bool toUpper = false)
    {
        GameObject& object = Runtime->CreateObject("Label");
        auto& text = object.AddComponent<Ruvadi::Engine::Text>();
        auto& localized = object.AddComponent<LocalizedText>();
        // Links the two components of the label; GetText() in the tests reaches the shown text
        // through this link.
        localized.SetTextObject(&text);
        localized.SetTemplateKey(std::move(key));
        localized.SetToUpper(toUpper);
        return localized;
    }

    ScratchFolder m_assets{"login-gui-"};
    LocalizationManager* Manager = nullptr;
};

struct LanguageCase
{
    // Becomes the end of the test's name, so it must be unique in the suite and hold no spaces or
    // dashes.
    const char* Name;
    const char* Asked;
    const char* Used;
    const char* Title;
};

class LocalizationLanguages : public Localization, public testing::WithParamInterface<LanguageCase>
{
};

TEST_P(LocalizationLanguages, UseASupportedLanguageOrFallBackToEnglish)
{
    Manager->Initialize(GetParam().Asked);
    EXPECT_EQ(Manager->CurrentLanguage(), GetParam().Used);
    EXPECT_EQ(Manager->Localize("title"), GetParam().Title);
}

// "Thai" is reported back as "thai". "Dutch" and "" are not among the supported names, so both end
// at the english table and its title.
INSTANTIATE_TEST_SUITE_P(Names, LocalizationLanguages,
                         testing::Values(LanguageCase{"EnumerationName", "Thai", "thai", "ลบบัญชี"},
                                         LanguageCase{"LowerCase", "english", "english", "Delete account"},
                                         LanguageCase{"UnsupportedFallsBackToEnglish", "Dutch", "english",
                                                      "Delete account"},
                                         LanguageCase{"EmptyFallsBackToEnglish", "", "english", "Delete account"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Localization, ASecondInitializeOnlyWarns)
{
    Manager->Initialize("English");
    Manager->Initialize("Thai");
    // Thai is a supported language, so the unchanged "english" below comes from the refused second
    // call and not from a fallback.
    EXPECT_EQ(PlatformLines("Localization Manager already initialized"), 1);
    EXPECT_EQ(Manager->CurrentLanguage(), "english");
}

TEST_F(Localization, BeforeInitializeEveryLookupGivesTheKeyAndAnError)
{
    EXPECT_EQ(Manager->Localize("title"), "title");
    EXPECT_EQ(Manager->LocalizeFormat("greet", std::vector<std::string>{"A", "B"}), "greet");
    EXPECT_FALSE(Manager->HasKey("title"));
    // One error for each of the three lookups above. The count is taken before the label is built,
    // so nothing the label logs can change it.
    EXPECT_EQ(PlatformLines("Localization manager needs to be initialized before localization."), 3);
    auto& text = MakeText("title");
    text.Initialize(Manager, {});
    EXPECT_EQ(text.GetText()->GetText(), "title");
}

TEST_F(Localization, MissingKeysShowTheKeyAndFormatsTakeTheArguments)
{
    Manager->Initialize("English");
    EXPECT_EQ(Manager->Localize("nope"), "nope");
    EXPECT_FALSE(Manager->HasKey("nope"));
    EXPECT_FALSE(Manager->HasKey(""));
    EXPECT_EQ(Manager->LocalizeFormat("greet", std::vector<std::string>{"Ana", "Bo"}), "Hello Ana, Bo");
    // A text that is not a valid format is shown unformatted, with the error.
    EXPECT_EQ(Manager->LocalizeFormat("raw", std::vector<std::string>{"x"}), "It's {0");
    EXPECT_EQ(PlatformLines("Format exception for key <raw>"), 1);
}

struct TextCase
{
    const char* Name;
    const char* Key;
    bool ToUpper;
    // Fills the numbered placeholders in order: {"Ana", "Bo"} puts Ana at {0} and Bo at {1}. Empty
    // for texts without placeholders.
    std::vector<std::string> Args;
    const char* Shown;
};

class LocalizedTexts : public Localization, public testing::WithParamInterface<TextCase>
{
};

TEST_P(LocalizedTexts, ShowTheirKeysText)
{
    Manager->Initialize("English");
    auto& text = MakeText(GetParam().Key, GetParam().ToUpper);
    text.Initialize(Manager, GetParam().Args);
    EXPECT_EQ(text.GetText()->GetText(), GetParam().Shown);
}

// Upper-casing covers the finished text, arguments included: "Ana" is shown as "ANA". The ß stays
// as it is because it has no single-letter capital in the simple case mapping, while и and ё do
// change.
INSTANTIATE_TEST_SUITE_P(
    Keys, LocalizedTexts,
    testing::Values(TextCase{"Plain", "title", false, {}, "Delete account"},
                    TextCase{"UpperCased", "title", true, {}, "DELETE ACCOUNT"},
                    TextCase{"UpperCasesLatinAndCyrillicLetters", "mixed", true, {}, "STRAßE И ЁЖ"},
                    TextCase{"Formatted", "greet", false, {"Ana", "Bo"}, "Hello Ana, Bo"},
                    TextCase{"FormattedAndUpperCased", "greet", true, {"Ana", "Bo"}, "HELLO ANA, BO"},
                    // A missing key is shown as written, upper-casing or not.
                    TextCase{"MissingKeyAsWritten", "delete_Account_missing", true, {}, "delete_Account_missing"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Localization, InitializeWithKeyKeepsTheTemplatesKeyWhenGivenAnEmptyOne)
{
    Manager->Initialize("English");
    auto& kept = MakeText("title");
    kept.InitializeWithKey(Manager, "", {});
    EXPECT_EQ(kept.Key(), "title");
    EXPECT_EQ(kept.GetText()->GetText(), "Delete account");
    auto& replaced = MakeText("title");
    replaced.InitializeWithKey(Manager, "greet", {"Ana", "Bo"});
    EXPECT_EQ(replaced.Key(), "greet");
    EXPECT_EQ(replaced.GetText()->GetText(), "Hello Ana, Bo");
    // A key set after initialization shows at once, without another Initialize. The title has no
    // placeholders, so the arguments given earlier leave no trace in it.
    replaced.SetKey("title");
    EXPECT_EQ(replaced.GetText()->GetText(), "Delete account");
}

TEST_F(Localization, AMissingFileLeavesEveryKeyMissing)
{
    // The file goes after SetUp but before Initialize, so the test relies on the table being read
    // no earlier than Initialize. The thai table is still there and must not stand in for it.
    std::filesystem::remove(m_assets.Path() / "cvx-localization" / "screens" / "english.json");
    Manager->Initialize("English");
    EXPECT_FALSE(Manager->HasKey("title"));
    auto& text = MakeText("title");
    text.Initialize(Manager, {});
    EXPECT_EQ(text.GetText()->GetText(), "title");
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
