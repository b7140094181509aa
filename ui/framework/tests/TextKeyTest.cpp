#include "core/tests/LogCapture.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

constexpr std::string_view kFixture = R"({
  "Created": "01/02/2026 10:00",
  "Edited": "01/02/2026 10:00",
  "ValueTable": [
    {"Key": "a.b", "Value": "dotted", "TextMetaData": {"Context": "note", "Gender": 2}},
    {"Key": "twice", "Value": "first", "TextMetaData": {"Context": null, "Gender": 0}},
    {"Key": "twice", "Value": "second", "TextMetaData": {"Context": null, "Gender": 1}},
    {"Key": "x.y.z", "Value": "deep", "TextMetaData": {"Context": null, "Gender": 0}}
  ]
})";

class TextLookup : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_manager.AddTable("UI", kFixture, error)) << error;
        ASSERT_TRUE(m_manager.AddTable("cinematics/intro-text",
                                       R"({"ValueTable":[{"Key":"d1.o2","Value":"Go left"}]})", error))
            << error;
    }
    TextManager m_manager;
};

struct LookupCase
{
    const char* Key;
    bool Found;
    const char* Value;
};

TEST_F(TextLookup, KeysSplitAtTheFirstDotAndTheFirstEntryWins)
{
    const LookupCase cases[] = {
        {"UI.a.b", true, "dotted"},       {"{UI.a.b}", true, "dotted"},  {"{{UI.a.b}}", true, "dotted"},
        {"UI", false, ""},                {"{UI}", false, ""},           {"Common.a.b", false, ""},
        {"UI.x.y.z", true, "deep"},       {"UI.twice", true, "first"},   {"UI.missing", false, ""},
        {"UI.", false, ""},               {"", false, ""},               {"ui.a.b", false, ""},
    };
    for (const auto& c : cases)
    {
        std::string result = "stale";
        EXPECT_EQ(m_manager.TryRetrieveValueForKey(c.Key, result), c.Found) << c.Key;
        EXPECT_EQ(result, c.Value) << c.Key;
    }
}

TEST_F(TextLookup, MetadataOfTheFirstEntryOrNothing)
{
    const TextMetaData* meta = nullptr;
    ASSERT_TRUE(m_manager.TryRetrieveMetadataForKey("{UI.a.b}", meta));
    EXPECT_EQ(meta->Gender, 2);
    EXPECT_EQ(meta->Context, std::optional<std::string>("note"));
    ASSERT_TRUE(m_manager.TryRetrieveMetadataForKey("UI.twice", meta));
    EXPECT_EQ(meta->Gender, 0);
    Core::Testing::LogCapture log;
    for (const char* key : {"UI", "Common.a.b", "UI.missing"})
    {
        static const TextMetaData stale;
        meta = &stale;
        EXPECT_FALSE(m_manager.TryRetrieveMetadataForKey(key, meta)) << key;
        EXPECT_EQ(meta, nullptr) << key;
    }
    EXPECT_EQ(log.Containing("Couldn't find table Common for key Common.a.b").size(), 1U);
    EXPECT_EQ(log.Containing("Couldn't find string for key UI.missing").size(), 1U);
    EXPECT_EQ(log.Texts().size(), 2U);
}

TEST_F(TextLookup, ResolvesPlainValuesAndShowsNothingForMissingOnes)
{
    Core::Testing::LogCapture log;
    std::string result;
    EXPECT_TRUE(m_manager.TryResolveString("UI.a.b", result));
    EXPECT_EQ(result, "dotted");
    EXPECT_FALSE(m_manager.TryResolveString("UI.none", result));
    EXPECT_EQ(result, "");
    EXPECT_FALSE(m_manager.TryResolveString("Common.none", result));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(TextManager().GetString("UI.a.b"), "UI.a.b");
}

TEST_F(TextLookup, DialogueOptionTexts)
{
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("intro", "d1", "o2"), "Go left");
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("intro", "d1", "o9"), "");
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("outro", "d1", "o2"), "MISSING TABLE: outro");
}

TEST(TextTablesLoaded, OnlyAllStandardTablesCount)
{
    TextManager manager;
    EXPECT_FALSE(manager.TablesLoaded());
    for (int i = 1; i < kStandardTableCount; ++i)
    {
        manager.AddTable(std::string(TextEnumHelper::EnumToString(static_cast<TableEnum>(i))), TextAsset());
    }
    manager.AddTable("cinematics/intro-text", TextAsset());
    EXPECT_EQ(manager.TableCount(), 29U);
    EXPECT_FALSE(manager.TablesLoaded());
    EXPECT_EQ(manager.MissingStandardTables(), std::vector<std::string>{"UI"});
    manager.AddTable("UI", TextAsset());
    EXPECT_TRUE(manager.TablesLoaded());
}

struct BuilderCase
{
    std::string Built;
    const char* Expected;
};

TEST(TextKeyBuilders, JoinIdsAndFieldNames)
{
    const BuilderCase cases[] = {
        {TextManager::DeriveKey({"a", "b", "c"}), "a.b.c"},
        {TextManager::DeriveKey({"a"}), "a"},
        {TextManager::CreateKey("CI_Abc", "CI", "Name"), "Abc.Name"},
        {TextManager::CreateKey("CI_Abc", "CI", ""), "Abc"},
        {TextManager::CreateKey("CI_Abc", "CI", "  "), "Abc"},
        {TextManager::CreateKey("CI_Abc_CI_x", "CI", "Name"), "Abc_x.Name"},
        {TextManager::CreateKey("CI_Abc", "", "Name"), "CI_Abc.Name"},
        {TextManager().CreateCampaignChapterKey("CC_Abc", "CC", 0, "Title"), "Abc_01.Title"},
        {TextManager().CreateCampaignChapterKey("CC_Abc", "CC", 9, "Title"), "Abc_10.Title"},
        {TextManager().CreateCampaignChapterKey("CC_Abc", "CC", 0, ""), "Abc_01."},
        {TextManager().GetCharacterTextValueKey(CharacterFieldEnum::ShortSpecific, "hero"),
         "CharacterInfo.hero.ShortSpecific"},
        {TextManager().GetTutorialTextValueKey(TutorialFieldEnum::Dialogue, "TUTO_intro", 2),
         "TutorialProto.intro.Dialogue.2"},
        {TextManager().GetHeroicChoiceTextValueKey(HeroicChoiceFieldEnum::ResolutionDesc, "hc"),
         "HeroicChoice.hc.ResolutionDesc"},
        {TextManager().GetGeneralTableTextValueKey(TableEnum::GearCategory, GeneralFieldEnum::ShortDescription, "g"),
         "GearCategory.g.ShortDescription"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.Built, c.Expected);
    }
}

TEST(TextEnums, NamesAndLettersAndRejectedValues)
{
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::UI), "UI");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::GearCategory), "GearCategory");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::RuvadiPouLabel), "RuvadiPouLabel");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableCategories::cinematics), "cinematics");
    EXPECT_THROW((void)TextEnumHelper::EnumToString(static_cast<TableEnum>(29)), std::out_of_range);
    EXPECT_THROW((void)TextEnumHelper::EnumToString(static_cast<GeneralFieldEnum>('x')), std::out_of_range);
    EXPECT_EQ(TokenTypeFromLetter('u'), TokenTypeEnum::Plurality);
    EXPECT_EQ(TokenTypeFromLetter('j'), std::nullopt);
    EXPECT_EQ(TokenTypeFromLetter('q'), std::nullopt);
    EXPECT_EQ(TokenTypeFromLetter('C'), std::nullopt);
}

TEST(TextCulture, KnownNamesAndTheirSeparators)
{
    EXPECT_EQ(Culture::FromName("")->DecimalSeparator, '.');
    EXPECT_EQ(Culture::FromName("de-DE")->DecimalSeparator, ',');
    EXPECT_EQ(Culture::FromName("de-DE")->Name, "de-DE");
    EXPECT_EQ(Culture::FromName("xx-YY"), std::nullopt);
}

TEST(TextPlayerFields, AnswerNothingBeforeTheProfileExists)
{
    TextManager manager;
    std::string value = "stale";
    EXPECT_FALSE(manager.GetPlayerFieldValue(PlayerFieldEnum::Name, value));
    EXPECT_EQ(value, "");
    manager.SetFacts(TextFacts{.PlayerAlias = [] { return std::optional<std::string>("Nova"); },
                               .Profile = [] { return std::optional<TextFacts::PlayerProfile>(); },
                               .CharacterPronouns = nullptr});
    EXPECT_FALSE(manager.GetPlayerFieldValue(PlayerFieldEnum::Pronouns, value));
    EXPECT_TRUE(manager.GetPlayerFieldValue(PlayerFieldEnum::Codename, value));
    EXPECT_EQ(value, "Nova");
    manager.SetFacts(TextFacts{
        .PlayerAlias = nullptr,
        .Profile = [] { return std::optional<TextFacts::PlayerProfile>({.PlayerName = "Ann", .Pronouns = 2}); },
        .CharacterPronouns = nullptr});
    EXPECT_TRUE(manager.GetPlayerFieldValue(PlayerFieldEnum::Name, value));
    EXPECT_EQ(value, "Ann");
    EXPECT_TRUE(manager.GetPlayerFieldValue(PlayerFieldEnum::Pronouns, value));
    EXPECT_EQ(value, "2");
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
