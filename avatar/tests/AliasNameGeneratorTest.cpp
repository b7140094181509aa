/*
 * Checks how aliases are drawn from a list of first names and a list of last names, and how those
 * lists are loaded. The word lists arrive either as JSON text passed straight to the generator or
 * through a small in-memory asset loader that stands in for the content system while a test runs.
 * Draws use a fixed seed and are mostly gathered into a set, so a test compares the set of aliases
 * that turned up with the set it allows. Loading must come before drawing; without lists the
 * result is an empty text and a log line.
 */
#include "avatar/AliasNameGenerator.h"

#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/RandomSource.h"
#include "engine/TextAsset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Ruvadi::Avatar
{
namespace
{

// The group's warnings are shown in this program (the first creation of a group decides its level).
[[maybe_unused]] const Core::LogGroup& s_managerLog =
    Core::LogGroup::Create("avatar2.manager", Core::LogLevel::Warning);

// Text assets by address; a load of an address it does not hold fails.
class TextContent final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    // Holds a single address: adding a second asset replaces the first, which fits the constant
    // asset count of 1. It points back to the content without owning it, so the content has to
    // outlive the list.
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(TextContent& content) : m_content(&content) {}
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_address = asset.AssetGUID; }
        void AddAsset(std::string_view address) override { m_address = address; }
        // The operation is completed before it is returned, so a caller has its result without any
        // frame being run. The error text is empty when the address is held and names the address
        // when it is not.
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperation load;
            m_loaded = m_content->Assets.contains(m_address);
            load.Complete(nullptr, m_loaded ? std::string() : "missing " + m_address);
            return load;
        }
        void Unload() override { m_loaded = false; }
        [[nodiscard]] std::int32_t AssetCount() const override { return 1; }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return false; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
        {
            return GetObject(std::string_view(asset.AssetGUID));
        }
        // Answers null before a load, after an unload and for an unknown address. The returned
        // pointer is owned by the asset map and goes stale when that entry is replaced.
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            const auto found = m_content->Assets.find(std::string(address));
            return m_loaded && found != m_content->Assets.end() ? found->second.get() : nullptr;
        }
        void Dispose() override { m_loaded = false; }

    private:
        TextContent* m_content;
        std::string m_address;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        return std::make_shared<List>(*this);
    }

    // Stores the text under the address the generator loads from. A second call replaces the first
    // text, which a test uses to go from a missing asset to a malformed one.
    void Hold(const std::string& json)
    {
        Assets[AliasNameGenerator::kAssetAddress] =
            std::make_shared<Engine::TextAsset>(AliasNameGenerator::NamesFile, json);
    }

    std::map<std::string, std::shared_ptr<Engine::TextAsset>> Assets;
};

class AliasNames : public testing::Test
{
protected:
    // Collects the distinct results. A limit of 0 means no limit. With four combinations, 400
    // draws make it practically certain that each one turns up, while single-entry lists need only
    // a few draws.
    std::set<std::string> Drawn(int limit, int draws = 400)
    {
        std::set<std::string> drawn;
        for (int i = 0; i < draws; ++i)
            drawn.insert(Names.GenerateRandomName(limit, Random));
        return drawn;
    }
    // The assertion ends only this helper when it fails; the calling test goes on with whatever
    // lists the generator has.
    void Lists(const std::string& json) { ASSERT_TRUE(Names.LoadFromText(json)); }

    TextContent Content;
    // Declared after the content it points to, so on teardown the former loader is put back before
    // the content is destroyed.
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content);
    Core::Testing::LogCapture Log;
    // The fixed seed gives the same sequence of draws on each run, so a failure can be repeated.
    Engine::RandomSource Random{7};
    AliasNameGenerator Names;
};

TEST_F(AliasNames, DrawsEveryEntryOfBothListsJoiningUpperCaseLastNamesWithASpace)
{
    Lists(R"({"firstNames": ["Red", "Blue"], "lastNames": ["Fox", "ling"]})");
    EXPECT_EQ(Drawn(0), (std::set<std::string>{"Blue Fox", "Blueling", "Red Fox", "Redling"}));
}

TEST_F(AliasNames, ALastNameStartingWithAnUpperCaseLetterOfAnyOfTheListsScriptsGetsASpace)
{
    struct Case
    {
        const char* Last;
        const char* Alias;
    };
    // The letters take more than one byte in UTF-8, so looking at the first byte as ASCII would
    // not do. The sign × is the trap: its code point lies between the capitals Ö and Ø, yet it is
    // no letter and gets no space. A leading digit gets none either.
    const Case cases[] = {
        {"Élan", "Red Élan"}, {"Øre", "Red Øre"},    {"Łuk", "Red Łuk"},  {"Ωmega", "Red Ωmega"},
        {"Волк", "Red Волк"}, {"élan", "Redélan"},   {"ßer", "Redßer"},   {"×3", "Red×3"},
        {"łuk", "Redłuk"},    {"ωmega", "Redωmega"}, {"волк", "Redволк"}, {"3rd", "Red3rd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Last);
        Lists(std::string(R"({"firstNames": ["Red"], "lastNames": [")") + c.Last + R"("]})");
        EXPECT_EQ(Drawn(0, 2), (std::set<std::string>{c.Alias}));
    }
}

TEST_F(AliasNames, OneEntryListsAlwaysGiveThatCombination)
{
    Lists(R"({"firstNames": ["Red"], "lastNames": ["ling"]})");
    EXPECT_EQ(Drawn(0, 5), (std::set<std::string>{"Redling"}));
}

TEST_F(AliasNames, DiscardsCandidatesOverTheLimitAndKeepsOnesExactlyAtIt)
{
    // "Al Fox" is 6 code units; "Bartholomew Fox" never fits.
    Lists(R"({"firstNames": ["Al", "Bartholomew"], "lastNames": ["Fox"]})");
    EXPECT_EQ(Drawn(6), (std::set<std::string>{"Al Fox"}));
}

TEST_F(AliasNames, CountsTheLimitInUtf16CodeUnits)
{
    // "Zoë" is four bytes but three code units: "Zoëling" (7) fits a limit of 7.
    Lists(R"({"firstNames": ["Zoë"], "lastNames": ["ling"]})");
    // Counted in bytes, "Zoëling" would be 8 and would be turned down. One entry per list leaves
    // no other alias to draw.
    EXPECT_EQ(Drawn(7, 3), (std::set<std::string>{"Zoëling"}));
}

TEST_F(AliasNames, FallsBackToTheShortestFittingCombinationWhenDrawsKeepMissing)
{
    // One fitting first name among many that never fit: the bounded draw ends in the shortest combination.
    std::string firsts = R"("Al")";
    for (int i = 0; i < 2000; ++i)
        firsts += R"(, "Maximilianus)" + std::to_string(i) + "\"";
    Lists(R"({"firstNames": [)" + firsts + R"(], "lastNames": ["Fox", "Hawthorne"]})");
    // "Al Fox" is the only one of the 2001 * 2 combinations within 6 code units, since "Al
    // Hawthorne" already takes 12. Twenty draws could hardly hit it by chance each time, so the
    // fallback has to supply it.
    EXPECT_EQ(Drawn(6, 20), (std::set<std::string>{"Al Fox"}));
}

TEST_F(AliasNames, GivesTheEmptyTextWithAWarningWhenNothingFits)
{
    Lists(R"({"firstNames": ["Bartholomew"], "lastNames": ["Fox"]})");
    // The only combination has 15 code units. An alias over the limit is never handed out or cut
    // short; the caller gets an empty text.
    EXPECT_EQ(Names.GenerateRandomName(4, Random), "");
    EXPECT_EQ(Log.Containing("no alias of the word lists fits the limit of 4 characters").size(), 1u);
}

TEST_F(AliasNames, GivesTheEmptyTextWhenBothListsAreEmpty)
{
    // Empty lists are valid input: the load itself succeeds, and only the draw has nothing to
    // give.
    Lists(R"({"firstNames": [], "lastNames": []})");
    EXPECT_EQ(Names.GenerateRandomName(10, Random), "");
}

TEST_F(AliasNames, BeforeTheListsLoadGivesTheEmptyTextAndLogs)
{
    EXPECT_EQ(Names.GenerateRandomName(10, Random), "");
    EXPECT_EQ(Log.Containing("no alias names found, make sure the asset was properly loaded").size(), 1u);
}

struct MalformedCase
{
    // Used as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* Name;
    const char* Json;
};

class MalformedAliasNames : public AliasNames, public testing::WithParamInterface<MalformedCase>
{
};

// Good lists are loaded first so that there is something to keep. Several of the bad texts contain
// usable words such as "Blue" or "ling"; if a load applied half of its input before failing, the
// alias would no longer be "Red Fox".
TEST_P(MalformedAliasNames, AreAnErrorThatKeepsTheOldLists)
{
    Lists(R"({"firstNames": ["Red"], "lastNames": ["Fox"]})");
    EXPECT_FALSE(Names.LoadFromText(GetParam().Json));
    EXPECT_EQ(Names.GenerateRandomName(0, Random), "Red Fox");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAliasNames,
    testing::Values(MalformedCase{"NotJson", "{firstNames"}, MalformedCase{"Empty", ""},
                    MalformedCase{"AnArray", R"(["Red", "Fox"])"},
                    MalformedCase{"NoLastNames", R"({"firstNames": ["Blue"]})"},
                    MalformedCase{"ListIsAText", R"({"firstNames": "Blue", "lastNames": ["ling"]})"},
                    MalformedCase{"EntryIsANumber", R"({"firstNames": ["Blue", 3], "lastNames": ["ling"]})"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AliasNames, InitLoadsTheWordListsOfTheContentAsset)
{
    Content.Hold(R"({"firstNames": ["Red"], "lastNames": ["ling"]})");
    Names.Init();
    ASSERT_TRUE(Names.Names().has_value());
    EXPECT_EQ(Names.GenerateRandomName(0, Random), "Redling");
}

TEST_F(AliasNames, AFailedOrMalformedLoadKeepsTheListsItHad)
{
    Lists(R"({"firstNames": ["Red"], "lastNames": ["Fox"]})");
    Names.Init(); // nothing under the address
    // The first call failed because the asset was missing; this one loads and then fails to parse.
    // Both ways log the same message, hence two lines, and neither touches the lists.
    Content.Hold("not json");
    Names.Init();
    EXPECT_EQ(Names.GenerateRandomName(0, Random), "Red Fox");
    EXPECT_EQ(Log.Containing("alias names failed to load").size(), 2u);
}

} // namespace
} // namespace Ruvadi::Avatar
