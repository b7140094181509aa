/*
 * Runs the character and ability slot helpers in the kit's scripted world, from building slot data
 * out of held records and templates, through listing and filtering items, to confirming a choice
 * over the RPC client. Templates, records and the scripted answer have to be in place before a
 * helper is called, since the helpers read them during the call. Update events and callback
 * results land in one shared list, Heard, which lets a test check their order as well as their
 * content. A later fixture adds ability templates and heroes who have an ability selected and
 * unlocked.
 */
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/AbilitySlotHelper.h"
#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "combat/presentation/ui/PlayerAbilitySlotHelper.h"
#include "core/FilterControl.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreFilter.msg.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Protos::Gmt::Combat::CombatTraits;
using Ruvadi::Core::StaticCh;

// Keeps the list's order and its duplicates, so two heroes with the same ability give {"Strike",
// "Strike"}.
std::vector<std::string> Ids(const LoadoutSlotHelper::ItemList& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item->Id());
    return ids;
}

class LoadoutSlotHelperTest : public LoadoutWorld
{
protected:
    CharacterSlotHelper Characters;
    // The underscore matters: a member called Abilities would hide the ability loadout manager of
    // that name in LoadoutWorld.
    AbilitySlotHelper Abilities_;
    std::vector<std::string> Heard;
    // Has to stay below Heard. The handler writes to Heard through this, and reverse destruction
    // drops the subscription before the list it writes to.
    Ruvadi::Core::ChList Subscriptions = StaticCh<EvtUpdateLoadoutSlot>::Subscribe(
        [this](const EvtUpdateLoadoutSlot& e)
        {
            // The text reads "event type owner id slot". An empty id leaves two spaces in a row,
            // as in "event 1 Ace  2".
            Heard.push_back("event " + std::to_string(static_cast<int>(e.Type)) + " " + e.OwnerId + " " + e.Id + " " +
                            std::to_string(e.Slot));
        });
};

TEST_F(LoadoutSlotHelperTest, AHeroDescriptionCountsTheDailyUsesLeftOfItsLevelsLimit)
{
    struct Case
    {
        const char* Hero;
        int Level;
        int Left;
        int Max;
        bool Shown;
    };
    const std::vector<Case> rows = {
        {"Ace", 5, 2, 3, true},     // 1 use of 3 today
        {"Bolt", 3, -1, -1, false}, // no limit at its level
        {"Cyd", 7, 3, 3, true},     // no tracker: every use left
    };
    for (const auto& c : rows)
    {
        // Only the hero's id and a slot go in; the level, the limit and today's uses come from the
        // held record and the templates. For Ace that is level 5, limit 3, 1 use, so 3 - 1 = 2
        // left.
        const auto data = CharacterSlotHelper::CreateCharacterLoadoutSlotData(c.Hero, 1);
        EXPECT_EQ(data.CurrDailyLimit, c.Left) << c.Hero;
        EXPECT_EQ(data.MaxDailyLimit, c.Max) << c.Hero;
        EXPECT_EQ(data.ShowDailyLimit, c.Shown) << c.Hero;
        EXPECT_EQ(data.Value, c.Level) << c.Hero;
        EXPECT_EQ(data.Name, c.Hero);
        EXPECT_EQ(data.IconPath, std::string("UI_Portrait_") + c.Hero);
        // The owner is the player for each hero, whereas an ability's owner is the hero who has
        // it.
        EXPECT_EQ(data.OwnerId, "PlayerAvatar");
        EXPECT_EQ(data.Slot, 1);
        EXPECT_EQ(data.ValueHeaderText, "Lvl");
        EXPECT_FALSE(data.ShowTooltip);
        // Heroes carry no bonus list at all, which differs from an ability without bonuses: that
        // one has a list that is empty.
        EXPECT_FALSE(data.FactionBonuses.has_value());
    }
}

TEST_F(LoadoutSlotHelperTest, WithoutTheConfigTemplateNoHeroHasALimit)
{
    // Replaces only the templates. The records from SetUp stay held, so Ace still has a use
    // counted against a limit that is gone.
    SetTemplates(State::Testing::RulesTemplates()); // its config has no combat use limits
    // Ace's tracker counts 1 use: without a limit that leaves no counter, not -1 - 1.
    const auto data = CharacterSlotHelper::CreateCharacterLoadoutSlotData("Ace", 0);
    EXPECT_EQ(data.CurrDailyLimit, -1);
    EXPECT_EQ(data.MaxDailyLimit, -1);
    EXPECT_FALSE(data.ShowDailyLimit);
}

TEST_F(LoadoutSlotHelperTest, TheCurrentCharacterSlotComesFromTheSavedLoadout)
{
    SaveLoadout({{0, "Cyd"}});
    // The owner argument has no effect for characters: "anyone" still finds Cyd, because the
    // loadout is read from the player's profile.
    const auto slot0 = Characters.GetCurrentSlotData(0, "anyone");
    ASSERT_NE(slot0, nullptr);
    EXPECT_EQ(slot0->Id, "Cyd");
    EXPECT_EQ(slot0->Slot, 0);
    // A slot missing from the saved loadout gives null, not blank data, so callers have to test
    // the pointer.
    EXPECT_EQ(Characters.GetCurrentSlotData(1, "PlayerAvatar"), nullptr);
}

TEST_F(LoadoutSlotHelperTest, TheHeroListIsFilteredNumberedAndBadged)
{
    struct Case
    {
        const char* Name;
        std::vector<std::string> Rejected; // one rule per rejected id
        std::vector<std::string> Heroes;
    };
    const std::vector<Case> rows = {
        {"no rules", {}, {"Ace", "Bolt", "Cyd"}},
        {"one id rejected", {"Bolt"}, {"Ace", "Cyd"}},
        {"two ids rejected", {"Ace", "Cyd"}, {"Bolt"}},
    };
    for (const auto& c : rows)
    {
        // The badge recorder lives as long as the fixture, so without this each row would also see
        // the registrations of the rows before it.
        Badges.Registered.clear();
        Ruvadi::Core::FilterControl rules;
        // An entry has to pass every rule. With rules against Ace and against Cyd, each of the two
        // fails one of them and only Bolt is left.
        for (const auto& id : c.Rejected)
            rules.AddRule(std::make_shared<Ruvadi::Core::FilterRuleDoesNotEqualString>(id));
        std::vector<std::string> selected;
        const auto items = Characters.GetAllItemSubControllers(
            "Combat_Loadout_Controller", [&](const LoadoutSlotData& d) { selected.push_back(d.Id); }, &rules);
        ASSERT_EQ(items.size(), c.Heroes.size()) << c.Name;
        std::vector<std::string> registered;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ(items[i]->Id(), c.Heroes[i]) << c.Name;
            // Numbers are given after filtering. With Bolt rejected, Cyd gets order 1 and button
            // "selection_1", not 2.
            EXPECT_EQ(items[i]->Order(), static_cast<int>(i));
            EXPECT_EQ(items[i]->GetButtonElementId(), "Combat_Loadout_Controller.loadout_selection.selection_" +
                                                          std::to_string(i) + ".btn_loadout_press")
                << c.Name;
            registered.push_back("CHARACTER/" + c.Heroes[i]);
            // Pressing the items in list order fills selected in that order, which exposes an item
            // whose action holds another hero's data.
            items[i]->PressButton().Data()._actionClick();
        }
        EXPECT_EQ(selected, c.Heroes) << c.Name << ": each press hands over its own hero";
        EXPECT_EQ(Badges.Registered, registered) << c.Name;
    }
}

TEST_F(LoadoutSlotHelperTest, TheSharedFilterJudgesTextRulesOnIdsAndNumberRulesOnSlots)
{
    class SlotIsOne final : public Ruvadi::Core::FilterRule
    {
    public:
        [[nodiscard]] bool IsAccepted(const std::any& item) const override
        {
            // The pointer form of any_cast returns null for another type instead of throwing, so a
            // string is simply refused. It also demands the exact type: the rule can accept only
            // if the filter hands over the slot as std::int32_t.
            const auto* n = std::any_cast<std::int32_t>(&item);
            return n != nullptr && *n == 1;
        }
    };
    std::vector<LoadoutSlotData> entries(3);
    for (int i = 0; i < 3; ++i)
    {
        // Ids and slots are set so that slot 1 belongs to "item1", which makes the surviving id
        // show which slot was accepted.
        entries[i].Id = "item" + std::to_string(i);
        entries[i].Slot = i;
    }
    Ruvadi::Core::FilterControl rules;
    EXPECT_EQ(LoadoutSlotHelper::FilterLoadoutSlotData(entries, &rules).size(), 3u) << "an empty rule list";
    EXPECT_EQ(LoadoutSlotHelper::FilterLoadoutSlotData(entries, nullptr).size(), 3u) << "no rule list";
    rules.AddRule(std::make_shared<SlotIsOne>());
    // Goes through the helper object instead of the static function, with the rule now in place.
    // Slots 0 and 2 are refused.
    const auto kept = Characters.Filter(entries, &rules);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Id, "item1");
}

TEST_F(LoadoutSlotHelperTest, ConfirmingAHeroSendsTheEventBeforeSuccessAndClearsItsBadgeAtOnce)
{
    // Has to come before the confirm, as it scripts the answer to the next request. The false
    // selects the character reply type; the ability helper needs the other one.
    Answer({"Success", Protos::StatusCode::SUCCESS}, false);
    Characters.ConfirmSetLoadoutOption(
        "PlayerAvatar", "Bolt", 1, [&] { Heard.push_back("success"); },
        [&](const std::string& why) { Heard.push_back("failure " + why); });
    // Read straight after the call with no frame run in between, so the reply, the event and the
    // callback have all happened inside it. Listeners hear of the new slot before the caller
    // learns of the success.
    EXPECT_EQ(Heard, (std::vector<std::string>{"event 4 PlayerAvatar Bolt 1", "success"}));
    EXPECT_EQ(Badges.Cleared, (std::vector<std::string>{"CHARACTER/Bolt"}));
    ASSERT_EQ(Rpc.Requests.size(), 1u);
    // Parses the bytes that were really sent, which checks the encoded request and not just the
    // arguments.
    const auto request = Protos::Rpc::UpdateCharacterLoadoutRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CharacterId, "Bolt");
    EXPECT_EQ(request->SlotIndex, 1);
}

// Runs the test below once per answer: a server status other than success, and a call that fails
// in transport.
class LoadoutRefusals : public LoadoutSlotHelperTest, public testing::WithParamInterface<LoadoutAnswer>
{
};

TEST_P(LoadoutRefusals, EveryCallReachesOnlyTheFailureAndSendsNoEvent)
{
    for (const bool ability : {false, true})
    {
        // Both helpers share the one list, so it is emptied to judge each on its own.
        Heard.clear();
        Answer(GetParam(), ability);
        // The cast gives both branches a common type. The two helpers are separate classes, and
        // the conditional would not compile between them without it.
        LoadoutSlotHelper& helper = ability ? static_cast<LoadoutSlotHelper&>(Abilities_) : Characters;
        helper.ConfirmSetLoadoutOption(
            ability ? "Ace" : "PlayerAvatar", "Strike", 0, [&] { Heard.push_back("success"); },
            [&](const std::string& why)
            { Heard.push_back(why.starts_with("failed: ") ? std::string("failure failed: ...") : "failure " + why); });
        // A refusal names its status, a call that failed says so: the two are told apart.
        EXPECT_EQ(Heard, (std::vector<std::string>{GetParam().Status ? "failure ERR" : "failure failed: ..."}))
            << (ability ? "ability" : "hero");
    }
    // One request per helper: a failed call is not sent again.
    EXPECT_EQ(Rpc.Requests.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadoutRefusals,
                         testing::Values(LoadoutAnswer{"Refused", Protos::StatusCode::ERR},
                                         LoadoutAnswer{"TransportFailure", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoadoutSlotHelperTest, AnAbilityConfirmWithoutItemClearsTheSlotAndWithoutOwnerFailsAtOnce)
{
    Answer({"Success", Protos::StatusCode::SUCCESS}, true);
    // No item means the slot is to be emptied: the request and the event both carry an empty
    // ability id. The failure callback may be null here because the scripted answer is a success.
    Abilities_.ConfirmSetLoadoutOption(
        "Ace", std::nullopt, 2, [&] { Heard.push_back("success"); }, nullptr);
    EXPECT_EQ(Heard, (std::vector<std::string>{"event 1 Ace  2", "success"}));
    ASSERT_EQ(Rpc.Requests.size(), 1u);
    const auto request = Protos::Rpc::UpdateAbilityLoadoutRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CharacterId(), "Ace");
    EXPECT_EQ(request->RefCcoaAbilityId, "");
    EXPECT_EQ(request->SlotIndex, 2);
    EXPECT_TRUE(Badges.Cleared.empty()) << "abilities carry no badges";

    Heard.clear();
    // An empty owner is refused before anything is sent. The reason reaches the failure callback
    // during the call, and the request count stays at the 1 from above.
    Abilities_.ConfirmSetLoadoutOption(
        "", "Strike", 0, [&] { Heard.push_back("success"); },
        [&](const std::string& why) { Heard.push_back("failure " + why); });
    EXPECT_EQ(Heard, (std::vector<std::string>{"failure failed: no character to set the ability of"}));
    EXPECT_EQ(Rpc.Requests.size(), 1u) << "no request without an owner";
}

TEST_F(LoadoutSlotHelperTest, TheHelpersNameTheirHeadersAndBadgeFeatures)
{
    PlayerAbilitySlotHelper player;
    EXPECT_EQ(Characters.GetHeaderText(), "Choose an Ally");
    EXPECT_EQ(Characters.FEATURE_BADGE_ID(), std::optional<std::string>("CHARACTER"));
    EXPECT_EQ(player.GetHeaderText(), "Choose an Ability");
    EXPECT_EQ(player.FEATURE_BADGE_ID(), std::nullopt);
    // Neither helper offers a comparison, whether it is asked with a number or with a string.
    EXPECT_FALSE(Characters.SetComparisonData(0));
    EXPECT_FALSE(player.SetComparisonData(std::string("Ace")));
    player.ClearBadge("Strike");
    Characters.ClearBadge("");
    EXPECT_TRUE(Badges.Cleared.empty()) << "no feature, or no id: nothing to clear";
}

// An ability with two stat locks: one under a faction filter (Grollax twice and one more trait), one under a filter
// of another kind; the heroes Ace and Cyd have it unlocked.
class AbilitySlotTest : public LoadoutSlotHelperTest
{
protected:
    // LoadoutWorld::SetUp calls this and appends the result to its own templates, so the entries
    // are in place before the heroes below are held.
    [[nodiscard]] std::vector<Gmt::RuvadiGMTProto> ExtraTemplates() const override
    {
        auto filter = [](const std::string& id, std::vector<CombatTraits> traits)
        {
            // The template id carries the "CCOF_" prefix, while the stat locks below refer to the
            // filter without it.
            return Envelope("CCOF_" + id,
                            [&](Gmt::RuvadiGMTProto& e)
                            {
                                auto& target = e.MutableCombatCoreFilter().TargetTraits.emplace_back();
                                target.Traits = traits;
                            });
        };
        return {
            filter("Faction_Grollax", {CombatTraits::CCO_CT_GROLLAX, CombatTraits::CCO_CT_GROLLAX}),
            filter("Elite_Only", {CombatTraits::CCO_CT_GROLLAX}),
            Envelope("CCOA_Strike",
                     [](Gmt::RuvadiGMTProto& e)
                     {
                         auto& task = e.MutableCombatCoreAction();
                         task.Name = "Strike";
                         task.StatLock.emplace_back().If.Mutable().SetRefCcofFilterId("Faction_Grollax");
                         task.StatLock.emplace_back().If.Mutable().SetRefCcofFilterId("Elite_Only");
                         task.StatLock.emplace_back(); // no filter at all
                     }),
        };
    }

    void SetUp() override
    {
        // Comes first because it holds the plain heroes. Run after the Hold below, it would hand
        // over Ace and Cyd again without their abilities.
        LoadoutSlotHelperTest::SetUp();
        auto ace = HeroRecord("Ace", 5);
        auto& data = ace.MutablePlayerCharacter().AbilityData.Mutable();
        // Ace uses slot 1 and leaves slot 0 unset, which gives the tests an empty slot in front of
        // a filled one.
        data.SelectedAbilities.Set(1, "Strike");
        data.UnlockedAbilities.Set("Strike", 2);
        auto cyd = HeroRecord("Cyd", 7);
        // Cyd has an ability selected that is missing from the unlocked ones, the case in which no
        // level can be looked up.
        cyd.MutablePlayerCharacter().AbilityData.Mutable().SelectedAbilities.Set(0, "Unknown");
        cyd.MutablePlayerCharacter().AbilityData.Mutable().UnlockedAbilities.Set("Strike", 4);
        Hold({ace, cyd});
    }
};

TEST_F(AbilitySlotTest, OnlyFactionFiltersGiveBonusesEachTraitAsOftenAsListed)
{
    const auto data = AbilitySlotHelper::CreateAbilityLoadoutSlotData("Ace", "Strike", 0, 2);
    ASSERT_TRUE(data.FactionBonuses.has_value());
    // Of the three stat locks, Faction_Grollax adds its trait twice, Elite_Only adds nothing
    // although it lists the same trait, and the lock without a filter adds nothing. That makes two
    // entries, not one or three.
    EXPECT_EQ(*data.FactionBonuses,
              (std::vector<CombatTraits>{CombatTraits::CCO_CT_GROLLAX, CombatTraits::CCO_CT_GROLLAX}));
    EXPECT_EQ(data.IconPath, "UI_Icon_Strike");
    EXPECT_EQ(data.ValueHeaderText, "Tier");
    EXPECT_EQ(data.Value, 2);
    // Abilities have no daily limit, so they carry the same -1 and hidden counter as a hero
    // without one.
    EXPECT_EQ(data.MaxDailyLimit, -1);
    EXPECT_FALSE(data.ShowDailyLimit);

    Protos::Gmt::Combat::FilterWrapper missing;
    missing.SetRefCcofFilterId("Faction_Missing");
    EXPECT_TRUE(LoadoutSlotHelper::GetFactionBonuses(missing).empty()) << "no such template";
    EXPECT_TRUE(LoadoutSlotHelper::GetFactionBonuses(Protos::Gmt::Combat::FilterWrapper()).empty()) << "no reference";
    // An ability without a template still gets a bonus list, only an empty one; the arrow relies
    // on the list being there.
    EXPECT_TRUE(AbilitySlotHelper::CreateAbilityLoadoutSlotData("Ace", "Nothing", 0, 1).FactionBonuses->empty());
}

TEST_F(AbilitySlotTest, TheCurrentAbilitySlotReadsTheOwnersLoadoutAndLevel)
{
    // The owner decides whose loadout is read: slot 1 of Ace holds Strike, and its value 2 is the
    // level stored among Ace's unlocked abilities.
    const auto strike = Abilities_.GetCurrentSlotData(1, "Ace");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->Id, "Strike");
    EXPECT_EQ(strike->OwnerId, "Ace");
    EXPECT_EQ(strike->Value, 2);
    const auto unknown = Abilities_.GetCurrentSlotData(0, "Cyd");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Value, 1) << "an ability not among the unlocked ones is at level 1";
    EXPECT_EQ(Abilities_.GetCurrentSlotData(0, "Ace"), nullptr) << "an empty slot";
    EXPECT_EQ(Abilities_.GetCurrentSlotData(5, "Ace"), nullptr) << "beyond the list";
    EXPECT_EQ(Abilities_.GetCurrentSlotData(1, ""), nullptr) << "no owner";
}

TEST_F(AbilitySlotTest, TheAbilityListHasOneItemPerUnlockedAbilityOfEachHeroOwnedByTheHero)
{
    std::vector<std::string> pressed;
    const auto items = Abilities_.GetAllItemSubControllers(
        "Combat_Loadout_Controller", [&](const LoadoutSlotData& d) { pressed.push_back(d.OwnerId + ":" + d.Id); },
        nullptr);
    // Both items answer with the ability's id, so the id alone does not tell whose ability it is.
    EXPECT_EQ(Ids(items), (std::vector<std::string>{"Strike", "Strike"}));
    for (const auto& item : items)
        item->PressButton().Data()._actionClick();
    // The data handed over on a press carries the owner, which tells the two Strikes apart. They
    // follow the order in which the heroes are held.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ace:Strike", "Cyd:Strike"}));
    // Listing heroes registers one badge each; listing abilities registers none, as their helper
    // names no badge feature.
    EXPECT_TRUE(Badges.Registered.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
