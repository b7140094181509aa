// The encounter reward screen: a failure shows only its panel and closes at once; stars, the main reward and the
// further rewards with their count-up steps (a star count past the per-star list counts up by 0); zero stars; a
// box of rank experience only; boxes missing; a SIMPLE display ignored; the close ends the reward sequence.

#include "combat/presentation/ui/EncounterRewardController.h"

#include "combat/presentation/ui/EncounterRewardCountUp.h"
#include "combat/presentation/ui/tests/HudBarsTestKit.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/api/IRewardHelper.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Rpc::SuccessLevel;
using Ruvadi::Core::StaticCh;
using Testing::ContextInt;
using Testing::FinishTween;
using Sequence = F::TweenElementData::SequenceState;

// Per-star quantities by vault item; the priority order is the order given.
class StarRewards final : public Economy::IRewardHelper
{
public:
    // Entry i is what star i + 1 adds to the item's quantity, so {10, 5, 5} stands for 20 at three
    // stars.
    std::map<std::string, std::vector<std::int32_t>> PerStar;
    // Mutable because the override that fills it is const. It gets one entry per lookup, which
    // lets a test count the lookups as well as check the star count they pass.
    mutable std::vector<int> StarsAsked;

    // Hands back the caller's own vector unsorted, so the first award a test puts in a box is also
    // the first in priority. The pointer lives no longer than that vector.
    [[nodiscard]] Ruvadi::Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const override
    {
        return &awards;
    }
    [[nodiscard]] Ruvadi::Core::Result<BoxItems> GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto&,
                                                                            std::span<const std::string>) const override
    {
        return BoxItems{};
    }
    [[nodiscard]] Ruvadi::Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                               const Protos::Common::EncounterSource&) const override
    {
        // Noted before the search, so a lookup that ends in NotFound is counted too.
        StarsAsked.push_back(starsEarned);
        const auto found = PerStar.find(vaultItem.RefViId);
        if (found == PerStar.end())
            return Ruvadi::Core::Result<std::vector<std::int32_t>>::Fail(Ruvadi::Core::ErrorCode::NotFound, "none");
        // The list goes back whole, whatever starsEarned says. That lets a test pair a star count
        // with a shorter or a longer list.
        return found->second;
    }
    [[nodiscard]] Ruvadi::Core::Result<BoxItems>
    FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto>) const override
    {
        return BoxItems{};
    }
};

Protos::Rpc::AwardedItemProto Vault(const std::string& id, int quantity)
{
    Protos::Rpc::AwardedItemProto award;
    auto& item = award.Item.Mutable().MutablePlayerVaultItem();
    item.RefViId = id;
    item.Quantity = quantity;
    return award;
}

Protos::Rpc::AwardedItemProto RankExperience(int amount)
{
    Protos::Rpc::AwardedItemProto award;
    award.Item.Mutable().MutableCharacterRankExperience().RankExperience = amount;
    return award;
}

Protos::Rpc::RewardBoxResultsProto Box(std::vector<Protos::Rpc::AwardedItemProto> items)
{
    Protos::Rpc::RewardBoxResultsProto box;
    box.Reward = std::move(items);
    return box;
}

// Drives the screen the way the game does, through events on the static channels. Cache and Stars
// supply the data and Display makes the screen build itself from what has arrived by then, so a
// test sends Display last. The effects can be checked as soon as the send returns.
class EncounterRewardTest : public testing::Test
{
protected:
    void Cache(SuccessLevel success, std::vector<Protos::Rpc::RewardBoxResultsProto> boxes)
    {
        auto wrapper = std::make_shared<F::EncounterRewardResponseWrapper>();
        wrapper->Success = success;
        wrapper->Rewards = std::move(boxes);
        StaticCh<F::EvtCacheScaledReward>::Send(F::EvtCacheScaledReward(wrapper, {}));
    }
    void Stars(int stars) { StaticCh<F::EvtMiniGameStarsUpdate>::Send({.StarsEarned = stars, .FinalResult = true}); }
    void Display(F::RewardDisplayType type = F::RewardDisplayType::SCALED)
    {
        StaticCh<F::EvtDisplayRewards>::Send({.RewardDisplayType = type});
    }
    // True when both ways out are enabled. A false result needs just one of them disabled, so
    // EXPECT_FALSE(Closable()) does not prove that both are.
    [[nodiscard]] bool Closable() const
    {
        return Screen.ClickArea().Data()._isEnabled && Screen.CinematicButton().Data()._isEnabled;
    }
    // Runs the main tween's steps to the end, noting the main quantity tween's values at each.
    std::vector<std::pair<int, int>> PlaySteps()
    {
        std::vector<std::pair<int, int>> steps;
        // The guard ends the loop after ten steps, so a tween that keeps restarting fails the
        // comparison of the steps instead of hanging the test. If the tween never started, the
        // result is empty.
        for (int guard = 0; guard < 10 && Screen.RewardTween().GetData()._sequenceState == Sequence::START; ++guard)
        {
            // Read before the step is finished, because the pass below lets the next step
            // overwrite these values. ContextInt gives -1 for a key that is not there, so a 0 here
            // means the value was really written.
            steps.emplace_back(
                ContextInt(Screen.MainRewardQuantityIncrementTween(), EncounterRewardCountUp::START_VALUE_KEY),
                ContextInt(Screen.MainRewardQuantityIncrementTween(), EncounterRewardCountUp::INCREMENT_BY_KEY));
            FinishTween(Screen.RewardTween());
            Stage.Scene.Pass(); // the next step starts in the next frame
        }
        return steps;
    }

    // The order of the members matters. The stage and the reward helper must be in the locator
    // before the screen is built, and as members are destroyed in reverse, the screen goes first,
    // then the swap, and the helper it lent out after that.
    Testing::HudStage Stage{EncounterRewardController::_controllerId};
    StarRewards Rewards;
    Ruvadi::Core::Singleton<Economy::IRewardHelper>::Restore RewardsSwap =
        Ruvadi::Core::Singleton<Economy::IRewardHelper>::Temp(Rewards);
    EncounterRewardController Screen;
};

TEST_F(EncounterRewardTest, StartsHiddenWithNoDataSet)
{
    EXPECT_FALSE(Screen.ParentRect().Visible());
    EXPECT_EQ(Screen.MainRewardNameText().Data()._text, "NO DATA SET");
    EXPECT_EQ(Screen.CinematicButton().Data()._text, "Unlock Character");
    EXPECT_EQ(Screen.ClickArea().FullId(), "UI_EncounterReward_Controller.enc_reward_btn_clickarea");
}

TEST_F(EncounterRewardTest, AFailureShowsOnlyTheFailurePanelAndClosesAtOnce)
{
    // The box and the three stars are sent on purpose: the checks below show that a failure leaves
    // them undisplayed even though they are there.
    Cache(SuccessLevel::SUCCESSLEVEL_FAILURE, {Box({Vault("VI_Gold", 5)})});
    Stars(3);
    Display();
    EXPECT_TRUE(Screen.ParentRect().Visible());
    EXPECT_TRUE(Screen.FailRect().Visible());
    EXPECT_FALSE(Screen.RewardsRect().Visible());
    EXPECT_TRUE(Screen.StarSubControllers().empty());
    EXPECT_TRUE(Closable());

    // An assertion rather than an expectation, since the next line calls the action.
    ASSERT_TRUE(Screen.ClickArea().Data()._actionClick);
    Screen.ClickArea().Data()._actionClick();
    EXPECT_EQ(Stage.Popups.Finished, 1);
    EXPECT_FALSE(Screen.ParentRect().Visible());
}

TEST_F(EncounterRewardTest, ThreeStarsCountUpFromTenFifteenTwentyByFiveFiveAndZero)
{
    // Gold comes first and so becomes the main reward, and gem gets the row. Gem has four entries
    // for three stars, which shows that the last step looks one entry past the stars earned.
    Rewards.PerStar = {{"VI_Gold", {10, 5, 5}}, {"VI_Gem", {1, 1, 1, 1}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 20), Vault("VI_Gem", 4)})});
    Stars(3);
    Display();

    ASSERT_EQ(Screen.StarSubControllers().size(), 3u);
    EXPECT_EQ(Screen.StarSubControllers()[2]->Id(), "enc_reward_list_stars.enc_reward_list_stars_sub_2");
    EXPECT_TRUE(Screen.StarSubControllers()[0]->StarImage().Visible());
    EXPECT_EQ(Screen.StarList().GetData()._count, 3);
    EXPECT_TRUE(Screen.MainRewardParentRect().Visible());
    // The text still reads "0" although the first step's start value is already 10. Building the
    // screen does not write the quantity into the text.
    EXPECT_EQ(Screen.MainRewardQuantityText().Data()._text, "0");
    EXPECT_EQ(Screen.MainRewardIncrementList(), (std::vector<std::int32_t>{10, 5, 5}));
    ASSERT_EQ(Screen.RewardSubControllers().size(), 1u);
    // A reference into the screen's list of rows, good until the close empties that list.
    const auto& gem = *Screen.RewardSubControllers()[0];
    EXPECT_EQ(gem.Id(), "enc_reward_list_rewards.enc_reward_list_rewards_sub_0");
    EXPECT_EQ(gem.RewardQuantity().Data()._text, "0");
    EXPECT_EQ(Screen.RewardsList().GetData()._count, 1);
    EXPECT_FALSE(Closable()) << "closed while the stars count up";

    EXPECT_EQ(ContextInt(Screen.RewardTween(), EncounterRewardCountUp::STAR_INDEX_KEY), 0);
    EXPECT_EQ(Screen.MainRewardQuantityIncrementTween().GetData()._sequenceState, Sequence::START)
        << "the quantities count up with each step";
    EXPECT_EQ(gem.QuantityIncrementTween().GetData()._sequenceState, Sequence::START);
    EXPECT_EQ(ContextInt(gem.QuantityIncrementTween(), EncounterRewardCountUp::START_VALUE_KEY), 1);
    const auto steps = PlaySteps();
    // A step starts at the sum of the entries up to its star and counts up by the entry after it:
    // 10 then +5, 10 + 5 = 15 then +5, 10 + 5 + 5 = 20 then +0, as no fourth entry exists.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{10, 5}, {15, 5}, {20, 0}}));
    // The gem row moves in step with the main reward: at star index 2 it starts at 1 + 1 + 1 = 3,
    // and the fourth entry is still left to count up.
    EXPECT_EQ(ContextInt(gem.QuantityIncrementTween(), EncounterRewardCountUp::START_VALUE_KEY), 3);
    EXPECT_TRUE(Closable());
    // One lookup for gold and one for gem, both with the three stars earned. Playing the steps
    // asks for nothing more.
    EXPECT_EQ(Rewards.StarsAsked, (std::vector<int>{3, 3}));
}

TEST_F(EncounterRewardTest, TheNextStepStartsInTheFrameAfterTheLastOneEnded)
{
    Rewards.PerStar = {{"VI_Gold", {10, 5}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 15)})});
    Stars(2);
    Display();
    // Finished by hand instead of through PlaySteps, so that the state between the end of a step
    // and the next frame can be seen.
    FinishTween(Screen.RewardTween());
    EXPECT_EQ(Screen.RewardTween().GetData()._sequenceState, Sequence::INIT) << "not restarted within its own end";
    EXPECT_EQ(ContextInt(Screen.RewardTween(), EncounterRewardCountUp::STAR_INDEX_KEY), 0);
    Stage.Scene.Pass();
    EXPECT_EQ(Screen.RewardTween().GetData()._sequenceState, Sequence::START);
    EXPECT_EQ(ContextInt(Screen.RewardTween(), EncounterRewardCountUp::STAR_INDEX_KEY), 1);
    FinishTween(Screen.RewardTween());
    // The end of the last step does not open the screen by itself; the buttons are enabled in the
    // frame that follows, where a further step would otherwise have started.
    EXPECT_FALSE(Closable());
    Stage.Scene.Pass();
    EXPECT_TRUE(Closable());
}

TEST_F(EncounterRewardTest, MoreStarsThanPerStarQuantitiesCountUpByNothing)
{
    Rewards.PerStar = {{"VI_Gold", {10}}};
    Cache(SuccessLevel::SUCCESSLEVEL_BONUS_2, {Box({Vault("VI_Gold", 10)})});
    Stars(3);
    Display();
    // With one entry the sum stays at 10 and there is never a next entry to add, yet all three
    // star steps are still played.
    EXPECT_EQ(PlaySteps(), (std::vector<std::pair<int, int>>{{10, 0}, {10, 0}, {10, 0}}));
    EXPECT_TRUE(Closable());
}

TEST_F(EncounterRewardTest, TheCountUpStepReadsNeverPastItsList)
{
    struct Case
    {
        std::vector<std::int32_t> PerStar;
        std::int32_t Index;
        std::int32_t Start;
        std::int32_t By;
    };
    // Index 2 of {10, 5, 5} is the last entry: the sum is 20 and nothing follows. Index 7 of {10,
    // 5} sums the whole list to 15, while index -1 and the empty list give 0 and 0.
    for (const Case& c : {Case{{10, 5, 5}, 0, 10, 5}, Case{{10, 5, 5}, 2, 20, 0}, Case{{}, 0, 0, 0},
                          Case{{10, 5}, 7, 15, 0}, Case{{10, 5}, -1, 0, 0}})
    {
        const auto step = EncounterRewardCountUp::At(c.PerStar, c.Index);
        EXPECT_EQ(step.StartValue, c.Start) << c.Index;
        EXPECT_EQ(step.IncrementBy, c.By) << c.Index;
    }
}

TEST_F(EncounterRewardTest, ZeroStarsMakeNoStarsAndNoTweenAndCloseAtOnce)
{
    // Gold has a full list here, so the missing count-up comes from the star count and not from a
    // failed lookup.
    Rewards.PerStar = {{"VI_Gold", {10, 5, 5}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 10)})});
    Stars(0);
    Display();
    EXPECT_TRUE(Screen.StarSubControllers().empty());
    EXPECT_NE(Screen.RewardTween().GetData()._sequenceState, Sequence::START);
    EXPECT_TRUE(Closable());
}

TEST_F(EncounterRewardTest, RankExperienceOnlyGivesAMainRewardWithoutVaultItemAndNoCountUp)
{
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({RankExperience(40), RankExperience(60)})});
    Stars(2);
    Display();
    // The award is kept as the main reward even though it has no vault item. It is the increment
    // list and the visible panel that depend on one.
    ASSERT_TRUE(Screen.MainReward().has_value());
    EXPECT_TRUE(Screen.MainRewardIncrementList().empty());
    EXPECT_FALSE(Screen.MainRewardParentRect().Visible());
    EXPECT_TRUE(Screen.RewardSubControllers().empty()) << "rank experience makes no row";
    EXPECT_NE(Screen.MainRewardQuantityIncrementTween().GetData()._sequenceState, Sequence::START)
        << "nothing to count up";
    // The star steps run without a quantity to count: two stars give two steps, and the empty list
    // yields 0 and 0 for both.
    EXPECT_EQ(PlaySteps(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    EXPECT_TRUE(Closable());
}

TEST_F(EncounterRewardTest, WithoutBoxesTheScreenStillCloses)
{
    // No box is cached in this test, and the two stars alone do not make any star elements.
    Stars(2);
    Display();
    EXPECT_TRUE(Screen.ParentRect().Visible());
    EXPECT_TRUE(Screen.StarSubControllers().empty());
    EXPECT_TRUE(Closable());
}

TEST_F(EncounterRewardTest, ASimpleDisplayLeavesTheScreenUntouched)
{
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 10)})});
    Stars(1);
    Display(F::RewardDisplayType::SIMPLE);
    EXPECT_FALSE(Screen.ParentRect().Visible());
    // The click action is absent, so it is set while a display is handled and not when the screen
    // is built.
    EXPECT_FALSE(Screen.ClickArea().Data()._actionClick);
    EXPECT_TRUE(Screen.StarSubControllers().empty());
}

TEST_F(EncounterRewardTest, ALaterBoxReplacesTheMainRewardAndEqualItemsShareARow)
{
    // All three items have a list, so what is left out below is left out by the screen's choice
    // and not by a failed lookup.
    Rewards.PerStar = {{"VI_Gold", {1}}, {"VI_Gem", {2}}, {"VI_Key", {3}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD,
          {Box({Vault("VI_Gold", 5), Vault("VI_Key", 1)}), Box({Vault("VI_Gem", 2), Vault("VI_Key", 1)})});
    Stars(1);
    Display();
    ASSERT_TRUE(Screen.MainReward().has_value());
    // Each box's first award takes the main place in turn: gold from the first box, then gem from
    // the second. The displaced gold does not drop down into a row, which is why the key is alone
    // there.
    EXPECT_EQ(Screen.MainReward()->Item->PlayerVaultItem().RefViId, "VI_Gem");
    ASSERT_EQ(Screen.RewardSubControllers().size(), 1u) << "the two equal key rewards are one row";
    EXPECT_EQ(Screen.RewardSubControllers()[0]->VaultItem()->RefViId, "VI_Key");
}

TEST_F(EncounterRewardTest, ANewEncounterWithoutAMainRewardShowsNoneOfTheLastOnes)
{
    Rewards.PerStar = {{"VI_Gold", {10}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 10)})});
    Stars(1);
    Display();
    PlaySteps();
    Screen.OnResultClose();

    // One box with no awards in it, unlike a screen that was sent no box at all. Stars is not sent
    // again, so the count of 1 from the first encounter still applies.
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({})});
    Display();
    EXPECT_FALSE(Screen.MainReward().has_value());
    EXPECT_FALSE(Screen.MainRewardParentRect().Visible());
    EXPECT_EQ(Screen.StarSubControllers().size(), 1u) << "the stars stay until new ones come";
}

TEST_F(EncounterRewardTest, TheCloseDisposesTheRowsAndEndsTheSequence)
{
    Rewards.PerStar = {{"VI_Gold", {10}}, {"VI_Gem", {1, 1}}};
    Cache(SuccessLevel::SUCCESSLEVEL_STANDARD, {Box({Vault("VI_Gold", 10), Vault("VI_Gem", 2)})});
    Stars(1);
    Display();
    PlaySteps();
    // Copied out before the close, because the close empties the list and the row itself is
    // examined afterwards.
    const auto row = Screen.RewardSubControllers().front();
    // Closes through the click action, so the link from the button to the close is covered along
    // with the cleanup.
    Screen.ClickArea().Data()._actionClick();
    EXPECT_EQ(Stage.Popups.Finished, 1);
    EXPECT_TRUE(Screen.RewardSubControllers().empty());
    EXPECT_TRUE(Screen.StarSubControllers().empty());
    EXPECT_FALSE(row->VaultItem().has_value()) << "a disposed row drops its item";
    EXPECT_EQ(Screen.RewardsList().GetData()._count, 0);
    EXPECT_FALSE(Screen.RewardsRect().Visible());
    EXPECT_FALSE(Screen.MainRewardParentRect().Visible());
}

TEST_F(EncounterRewardTest, ARowWithoutAVaultItemMakesNoElements)
{
    const EncounterRewardSubController row("enc_reward_list_rewards.x", EncounterRewardController::_controllerId,
                                           std::nullopt, 2, {});
    EXPECT_FALSE(row.HasElements());
    // Not a copy of the row above but a second one with its own id, and not const, so that the
    // contextual data can be set on it. Without an item the call reports false.
    EncounterRewardSubController copy("enc_reward_list_rewards.y", EncounterRewardController::_controllerId,
                                      std::nullopt, 2, {});
    EXPECT_FALSE(copy.SetTweenContextualData(0));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
