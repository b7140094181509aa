// The toasts' text keys, body tokens and links, and the link parser, over the real inventory manager holding the
// quest giver records the quest links read.

#include "ui/screens/api/NavigationUtils.h"

#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::TokenTypeEnum;
using Context = NavigationUtils::Context;
using Parameters = NavigationUtils::Parameters;

// Checks how a toast's type and context entries become text keys, body tokens and a link, and how
// a link is split back into its pairs. The functions under test are static and are fed from
// tables; the link test alone needs a stage with an inventory. A quest toast's context is read by
// position: the task first, then the quest giver, whose record decides between the missions and
// the map. Missing tokens and refused links come back as an empty optional, which the tests keep
// apart from an empty list or map.
Protos::Inventory::RuvadiInventoryItemProto QuestGiver(const std::string& id, bool daily)
{
    Protos::Inventory::RuvadiInventoryItemProto record;
    auto& quest = record.MutableQuestGiverItem();
    quest.Id = id;
    // Asking for the mutable branch is what selects the source; the branch itself stays empty,
    // because only its kind matters to the link.
    if (daily)
        quest.Source.Mutable().MutableDaily();
    else
        quest.Source.Mutable().MutableSpawn();
    return record;
}

// The third state besides daily and spawn: the record exists but its source was never chosen.
Protos::Inventory::RuvadiInventoryItemProto QuestGiverWithoutSource(const std::string& id)
{
    Protos::Inventory::RuvadiInventoryItemProto record;
    record.MutableQuestGiverItem().Id = id;
    return record;
}

TEST(NavigationUtilsTest, ToastTextKeysNameTheType)
{
    // The type is appended unchanged to a fixed prefix, which is why TOAST appears twice in the
    // result. The context key adds a further underscore and the context: "X" and "c1" end in
    // "X_c1".
    EXPECT_EQ(NavigationUtils::GetToastHeaderLocsKeyForToastType("TOAST_QUEST_COMPLETED"),
              "LOCS_ID_TOAST_TITLE_TOAST_QUEST_COMPLETED");
    EXPECT_EQ(NavigationUtils::GetToastBodyLocsKeyForToastType("X"), "LOCS_ID_TOAST_BODY_X");
    EXPECT_EQ(NavigationUtils::GetToastButtonLocsKeyForToastType("X"), "LOCS_ID_TOAST_BTN_X");
    EXPECT_EQ(NavigationUtils::GetToastContextLocsKeyForToastTypeAndContext("X", "c1"), "LOCS_ID_TOAST_CONTEXT_X_c1");
}

struct TokenCase
{
    std::string Type;
    Context Entries;
    // Type and key of each token; nothing for no token list.
    std::optional<std::vector<std::pair<TokenTypeEnum, std::string>>> Tokens;
};

TEST(NavigationUtilsTest, BodyTokensOfTheQuestToastsNeedTheirExactContextCount)
{
    using Tokens = std::vector<std::pair<TokenTypeEnum, std::string>>;
    // The progress toast takes exactly four entries. Of "task", "giver", "3" and "5" the second
    // yields no token, so three come back. With three or five entries there is no list at all
    // rather than a shorter one. The completed toast takes exactly two and turns the first into
    // its token.
    const std::vector<TokenCase> cases = {
        {"TOAST_QUEST_PROGRESS_UPDATED",
         {"task", "giver", "3", "5"},
         Tokens{{TokenTypeEnum::Task, "task"}, {TokenTypeEnum::Number, "3"}, {TokenTypeEnum::Number, "5"}}},
        {"TOAST_QUEST_PROGRESS_UPDATED", {"task", "giver", "3"}, std::nullopt},
        {"TOAST_QUEST_PROGRESS_UPDATED", {"task", "giver", "3", "5", "7"}, std::nullopt},
        {"TOAST_QUEST_COMPLETED", {"T1", "QG_T1"}, Tokens{{TokenTypeEnum::Task, "T1"}}},
        {"TOAST_QUEST_COMPLETED", {}, std::nullopt},
        {"TOAST_QUEST_COMPLETED", {"T1"}, std::nullopt},
        {"TOAST_CAMPAIGN_UNLOCK", {"c"}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type + " with " + std::to_string(c.Entries.size()));
        const auto tokens = NavigationUtils::GetTextReferenceFromToastType(c.Type, c.Entries);
        // An assertion, because the comparison at the end dereferences the expected list. After it
        // both sides agree, so skipping on one of them is enough.
        ASSERT_EQ(tokens.has_value(), c.Tokens.has_value());
        if (!tokens)
            continue;
        std::vector<std::pair<TokenTypeEnum, std::string>> got;
        for (const auto& token : *tokens)
            got.emplace_back(token.Type(), token.Key());
        EXPECT_EQ(got, *c.Tokens);
    }
}

struct LinkCase
{
    std::string Type;
    Context Entries;
    std::string Link;
};

TEST(NavigationUtilsTest, QuestToastsLinkToTheMissionsOnlyForADailyQuestGiver)
{
    State::Testing::ManagerStage stage;
    // Stops the test if the records were not taken in. Otherwise each quest giver would be
    // unknown, and the map links below would come out right for the wrong reason.
    ASSERT_TRUE(stage.Apply({State::Testing::Entry(QuestGiver("QG_daily", true)),
                             State::Testing::Entry(QuestGiver("QG_spawn", false)),
                             State::Testing::Entry(QuestGiverWithoutSource("QG_bare"))}));
    // The id in a link is the first entry, never the quest giver's. A spawned giver, one without a
    // source and one that is not in the inventory all lead to the map. A completed quest leads
    // there even for the daily giver, and with no entries its id is empty. A type without
    // navigation gives the bare scheme.
    const std::vector<LinkCase> cases = {
        {"TOAST_QUEST_PROGRESS_UPDATED", {"T9", "QG_daily", "1", "2"}, "ruvadi://action=OPEN_MISSION;id=T9"},
        {"TOAST_QUEST_PROGRESS_UPDATED", {"T9", "QG_spawn", "1", "2"}, "ruvadi://action=OPEN_MAP;id=T9"},
        {"TOAST_QUEST_PROGRESS_UPDATED", {"T9", "QG_bare", "1", "2"}, "ruvadi://action=OPEN_MAP;id=T9"},
        {"TOAST_QUEST_PROGRESS_UPDATED", {"T9", "QG_gone", "1", "2"}, "ruvadi://action=OPEN_MAP;id=T9"},
        // Three entries: the count is wrong, so the daily quest giver is not looked at.
        {"TOAST_QUEST_PROGRESS_UPDATED", {"T9", "QG_daily", "1"}, "ruvadi://action=OPEN_MAP;id=T9"},
        {"TOAST_QUEST_COMPLETED", {"T1", "QG_daily"}, "ruvadi://action=OPEN_MAP;id=T1"},
        {"TOAST_QUEST_COMPLETED", {}, "ruvadi://action=OPEN_MAP;id="},
        {"TOAST_PART_UNLOCK", {"T1", "QG_daily", "1", "2"}, "ruvadi://"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Link);
        EXPECT_EQ(NavigationUtils::GetNavigationFromToastTypeAndContext(c.Type, c.Entries, stage.Inventory.get()),
                  c.Link);
    }
    // The entries are those of the mission case above, so the null inventory alone makes the
    // difference.
    EXPECT_EQ(NavigationUtils::EvaluateQuestNavigation({"T9", "QG_daily", "1", "2"}, nullptr),
              "ruvadi://action=OPEN_MAP;id=T9")
        << "without an inventory no quest giver can be daily";
}

struct ParseCase
{
    std::string Url;
    // Holds nothing when the link yields no pair at all; an empty map is not expected for any link
    // here.
    std::optional<Parameters> Map;
};

TEST(NavigationUtilsTest, DeconstructSchemaGivesTheLinksPairsOrNothing)
{
    // The text after the scheme is cut at each semicolon, and a part counts when it is one name
    // and one value. In "a=b=c;d=e" the first part has two equals signs and is dropped, while d
    // stays. In "action=;x" neither part counts, so nothing is left and the result is empty.
    const std::vector<ParseCase> cases = {
        {"ruvadi://action=OPEN_SHOP;id=abc", Parameters{{"action", "OPEN_SHOP"}, {"id", "abc"}}},
        {"ruvadi://action=OPEN_MISSION;id=T9", Parameters{{"action", "OPEN_MISSION"}, {"id", "T9"}}},
        // The quest link with an empty id keeps its action.
        {"ruvadi://action=OPEN_MAP;id=", Parameters{{"action", "OPEN_MAP"}}},
        {"ruvadi://action=;x", std::nullopt},
        {"ruvadi://a=b=c;d=e", Parameters{{"d", "e"}}},
        {"ruvadi://", std::nullopt},
        {"", std::nullopt},
        {"https://action=OPEN_MAP", std::nullopt},
        {"ruvadi:action=OPEN_MAP", std::nullopt},
        // The scheme is exactly "ruvadi": a longer word or anything before "://" is another scheme.
        {"ruvadix://action=OPEN_MAP", std::nullopt},
        {"ruvadi-dev://action=OPEN_MAP", std::nullopt},
        {"ruvadi:/x://action=OPEN_MAP", std::nullopt},
        {"ruvadi ://action=OPEN_MAP", std::nullopt},
        // A repeated name refuses the whole link.
        {"ruvadi://action=OPEN_MAP;action=OPEN_SHOP", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Url);
        EXPECT_EQ(NavigationUtils::DeconstructSchema(c.Url), c.Map);
    }
}

} // namespace
} // namespace Ruvadi::UI::Screens
