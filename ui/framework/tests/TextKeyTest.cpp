/*
 * Pins down how text keys are looked up, how they are built, and what is answered when something
 * is missing. A full key names a table up to its first dot and an entry after it, and the lookup
 * tests run such keys against a small fixture table. The builder tests go the other way and join
 * template ids, chapter numbers and field names into keys, cutting the prefix that belongs to the
 * template's kind. Smaller tests cover the set of standard tables, the enum names, the cultures
 * and the player fields. Log captures show which failures are reported and which stay silent.
 */
#include "core/tests/LogCapture.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// The key "twice" occurs two times with different values and genders, so both the text and the
// metadata tell which entry won. The keys "a.b" and "x.y.z" contain dots themselves, which shows
// that only the first dot of a full key separates the table.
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
        // A failed assertion here ends the set-up, and the test body is then not run against a
        // half-filled manager.
        ASSERT_TRUE(m_manager.AddTable("UI", kFixture, error)) << error;
        ASSERT_TRUE(
            m_manager.AddTable("cinematics/intro-text", R"({"ValueTable":[{"Key":"d1.o2","Value":"Go left"}]})", error))
            << error;
    }
    TextManager m_manager;
};

// One lookup: the key as a caller writes it, whether it is found, and the text left in the output,
// which is empty for a miss.
struct LookupCase
{
    const char* Key;
    bool Found;
    const char* Value;
};

TEST_F(TextLookup, KeysSplitAtTheFirstDotAndTheFirstEntryWins)
{
    // "UI.x.y.z" splits into the table "UI" and the entry "x.y.z". One or two pairs of braces
    // around a key make no difference. A key without a dot names no entry and fails even though
    // the table exists, and "ui.a.b" fails because table names are case-sensitive.
    const LookupCase cases[] = {
        {"UI.a.b", true, "dotted"},
        {"{UI.a.b}", true, "dotted"},
        {"{{UI.a.b}}", true, "dotted"},
        {"UI", false, ""},
        {"{UI}", false, ""},
        {"Common.a.b", false, ""},
        {"UI.x.y.z", true, "deep"},
        {"UI.twice", true, "first"},
        {"UI.missing", false, ""},
        {"UI.", false, ""},
        {"", false, ""},
        {"ui.a.b", false, ""},
    };
    for (const auto& c : cases)
    {
        // Set anew for each case, so that a miss has to clear it and a value from the case before
        // cannot pass for a result.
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
    // Capturing starts after the successful lookups, so the line count at the end covers the three
    // failing keys only.
    Core::Testing::LogCapture log;
    for (const char* key : {"UI", "Common.a.b", "UI.missing"})
    {
        // Gives the pointer a valid, non-null target before each call; the null check then proves
        // that the failed lookup reset it. It is static so that the address stays good for the
        // whole test.
        static const TextMetaData stale;
        meta = &stale;
        EXPECT_FALSE(m_manager.TryRetrieveMetadataForKey(key, meta)) << key;
        EXPECT_EQ(meta, nullptr) << key;
    }
    EXPECT_EQ(log.Containing("Couldn't find table Common for key Common.a.b").size(), 1U);
    EXPECT_EQ(log.Containing("Couldn't find string for key UI.missing").size(), 1U);
    // Three keys failed but two lines were logged: "UI", which has no dot, is turned down without
    // a message.
    EXPECT_EQ(log.Texts().size(), 2U);
}

TEST_F(TextLookup, ResolvesPlainValuesAndShowsNothingForMissingOnes)
{
    // Unlike the metadata lookup above, resolving a string is silent when the table or the entry
    // is missing, and the empty log at the end holds it to that.
    Core::Testing::LogCapture log;
    std::string result;
    EXPECT_TRUE(m_manager.TryResolveString("UI.a.b", result));
    EXPECT_EQ(result, "dotted");
    EXPECT_FALSE(m_manager.TryResolveString("UI.none", result));
    EXPECT_EQ(result, "");
    EXPECT_FALSE(m_manager.TryResolveString("Common.none", result));
    EXPECT_TRUE(log.Texts().empty());
    // A manager without tables gives back the key itself, so the caller sees the key and not an
    // empty text.
    EXPECT_EQ(TextManager().GetString("UI.a.b"), "UI.a.b");
}

TEST_F(TextLookup, DialogueOptionTexts)
{
    // The name "intro" leads to the table "cinematics/intro-text", and "d1" and "o2" are joined to
    // the entry "d1.o2". A missing entry gives an empty text, whereas a missing table is named in
    // the text returned.
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("intro", "d1", "o2"), "Go left");
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("intro", "d1", "o9"), "");
    EXPECT_EQ(m_manager.GetDialogueOptionTableTextValueKey("outro", "d1", "o2"), "MISSING TABLE: outro");
}

TEST(TextTablesLoaded, OnlyAllStandardTablesCount)
{
    TextManager manager;
    EXPECT_FALSE(manager.TablesLoaded());
    // Starts at 1 to leave out the table with the value 0, which is the "UI" table reported as
    // missing below.
    for (int i = 1; i < kStandardTableCount; ++i)
    {
        manager.AddTable(std::string(TextEnumHelper::EnumToString(static_cast<TableEnum>(i))), TextAsset());
    }
    manager.AddTable("cinematics/intro-text", TextAsset());
    // The 28 standard tables plus the cinematic one make 29, as many as there are standard tables.
    // The manager still must not count as loaded, so a check that merely compares the number of
    // tables would fail here.
    EXPECT_EQ(manager.TableCount(), 29U);
    EXPECT_FALSE(manager.TablesLoaded());
    EXPECT_EQ(manager.MissingStandardTables(), std::vector<std::string>{"UI"});
    manager.AddTable("UI", TextAsset());
    EXPECT_TRUE(manager.TablesLoaded());
}

// Holds a key already built by the code under test, since the calls are made while the table of
// cases is being filled.
struct BuilderCase
{
    std::string Built;
    const char* Expected;
};

TEST(TextKeyBuilders, JoinIdsAndFieldNames)
{
    // "CI_Abc_CI_x" becomes "Abc_x" because the prefix is cut wherever it occurs, not just at the
    // start. Chapter indexes count from zero but are written from one with at least two digits, so
    // 0 gives "_01" and 9 gives "_10". An empty or blank field drops the dot in a plain key, while
    // a chapter key keeps it, as in "Abc_01.".
    const BuilderCase cases[] = {
        {TextManager::DeriveKey({"a", "b", "c"}), "a.b.c"},
        {TextManager::DeriveKey({"a"}), "a"},
        {TextManager::CreateKey("CI_Abc", "CI", "Name"), "Abc.Name"},
        {TextManager::CreateKey("CI_Abc", "CI", ""), "Abc"},
        {TextManager::CreateKey("CI_Abc", "CI", "  "), "Abc"},
        {TextManager::CreateKey("CI_Abc_CI_x", "CI", "Name"), "Abc_x.Name"},
        {TextManager::CreateKey("CI_Abc", "", "Name"), "CI_Abc.Name"},
        {TextManager::CreateCampaignChapterKey("CC_Abc", "CC", 0, "Title"), "Abc_01.Title"},
        {TextManager::CreateCampaignChapterKey("CC_Abc", "CC", 9, "Title"), "Abc_10.Title"},
        {TextManager::CreateCampaignChapterKey("CC_Abc", "CC", 0, ""), "Abc_01."},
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

using Kind = Protos::Gmt::TemplateKindCase;

// One key built from a whole template, where the prefix to cut follows from the kind of message
// the template holds and is not passed in.
struct TemplateKeyCase
{
    const char* Name;
    Kind Type;
    const char* TemplateId;
    std::optional<int> ChapterIdx; // nothing: CreateKey, otherwise CreateCampaignChapterKey
    const char* Field;
    const char* Expected;
    bool Warns = false; // the kind has no prefix
};

class TextTemplateKeys : public testing::TestWithParam<TemplateKeyCase>
{
protected:
    // An envelope of the kind; the kinds without a prefix row cannot be made by MakeTemplate, so are set by hand.
    static Protos::Gmt::RuvadiGMTProto Envelope(Kind kind, const char* templateId)
    {
        Protos::Gmt::RuvadiGMTProto envelope;
        if (kind == Kind::NueVersion)
        {
            // Touching the message is enough to make it the one the envelope holds. For `None`
            // nothing is touched, and the envelope stays without a kind.
            envelope.MutableNueVersion();
        }
        else if (kind != Kind::None)
        {
            auto made = Protos::Gmt::MakeTemplate(kind, "", 0);
            // An expectation and not an assertion, because a fatal assertion cannot be used in a
            // function that returns a value. The check below therefore keeps a failed result from
            // being read.
            EXPECT_TRUE(made.HasValue()) << made.Message();
            if (made.HasValue())
            {
                envelope = std::move(made).Value();
            }
        }
        // Has to come after the branches, since the move above replaces the whole envelope and
        // would wipe an id set earlier.
        envelope.TemplateId = templateId;
        return envelope;
    }
};

TEST_P(TextTemplateKeys, CutTheKindsPrefixFromTheId)
{
    const TemplateKeyCase& c = GetParam();
    const auto envelope = Envelope(c.Type, c.TemplateId);
    // Makes sure the helper produced the intended kind; otherwise a wrong key could be blamed on
    // the key builder.
    ASSERT_EQ(envelope.MessageTypeCase(), c.Type);
    const TextManager manager;
    // The chapter key is built through the interface, the plain key through the static method of
    // the class, so the cases cover both ways in.
    const ITextManager& texts = manager;
    // Must exist before the key is built, because the warning is written during that call.
    Core::Testing::LogCapture log;
    const std::string key = c.ChapterIdx.has_value() ? texts.CreateCampaignChapterKey(envelope, *c.ChapterIdx, c.Field)
                                                     : TextManager::CreateKey(envelope, c.Field);
    EXPECT_EQ(key, c.Expected);
    const auto warnings = log.Containing("is not defined in SubTypes table!");
    EXPECT_EQ(warnings.size(), c.Warns ? 1U : 0U);
    // The second condition keeps the index below in range when the count check above has already
    // failed.
    if (c.Warns && !warnings.empty())
    {
        EXPECT_NE(warnings[0].find(c.Type == Kind::None ? "None" : "NueVersion"), std::string::npos) << warnings[0];
    }
}

// The chapter written is the index plus one, which does not fit an int for the largest index:
// 2147483647 must come out as 2147483648, not as a negative number. At the other end, -2147483648
// comes out as -2147483647.
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Negative indexes follow the same sum: -1 gives 0, written "00", and -2 gives -1, written "-01",
// so the padding applies to the digits and not to the sign. A prefix is cut only together with its
// underscore, which is why "CIAbc" stays whole, and "CA_Abc" keeps a prefix that belongs to
// another kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTemplateKeys,
    testing::Values(
        TemplateKeyCase{"WithField", Kind::CharacterInfo, "CI_Abc", std::nullopt, "Name", "Abc.Name"},
        TemplateKeyCase{"EmptyField", Kind::CharacterInfo, "CI_Abc", std::nullopt, "", "Abc"},
        TemplateKeyCase{"BlankField", Kind::CharacterInfo, "CI_Abc_CI_x", std::nullopt, " \t", "Abc_x"},
        TemplateKeyCase{"OtherKindsPrefixStays", Kind::CharacterInfo, "CA_Abc", std::nullopt, "Name", "CA_Abc.Name"},
        TemplateKeyCase{"PrefixWithoutSeparatorStays", Kind::CharacterInfo, "CIAbc", std::nullopt, "Name",
                        "CIAbc.Name"},
        TemplateKeyCase{"KindWithoutPrefix", Kind::NueVersion, "NV_Abc", std::nullopt, "Name", "NV_Abc.Name", true},
        TemplateKeyCase{"NoKind", Kind::None, "CI_Abc", std::nullopt, "Name", "CI_Abc.Name", true},
        TemplateKeyCase{"FirstChapter", Kind::Campaign, "CA_Abc", 0, "Title", "Abc_01.Title"},
        TemplateKeyCase{"TenthChapter", Kind::Campaign, "CA_Abc", 9, "Title", "Abc_10.Title"},
        TemplateKeyCase{"ThreeDigitChapter", Kind::Campaign, "CA_Abc", 99, "Title", "Abc_100.Title"},
        TemplateKeyCase{"ChapterEmptyFieldKeepsTheDot", Kind::Campaign, "CA_Abc", 0, "", "Abc_01."},
        TemplateKeyCase{"ChapterOfAnotherKind", Kind::CharacterInfo, "CI_Abc", 1, "Title", "Abc_02.Title"},
        TemplateKeyCase{"ChapterKindWithoutPrefix", Kind::NueVersion, "NV_Abc", 0, "Title", "NV_Abc_01.Title", true},
        TemplateKeyCase{"LastChapterIndex", Kind::Campaign, "CA_Abc", kMaxInt, "Title", "Abc_2147483648.Title"},
        TemplateKeyCase{"NegativeChapterPadsItsDigits", Kind::Campaign, "CA_Abc", -2, "Title", "Abc_-01.Title"},
        TemplateKeyCase{"FirstNegativeChapterIndex", Kind::Campaign, "CA_Abc", -1, "Title", "Abc_00.Title"},
        TemplateKeyCase{"SmallestChapterIndex", Kind::Campaign, "CA_Abc", kMinInt, "Title", "Abc_-2147483647.Title"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextEnums, NamesAndLettersAndRejectedValues)
{
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::UI), "UI");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::GearCategory), "GearCategory");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableEnum::RuvadiPouLabel), "RuvadiPouLabel");
    EXPECT_EQ(TextEnumHelper::EnumToString(TableCategories::cinematics), "cinematics");
    // The standard tables are numbered 0 to 28, so 29 is the first value past the end. It must
    // throw and not read beyond the names.
    EXPECT_THROW((void)TextEnumHelper::EnumToString(static_cast<TableEnum>(29)), std::out_of_range);
    EXPECT_THROW((void)TextEnumHelper::EnumToString(static_cast<GeneralFieldEnum>('x')), std::out_of_range);
    EXPECT_EQ(TokenTypeFromLetter('u'), TokenTypeEnum::Plurality);
    EXPECT_EQ(TokenTypeFromLetter('j'), std::nullopt);
    EXPECT_EQ(TokenTypeFromLetter('q'), std::nullopt);
    // Token letters are matched by case, and a letter that does not fit gives nothing instead of
    // an exception.
    EXPECT_EQ(TokenTypeFromLetter('C'), std::nullopt);
}

TEST(TextCulture, KnownNamesAndTheirSeparators)
{
    // The empty name is a known culture with a decimal point, while an unknown name gives nothing
    // and does not fall back to it.
    EXPECT_EQ(Culture::FromName("")->DecimalSeparator, '.');
    EXPECT_EQ(Culture::FromName("de-DE")->DecimalSeparator, ',');
    EXPECT_EQ(Culture::FromName("de-DE")->Name, "de-DE");
    EXPECT_EQ(Culture::FromName("xx-YY"), std::nullopt);
}

TEST(TextPlayerFields, AnswerNothingBeforeTheProfileExists)
{
    TextManager manager;
    std::string value = "stale";
    // No facts have been set yet, and the lookup must cope with that: it answers false and clears
    // the output.
    EXPECT_FALSE(manager.GetPlayerFieldValue(PlayerFieldEnum::Name, value));
    EXPECT_EQ(value, "");
    // Here the alias is known and the profile is not, so the codename can be read while the
    // pronouns cannot. A fact left as null is allowed as well.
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
    // The number from the profile is handed out as text.
    EXPECT_EQ(value, "2");
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
