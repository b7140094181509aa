// The reward overview over its elements: which awards become rows and in what order, the reveal of each display
// style, closing by the button and by the back key, the hide animation's end that finishes the reward sequence or
// offers the beacon panel, logout, the displays with nothing to show (which end the sequence at once), and what each
// kind of row shows; and the whole reward sequence with the real popup manager.

#include "ui/screens/RewardOverviewController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/EvtPlayerLogout.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "economy/api/BeaconHelper.h"
#include "economy/api/IRewardHelper.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/heroes/VaultItemClass.msg.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/CharacterUnlock.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "state/rules/GmtStore.h"
#include "state/tests/FakeMessageManager.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtDisplayRewards.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/PopupManager.h"
#include "ui/screens/PopupUtils.h"
#include "ui/screens/api/EvtPopupStateChanged.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Rpc::AwardedItemProto;
using Protos::Rpc::RewardBoxResultsProto;
using Protos::Rpc::SuccessLevel;
using Seq = F::TweenElementData::SequenceState;

// Item.Mutable() fills the optional item before the record is moved in, so the award passes the
// presence test in RankingRewardHelper::Rank. Box wraps each of its records this way.
AwardedItemProto Award(RuvadiInventoryItemProto item)
{
    AwardedItemProto award;
    award.Item.Mutable() = std::move(item);
    return award;
}

// The id goes in without its template prefix: "Gem" here belongs to the template "VI_Gem". Writing
// through MutablePlayerVaultItem also selects the record's oneof case, which both Rank and RowIds
// switch on.
RuvadiInventoryItemProto VaultItem(std::string id, std::int32_t quantity)
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerVaultItem().RefViId = std::move(id);
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record;
}

// A record with an amount but no item id. RowIds reports such a row as "rank", and Rank places it
// after the ranked vault items.
RuvadiInventoryItemProto RankExperience(std::int32_t experience)
{
    RuvadiInventoryItemProto record;
    record.MutableCharacterRankExperience().RankExperience = experience;
    return record;
}

// Calling the mutable accessor is enough to select the oneof case, and no field is set. A row
// built directly from this record shows the quantity "0", while the overview leaves the kind out
// of its rows.
RuvadiInventoryItemProto MapEntity()
{
    RuvadiInventoryItemProto record;
    record.MutableLocalMapEntity();
    return record;
}

// Stands for a kind of award that has no row display: the overview drops it, and a row built from
// it directly logs kUnknownKind.
RuvadiInventoryItemProto Hero()
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerCharacter().RefCiCharacterInfo = "HERO_X";
    return record;
}

// The items keep their order, which decides ties in the later sort. The level set here belongs to
// the box alone; the level that decides whether anything is shown is the one Cache passes in its
// event. An empty list gives a box without rewards.
RewardBoxResultsProto Box(std::vector<RuvadiInventoryItemProto> items)
{
    RewardBoxResultsProto box;
    box.SuccessLevel = SuccessLevel::SUCCESSLEVEL_STANDARD;
    for (auto& item : items)
        box.Reward.push_back(Award(std::move(item)));
    return box;
}

// A lower priority sorts earlier: with the fixture's templates "VIC_top" (1) comes before
// "VIC_low" (9).
Protos::Gmt::RuvadiGMTProto ItemClass(std::string id, std::int32_t priority)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    envelope.MutableVaultItemClass().Priority = priority;
    return envelope;
}

// itemClass is the class id without its prefix, so "top" refers to the template "VIC_top". The
// template id itself is given in full, as in "VI_Gem".
Protos::Gmt::RuvadiGMTProto Item(std::string id, std::string itemClass, bool beacon = false)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    auto& item = envelope.MutableVaultItem();
    item.RefVicClass = std::move(itemClass);
    // A beacon carries both marks, the vault screen flag and the beacon data. Of the fixture's
    // templates just "VI_Beacon_Gold" has them, so awards of the other items leave the beacon
    // panel out of the sequence.
    if (beacon)
    {
        item.UsableInVaultScreen = true;
        item.MutableBeaconData().RefRbBeaconRewards = "RB_pack";
    }
    return envelope;
}

// What the popup manager is asked by the overview, with the state it reports.
class RecordingPopups final : public Framework::Testing::QuietPopupManager
{
public:
    // Counts the calls, so that a test can tell a sequence ended once from one ended twice or not
    // at all.
    int Finishes = 0;
    std::vector<std::string> SelectedItems;
    void FinishRewardSequence() override
    {
        ++Finishes;
        // The state follows the call, as a manager that has ended its sequence would report it.
        // Tests that go through several displays must therefore set REWARD again before each one.
        State = Framework::PopupState::IDLE;
    }
    void ShowSelectedItemPopup(const std::string& itemId) override { SelectedItems.push_back(itemId); }
};

// Takes the place of the beacon opener and just notes the two ids of each request, so a test sees
// whether a beacon was asked for without any opening sequence running.
class RecordingOpener final : public Economy::IBeaconOpener
{
public:
    std::vector<std::pair<std::string, std::string>> Opened;
    void TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId) override
    {
        Opened.emplace_back(beaconItemId, returnScreenId);
    }
};

// The reward lookup as the overview meets it: vault items ranked by their class priority in the test's templates,
// the rest after them, ties in the order given; the overview shows what it answers.
class RankingRewardHelper final : public Economy::IRewardHelper
{
public:
    explicit RankingRewardHelper(const State::IGmtManager& templates) : m_templates(templates) {}
    Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const override
    {
        // Sorts the caller's vector in place and returns a pointer to that same vector, so no
        // second list exists. The sort has to be stable: Medkit and Gem share priority 1, and
        // their expected order is the one the boxes gave.
        std::stable_sort(awards.begin(), awards.end(),
                         [this](const auto& a, const auto& b) { return Rank(a) < Rank(b); });
        return &awards;
    }
    // This and the two calls below fill out the interface with plain answers: no rewards for an
    // option, the item's own quantity as a single star reward, and the nested list handed back as
    // it came.
    Core::Result<BoxItems> GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& /*option*/,
                                                      std::span<const std::string> /*additionalData*/) const override
    {
        return BoxItems{};
    }
    Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int /*starsEarned*/,
                               const Protos::Common::EncounterSource& /*encounterSource*/) const override
    {
        return std::vector<std::int32_t>{vaultItem.Quantity};
    }
    Core::Result<BoxItems> FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto> items) const override
    {
        return BoxItems(items.begin(), items.end());
    }

private:
    [[nodiscard]] std::int32_t Rank(const Protos::Rpc::AwardedItemProto& award) const
    {
        // Larger than the priorities in the test templates (1 and 9), so whatever has no rank
        // sorts behind whatever has one.
        constexpr std::int32_t kUnranked = 1000;
        // The kind is checked before PlayerVaultItem() is read, because the record may hold
        // another case of the oneof. Rank experience, heroes and map entities leave here with
        // 1000.
        if (!award.Item || award.Item->TypeCase() != RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            return kUnranked;
        // Two lookups lead to the rank: the item's template gives the class id, and the class
        // template gives the priority. "Credits" leads to "low" and then 9. An id without a
        // template, such as "Unknown", gives null at the first step, skips the second and ends as
        // unranked.
        const auto* item = m_templates.TryGet<Protos::Gmt::VaultItemProto>(award.Item->PlayerVaultItem().RefViId);
        const auto* itemClass =
            item != nullptr ? m_templates.TryGet<Protos::Gmt::VaultItemClassProto>(item->RefVicClass) : nullptr;
        return itemClass != nullptr ? itemClass->Priority : kUnranked;
    }
    // A reference, not a copy: the helper sees templates that are set after it was built, and the
    // store has to outlive it.
    const State::IGmtManager& m_templates;
};

// What every run has beside the overview: the engine, whose clock stamps the console lines, and the roster, which
// names the heroes of the rank rows.
struct RunServices
{
    // Each swap is declared after the object it installs. Members are destroyed in reverse order,
    // so the swap goes first, while its object still exists.
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    F::Testing::GenericRoster Roster;
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
};

// The animator's data holds one parameter, the last one written. A different hash means that the
// named parameter was not the last write, which gives nullopt; that equals neither true nor false,
// so a comparison with either fails.
std::optional<bool> Visibility(const F::AnimatorElement& animator, const char* name = "Visibility")
{
    const auto data = animator.GetData();
    if (data._animatorParamHash != Engine::Animator::StringToHash(name))
        return std::nullopt;
    return data._paramBoolValue;
}

class RewardOverviewTest : public testing::Test
{
protected:
    RewardOverviewTest()
    {
        // Template ids carry their kind's prefix; the records and the class references name them without it.
        Templates->SetTemplates({ItemClass("VIC_top", 1), ItemClass("VIC_low", 9), Item("VI_Gem", "top"),
                                 Item("VI_Credits", "low"), Item("VI_Medkit", "top"),
                                 Item("VI_Beacon_Gold", "low", true)});
        // The tests send the display event themselves instead of starting a sequence through the
        // manager, so the state a running sequence would have is set by hand. With IDLE the
        // overview does not ask for the finish.
        Popups.State = Framework::PopupState::REWARD;
    }

    // Stores the boxes in the overview without showing them; Display is the separate second step.
    // The level given here travels with the event and is independent of the level inside each box.
    static void Cache(std::vector<RewardBoxResultsProto> boxes,
                      SuccessLevel success = SuccessLevel::SUCCESSLEVEL_STANDARD)
    {
        Core::StaticCh<F::EvtCacheSimpleReward>::Send(F::EvtCacheSimpleReward(success, std::move(boxes), true));
    }
    // The type is carried by this event, and the rows come from whatever was cached before.
    // Without a cache the display ends the sequence at once.
    static void Display(F::RewardDisplayType type = F::RewardDisplayType::SIMPLE)
    {
        Core::StaticCh<F::EvtDisplayRewards>::Send(F::EvtDisplayRewards{.RewardDisplayType = type});
    }
    // The reveal tween reports its end, as its control does.
    void EndReveal(F::TweenElement& tween) { tween.OnInteraction(); }
    // Plays the part of the animation event at the end of the hide clip, by looking up the
    // callback that the overview registered under "rewards-hide" and calling it. Until this runs,
    // a closed overview has neither finished the sequence nor hidden its parents.
    void Hidden()
    {
        const auto data = Overview->RewardAnimator().GetData();
        const auto found = data.notificationDictionary->find("rewards-hide");
        // A fatal assertion needs a function that returns void, and it leaves just this helper;
        // the test that called it goes on.
        ASSERT_NE(found, data.notificationDictionary->end());
        // The callback makes the overview clean up. A copy of its own keeps the callable alive
        // through the call, whatever happens to the dictionary meanwhile.
        const auto action = found->second;
        action(F::AnimatorUIControlNotification("rewards-hide", {}, {}));
    }
    // Reads the rows in list order. Vault rows give their item id, and a row of another kind reads
    // as "rank", which is enough because rank experience is the other kind the tests expect among
    // the rows.
    [[nodiscard]] std::vector<std::string> RowIds() const
    {
        std::vector<std::string> ids;
        for (const auto& row : Overview->RewardList().Rows())
            ids.push_back(row->Item()->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem
                              ? row->Item()->PlayerVaultItem().RefViId
                              : "rank");
        return ids;
    }
    // The usual content for tests that care about closing rather than about the rows. By rank,
    // Medkit (1) comes before Credits (9).
    void ShowTwo()
    {
        Cache({Box({VaultItem("Credits", 50), VaultItem("Medkit", 1)})});
        Display();
    }

    RunServices Services;
    Testing::ScreenStage Stage;
    RecordingPopups Popups;
    Core::Singleton<Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(Popups);
    std::shared_ptr<State::Rules::GmtStore> Templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    // Takes a reference to the store, so Templates has to be declared above it.
    std::shared_ptr<RankingRewardHelper> Ranking = std::make_shared<RankingRewardHelper>(*Templates);
    Core::Singleton<Economy::IRewardHelper>::Restore RankingSwap =
        Core::Singleton<Economy::IRewardHelper>::Temp(Ranking);
    RecordingOpener Opener;
    Core::Singleton<Economy::IBeaconOpener>::Restore OpenerSwap = Core::Singleton<Economy::IBeaconOpener>::Temp(Opener);
    // Declared last, so the overview is built when the stage and every swapped service are in
    // place, and is destroyed before any of them.
    std::unique_ptr<RewardOverviewController> Overview = std::make_unique<RewardOverviewController>();
};

// No event is sent, so these values are what construction alone leaves behind. The simple parent
// starts out visible, and it is the heroic display that switches it off.
TEST_F(RewardOverviewTest, StartsIdleWithTheCloseButtonHidden)
{
    EXPECT_FALSE(Overview->RewardsActive());
    EXPECT_EQ(Overview->ShownDisplayType(), std::nullopt);
    EXPECT_EQ(Overview->ShownRowCount(), 0U);
    EXPECT_FALSE(Overview->CloseButton().Visible());
    EXPECT_FALSE(Overview->CloseButton().Data()._isEnabled);
    EXPECT_FALSE(Overview->InputBlocker().Visible());
    EXPECT_TRUE(Overview->SimpleResultParent().Visible());
    // The ids show how nested controllers name their elements: the sub-screen's own prefix, a dot,
    // then the element.
    EXPECT_EQ(Overview->Beacon().OpenNow().Id(), "sub_beacon_reward.btn_open_now");
    EXPECT_EQ(Overview->RewardList().List().Id(), "sub_reward_list.list_rewards");
}

// The ranks are Credits 9, Medkit 1, Gem 1, and 1000 for the hero, the rank experience, "Unknown"
// and the map entity. The stable sort over both boxes gives Medkit, Gem, Credits, hero, rank,
// Unknown, map entity. Dropping the hero and the map entity leaves the five ids expected below.
// "Unknown" keeps its row although it has no template.
TEST_F(RewardOverviewTest, RowsKeepTheBoxOrderThenThePrioritySortAndDropOtherKinds)
{
    // The reward lookup's order: ranked items first by rank, ties and the unranked in the order the boxes gave them.
    Cache({Box({VaultItem("Credits", 50), Hero(), RankExperience(30)}),
           Box({VaultItem("Unknown", 2), VaultItem("Medkit", 1), MapEntity(), VaultItem("Gem", 3)})});
    Display();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"Medkit", "Gem", "Credits", "rank", "Unknown"}));
    EXPECT_EQ(Overview->ShownRowCount(), 5U);
    EXPECT_EQ(Overview->RewardList().List().GetData()._count, 5);
    // The index in a row's id is its place after sorting and dropping, counted from 0, so the five
    // rows run from sub_0 to sub_4.
    EXPECT_EQ(Overview->RewardList().Rows()[0]->ParentRect().Id(), "sub_reward_list.list_rewards.sub_0.rect_parent");
    EXPECT_EQ(Overview->RewardList().Rows()[4]->Quantity().Id(), "sub_reward_list.list_rewards.sub_4.txt_quantity");
    EXPECT_TRUE(Overview->RewardList().ParentRect().Visible());
}

// The styles differ in two things, which parent is visible and which tween starts. SIMPLE and
// SCALED share the simple parent and tween; HEROIC has its own.
TEST_F(RewardOverviewTest, EachDisplayTypeRevealsItsOwnWay)
{
    struct Case
    {
        F::RewardDisplayType Type;
        bool Heroic;
    };
    for (const Case c : {Case{F::RewardDisplayType::SIMPLE, false}, Case{F::RewardDisplayType::SCALED, false},
                         Case{F::RewardDisplayType::HEROIC, true}})
    {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // The old overview is destroyed before the next one is built. A plain assignment would
        // construct the new one first, and for that moment two overviews would be subscribed to
        // the same events.
        Overview.reset();
        Overview = std::make_unique<RewardOverviewController>();
        Popups.State = Framework::PopupState::REWARD;
        Cache({Box({VaultItem("Credits", 50)})});
        Display(c.Type);
        EXPECT_TRUE(Overview->RewardsActive());
        EXPECT_EQ(Overview->ShownDisplayType(), c.Type);
        EXPECT_TRUE(Overview->InputBlocker().Visible());
        EXPECT_EQ(Visibility(Overview->RewardAnimator()), true);
        EXPECT_TRUE(Overview->ParentRect().Visible());
        EXPECT_TRUE(Overview->RewardParentRect().Visible());
        // The scaled parent and the star list stay hidden for SCALED as well, which is shown
        // through the simple parent.
        EXPECT_FALSE(Overview->ScaledResultParent().Visible());
        EXPECT_FALSE(Overview->StarListParentRect().Visible());
        EXPECT_TRUE(Overview->NonMainReward().ParentRect().Visible());
        EXPECT_EQ(Overview->HeroicParent().Visible(), c.Heroic);
        EXPECT_EQ(Overview->SimpleResultParent().Visible(), !c.Heroic);
        // Picks the tween that this style should start and the one it should leave alone, so the
        // checks below read the same for all three styles.
        auto& played = c.Heroic ? Overview->Tweens().Heroic() : Overview->Tweens().Simple();
        auto& idle = c.Heroic ? Overview->Tweens().Simple() : Overview->Tweens().Heroic();
        EXPECT_EQ(played.GetData()._sequenceState, Seq::START);
        EXPECT_NE(idle.GetData()._sequenceState, Seq::START);

        // The close button waits for the reveal's end.
        EXPECT_FALSE(Overview->CloseButton().Visible());
        // The reveal's end is what shows and enables the close button. It has to come from the
        // tween that was started.
        EndReveal(played);
        EXPECT_TRUE(Overview->CloseButton().Visible());
        EXPECT_TRUE(Overview->CloseButton().Data()._isEnabled);
    }
}

// The cached wrapper says HEROIC and the display event says SCALED. The event wins: the shown type
// is SCALED, the heroic parent stays hidden and the simple tween starts.
TEST_F(RewardOverviewTest, TheDisplayedTypeIsTheEventsNotTheCachedOne)
{
    auto wrapper = std::make_shared<F::EncounterRewardResponseWrapper>();
    wrapper->Success = SuccessLevel::SUCCESSLEVEL_BONUS_2;
    wrapper->Rewards = {Box({VaultItem("Gem", 1)})};
    wrapper->DisplayType = F::RewardDisplayType::HEROIC;
    Protos::Common::EncounterSource source;
    Core::StaticCh<F::EvtCacheScaledReward>::Send(F::EvtCacheScaledReward(wrapper, source));
    // The scaled event's type and level are both taken into the cache, so the later difference
    // comes from the display and not from a type lost while caching.
    EXPECT_EQ(Overview->CachedDisplayType(), F::RewardDisplayType::HEROIC);
    EXPECT_EQ(Overview->CachedSuccess(), SuccessLevel::SUCCESSLEVEL_BONUS_2);
    Display(F::RewardDisplayType::SCALED);
    EXPECT_EQ(Overview->ShownDisplayType(), F::RewardDisplayType::SCALED);
    EXPECT_FALSE(Overview->HeroicParent().Visible());
    EXPECT_EQ(Overview->Tweens().Simple().GetData()._sequenceState, Seq::START);
}

// A null wrapper is logged and otherwise ignored. The box cached before it is still there, and so
// is the type SIMPLE that came with it.
TEST_F(RewardOverviewTest, ANullScaledCacheIsAnErrorAndKeepsThePreviousCache)
{
    Cache({Box({VaultItem("Credits", 50)})});
    // Capturing starts after the valid cache event, so the one expected message can come just from
    // the null one.
    Core::Testing::LogCapture log;
    Core::StaticCh<F::EvtCacheScaledReward>::Send(F::EvtCacheScaledReward(nullptr, {}));
    EXPECT_EQ(log.Containing(RewardOverviewController::kNullScaled).size(), 1U);
    ASSERT_TRUE(Overview->CachedRewards().has_value());
    EXPECT_EQ(Overview->CachedRewards()->size(), 1U);
    EXPECT_EQ(Overview->CachedDisplayType(), F::RewardDisplayType::SIMPLE);
}

// Closing has two stages. The click ends the display at once (inactive, no type, no shown rows)
// and starts the hide animation; hiding the elements, dropping the cache and finishing the
// sequence wait for that animation's end.
TEST_F(RewardOverviewTest, CloseHidesThenTheHideAnimationsEndFinishesTheSequenceAndCleansUp)
{
    ShowTwo();
    EndReveal(Overview->Tweens().Simple());
    ASSERT_TRUE(Testing::Click(Overview->CloseButton()));
    EXPECT_FALSE(Overview->RewardsActive());
    EXPECT_EQ(Overview->ShownDisplayType(), std::nullopt);
    EXPECT_EQ(Overview->ShownRowCount(), 0U);
    EXPECT_EQ(Visibility(Overview->RewardAnimator()), false);
    // Whatever rows the list still holds must have been told to hide too, so that they leave
    // together with their parent.
    for (const auto& row : Overview->RewardList().Rows())
        EXPECT_EQ(Visibility(row->Animator()), false);
    EXPECT_EQ(Popups.Finishes, 0); // the sequence waits for the hide animation

    // From here the second stage runs: the finish is asked for once, and the rows, the parents,
    // the input blocker and the cached boxes all go.
    Hidden();
    EXPECT_EQ(Popups.Finishes, 1);
    EXPECT_FALSE(Overview->InputBlocker().Visible());
    EXPECT_FALSE(Overview->ParentRect().Visible());
    EXPECT_FALSE(Overview->RewardParentRect().Visible());
    EXPECT_FALSE(Overview->CloseButton().Visible());
    EXPECT_FALSE(Overview->NonMainReward().ParentRect().Visible());
    EXPECT_TRUE(Overview->RewardList().Rows().empty());
    EXPECT_EQ(Overview->RewardList().List().GetData()._count, 0);
    // With the boxes gone, a repeated display cannot show the same rewards again; it ends as one
    // with nothing cached.
    EXPECT_FALSE(Overview->CachedRewards().has_value());
    // The level stays cached.
    EXPECT_EQ(Overview->CachedSuccess(), SuccessLevel::SUCCESSLEVEL_STANDARD);
}

// The back key does not depend on the close button, which is still hidden during the reveal. It
// takes the same two-stage way out as a click.
TEST_F(RewardOverviewTest, TheBackKeyClosesDuringTheRevealAndDoesNothingWhileIdle)
{
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // No value at all, rather than false: while idle, the key must not even write the hide
    // parameter.
    EXPECT_FALSE(Overview->RewardAnimator().GetData()._paramBoolValue.has_value());

    ShowTwo();
    ASSERT_EQ(Overview->Tweens().Simple().GetData()._sequenceState, Seq::START); // still revealing
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_FALSE(Overview->RewardsActive());
    EXPECT_EQ(Visibility(Overview->RewardAnimator()), false);
    Hidden();
    EXPECT_EQ(Popups.Finishes, 1);

    // Once closed, a second back key leaves the animator alone.
    Overview->RewardAnimator().SetBool(Engine::Animator::StringToHash("Other"), true);
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // The animator remembers just the last parameter written. Had the second back key hidden the
    // overview again, "Visibility" would have replaced "Other" and this would read nullopt.
    EXPECT_EQ(Visibility(Overview->RewardAnimator(), "Other"), true);
}

// The overview looks at the manager's state before asking for the finish. With IDLE already
// reported it makes no request, yet it still hides its own elements.
TEST_F(RewardOverviewTest, ASequenceTheManagerHasEndedAlreadyIsNotEndedTwice)
{
    ShowTwo();
    Popups.State = Framework::PopupState::IDLE; // the popup manager's own back key ended it
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    Hidden();
    EXPECT_EQ(Popups.Finishes, 0);
    EXPECT_FALSE(Overview->ParentRect().Visible());
}

// With a beacon among the awards, the end of the hide animation leads to the beacon panel instead
// of the finish, and the sequence stays open until one of the panel's buttons is clicked. The
// beacon is also an ordinary row: its rank of 9 puts it after Gem with 1.
TEST_F(RewardOverviewTest, ABeaconStaysARowAndItsPanelComesBeforeTheEnd)
{
    Cache({Box({VaultItem("Beacon_Gold", 1), VaultItem("Gem", 2)})});
    Display();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"Gem", "Beacon_Gold"}));
    EXPECT_TRUE(Overview->BeaconExists());
    EXPECT_EQ(Overview->Beacon().BeaconId(), "Beacon_Gold");
    EXPECT_EQ(Overview->Beacon().Name().GetData()._text, "Beacon_Gold");
    EXPECT_EQ(Overview->Beacon().SubName().GetData()._text, "Beacon_Gold");
    // The panel is prepared when the rewards are shown but stays hidden until they have gone.
    EXPECT_FALSE(Overview->Beacon().ParentRect().Visible());

    EndReveal(Overview->Tweens().Simple());
    ASSERT_TRUE(Testing::Click(Overview->CloseButton()));
    Hidden();
    // The sequence is held open by the panel, while the rewards and their close button are already
    // out of the way.
    EXPECT_EQ(Popups.Finishes, 0);
    EXPECT_TRUE(Overview->Beacon().ParentRect().Visible());
    EXPECT_FALSE(Overview->RewardParentRect().Visible());
    EXPECT_FALSE(Overview->CloseButton().Visible());
    EXPECT_FALSE(Overview->CloseButton().Data()._isEnabled);

    // Leaving the beacon for later finishes the sequence without a request to the opener, and
    // clears the beacon id so that the next display starts without one.
    ASSERT_TRUE(Testing::Click(Overview->Beacon().OpenLater()));
    EXPECT_EQ(Popups.Finishes, 1);
    EXPECT_TRUE(Opener.Opened.empty());
    EXPECT_FALSE(Overview->Beacon().ParentRect().Visible());
    EXPECT_EQ(Overview->Beacon().BeaconId(), "");
    EXPECT_FALSE(Overview->BeaconExists());
}

// Opening the beacon now makes the request and also ends the reward sequence, once, just as
// leaving it for later does.
TEST_F(RewardOverviewTest, OpenNowAsksForTheBeaconThenFinishes)
{
    Cache({Box({VaultItem("Beacon_Gold", 1)})});
    Display();
    EndReveal(Overview->Tweens().Simple());
    ASSERT_TRUE(Testing::Click(Overview->CloseButton()));
    Hidden();
    ASSERT_TRUE(Testing::Click(Overview->Beacon().OpenNow()));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(Opener.Opened.size(), 1U);
    EXPECT_EQ(Opener.Opened[0].first, "Beacon_Gold");
    EXPECT_EQ(Popups.Finishes, 1);
    EXPECT_FALSE(Overview->Beacon().ParentRect().Visible());
}

// Logout skips the second stage of closing: everything is hidden at once without the hide
// animation's end, the boxes and the stars are dropped, and the manager is not asked to finish
// although its state is still REWARD.
TEST_F(RewardOverviewTest, LogoutWhileOpenHidesEverythingAndDropsTheCacheWithoutFinishing)
{
    ShowTwo();
    // Gives the overview a star count other than 0, so that the reset to 0 after the logout can be
    // seen.
    Core::StaticCh<F::EvtMiniGameStarsUpdate>::Send(F::EvtMiniGameStarsUpdate{.StarsEarned = 3, .FinalResult = true});
    EXPECT_EQ(Overview->StarsEarned(), 3);
    Core::StaticCh<Core::EvtPlayerLogout>::Send({});
    EXPECT_FALSE(Overview->RewardsActive());
    EXPECT_EQ(Overview->ShownRowCount(), 0U);
    EXPECT_EQ(Visibility(Overview->RewardAnimator()), false);
    EXPECT_FALSE(Overview->InputBlocker().Visible());
    EXPECT_FALSE(Overview->ParentRect().Visible());
    EXPECT_FALSE(Overview->CachedRewards().has_value());
    EXPECT_EQ(Overview->StarsEarned(), 0);
    EXPECT_EQ(Popups.Finishes, 0);

    // Nothing is cached now: the next display shows nothing and ends the sequence.
    Display();
    EXPECT_FALSE(Overview->RewardsActive());
    // The state was still REWARD after the logout, so the empty display asks for the finish.
    EXPECT_EQ(Popups.Finishes, 1);
}

// A display that cannot show rows still has to finish the sequence, or the features waiting for it
// would wait forever. No hide animation was started in these cases, so the finish comes within the
// display event itself and Hidden is not called.
TEST_F(RewardOverviewTest, DisplaysWithNothingToShowEndTheSequenceAtOnce)
{
    struct Case
    {
        const char* Name;
        // An absent value and an empty vector are different cases: the first sends no cache event
        // at all, the second caches a list without boxes.
        std::optional<std::vector<RewardBoxResultsProto>> Boxes; // none: never cached
        SuccessLevel Success;
        const char* Error; // null: no error
    };
    // Missing boxes, an unset level and an empty list count as errors and log kNotSet. The last
    // two rows are ordinary outcomes and log nothing: a failure shows no rows even though a Gem is
    // cached, and heroes, map entities and an empty box leave no row after dropping.
    const std::vector<Case> cases{
        {"never cached", std::nullopt, SuccessLevel::SUCCESSLEVEL_STANDARD, RewardOverviewController::kNotSet},
        {"unset level", std::vector{Box({VaultItem("Gem", 1)})}, SuccessLevel::SUCCESSLEVEL_UNSET,
         RewardOverviewController::kNotSet},
        {"no boxes", std::vector<RewardBoxResultsProto>{}, SuccessLevel::SUCCESSLEVEL_STANDARD,
         RewardOverviewController::kNotSet},
        {"failure", std::vector{Box({VaultItem("Gem", 1)})}, SuccessLevel::SUCCESSLEVEL_FAILURE, nullptr},
        {"nothing displayable", std::vector{Box({Hero(), MapEntity()}), Box({})}, SuccessLevel::SUCCESSLEVEL_BONUS_1,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Overview.reset();
        Overview = std::make_unique<RewardOverviewController>();
        Popups.Finishes = 0;
        // The previous case ended with FinishRewardSequence, which left the state at IDLE; without
        // REWARD the next case would ask for no finish.
        Popups.State = Framework::PopupState::REWARD;
        if (c.Boxes)
            Cache(*c.Boxes, c.Success);
        // Created after the caching, so the count below covers the display alone.
        Core::Testing::LogCapture log;
        Display();
        EXPECT_EQ(Popups.Finishes, 1);
        EXPECT_EQ(Popups.State, Framework::PopupState::IDLE);
        EXPECT_FALSE(Overview->RewardsActive());
        EXPECT_FALSE(Overview->InputBlocker().Visible());
        EXPECT_FALSE(Overview->ParentRect().Visible());
        EXPECT_EQ(Overview->ShownRowCount(), 0U);
        EXPECT_EQ(log.Containing(RewardOverviewController::kNotSet).size(), c.Error != nullptr ? 1U : 0U)
            << testing::PrintToString(log.Texts());
        // The cache is left as it was for the next display.
        EXPECT_EQ(Overview->CachedRewards().has_value(), c.Boxes.has_value());
    }
}

// The rows are built directly here, without the overview and its filter. That is why a map entity
// gets a row, with the quantity "0", although the overview would drop it.
TEST_F(RewardOverviewTest, EachRowKindShowsItsQuantity)
{
    struct Case
    {
        const char* Name;
        RuvadiInventoryItemProto Item;
        std::string Quantity;
    };
    const std::vector<Case> cases{
        {"vault item", VaultItem("Credits", 50), "50"},
        {"rank experience", RankExperience(120), "120"},
        {"map entity", MapEntity(), "0"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The running index gives each row an id of its own on the shared stage: row_0, row_1,
        // row_2.
        const RewardListItemSubController row("row_" + std::to_string(index++), "Quest_Controller", c.Item);
        ASSERT_TRUE(row.HasElements());
        EXPECT_TRUE(row.ParentRect().Visible());
        EXPECT_EQ(row.Quantity().GetData()._text, c.Quantity);
    }
    const RewardListItemSubController credits("credits", "Quest_Controller", VaultItem("Credits", 50));
    // The expected name and image come from the same helpers that the screens use, so the check
    // follows a change in how keys or paths are formed. The item is an optional, and &* turns it
    // into the pointer that the helper takes.
    EXPECT_EQ(credits.Name().GetData()._text, F::UILocsHelpers::GetNameLocsKey(&*credits.Item()));
    EXPECT_EQ(credits.Image().Data()._imagePath, PopupUtils::GetRewardImagePath(std::string_view("Credits")));
}

// Two different failures: an item of an unknown kind still gets its elements, left with their
// built values, and one error; a missing item gets no elements and adds no such error.
TEST_F(RewardOverviewTest, ARowOfAnotherKindStaysAsBuiltWithOneErrorAndANullItemMakesNoElements)
{
    Core::Testing::LogCapture log;
    // An optional lets the row be built inside EXPECT_NO_THROW and still be used after it.
    std::optional<RewardListItemSubController> hero;
    EXPECT_NO_THROW(hero.emplace("hero_row", "Quest_Controller", Hero()));
    ASSERT_TRUE(hero->HasElements());
    EXPECT_EQ(hero->Quantity().GetData()._text, F::TextElement::DEFAULT_TEXT);
    EXPECT_EQ(hero->Name().GetData()._text, "");
    EXPECT_EQ(hero->Image().Data()._imagePath, "");
    EXPECT_EQ(log.Containing(RewardListItemSubController::kUnknownKind).size(), 1U)
        << testing::PrintToString(log.Texts());
    // The button of such a row may be clicked, but it must neither throw nor ask for a popup.
    EXPECT_NO_THROW(Testing::Click(hero->InfoButton()));
    EXPECT_TRUE(Popups.SelectedItems.empty());

    const RewardListItemSubController none("none_row", "Quest_Controller", std::nullopt);
    EXPECT_FALSE(none.HasElements());
    // The count is still the one from the hero row, so the missing item added nothing to it.
    EXPECT_EQ(log.Containing(RewardListItemSubController::kUnknownKind).size(), 1U);
}

// Credits (9) sorts before the rank experience (1000), so row 0 is the vault item and row 1 is
// not. Both clicks reach their button, but just the first leads to a request, with the id in its
// short form.
TEST_F(RewardOverviewTest, TheInfoButtonOpensTheSelectedItemOfVaultRowsOnly)
{
    Cache({Box({VaultItem("Credits", 50), RankExperience(5)})});
    Display();
    ASSERT_EQ(Overview->RewardList().Rows().size(), 2U);
    ASSERT_TRUE(Testing::Click(Overview->RewardList().Rows()[0]->InfoButton()));
    ASSERT_TRUE(Testing::Click(Overview->RewardList().Rows()[1]->InfoButton()));
    EXPECT_EQ(Popups.SelectedItems, std::vector<std::string>{"Credits"});
}

TEST_F(RewardOverviewTest, ARowShowsAndHidesByItsAnimator)
{
    RewardListItemSubController row("row", "Quest_Controller", VaultItem("Gem", 1));
    row.PlayShowAnimation();
    EXPECT_EQ(Visibility(row.Animator()), true);
    row.PlayHideAnimation();
    EXPECT_EQ(Visibility(row.Animator()), false);
    // Shown again first, so that the false after Dispose comes from Dispose itself and not from
    // the hide above.
    row.PlayShowAnimation();
    row.Dispose();
    EXPECT_EQ(Visibility(row.Animator()), false);
    EXPECT_FALSE(row.Item().has_value());
}

// Calls the parts directly instead of through a display. The bar gets the award, the level, the
// count after the award and the goal, and works out the count before the award by itself.
TEST_F(RewardOverviewTest, TheMainRewardAndTheShardBarFillFromBeforeToAfterTheAward)
{
    auto& main = Overview->MainReward();
    // A record that is not a vault item is refused with false.
    EXPECT_FALSE(main.SetMainRewardInfo(RankExperience(4)));
    ASSERT_TRUE(main.SetMainRewardInfo(VaultItem("Shard_HERO_X", 5)));
    EXPECT_EQ(main.Quantity().GetData()._text, "5");
    main.SetMainRewardActive(true);
    EXPECT_TRUE(main.ParentRect().Visible());

    auto& bar = Overview->ShardProgressBar();
    auto& fill = Overview->Tweens().ProgressBarFill();
    // The award is 5 shards, the count after it 15 and the goal 20. Before the award there were 15
    // - 5 = 10, so the fill runs from 10/20 = 0.5 to 15/20 = 0.75, and the text reads "15/20". The
    // level 3 is shown as it is.
    bar.SetupSimpleProgressBar(VaultItem("Shard_HERO_X", 5).PlayerVaultItem(), 3, 15, 20, fill);
    EXPECT_EQ(bar.PrevShardCount(), 10);
    EXPECT_EQ(bar.QuantityText().GetData()._text, "15/20");
    EXPECT_EQ(bar.LevelText().GetData()._text, "3");
    const auto data = fill.GetData()._contextualData;
    ASSERT_NE(data, nullptr);
    // The values must be stored as float: std::get throws when the variant holds another type.
    EXPECT_EQ(std::get<float>(data->at("fill_from")), 0.5F);
    EXPECT_EQ(std::get<float>(data->at("fill_to")), 0.75F);

    // A goal of 0 cannot be divided by; the bar then ends full, at 1.0.
    bar.SetupSimpleProgressBar(VaultItem("Shard_HERO_X", 5).PlayerVaultItem(), 9, 15, 0, fill);
    EXPECT_EQ(std::get<float>(fill.GetData()._contextualData->at("fill_to")), 1.0F);

    // Cleanup also resets the parts that were filled directly, without any display: the main
    // reward is hidden, and the bar forgets its item and its count.
    Overview->Cleanup();
    EXPECT_FALSE(main.ParentRect().Visible());
    EXPECT_FALSE(bar.VaultItem().has_value());
    EXPECT_EQ(bar.TotalShardCount(), 0);
}

// The overview with the real popup manager: what a feature waiting for the rewards hears, and the states between.
class RewardSequenceTest : public testing::Test
{
protected:
    RewardSequenceTest()
    {
        m_subscriptions = Core::StaticCh<F::EvtRewardsCollected>::Subscribe([this](const F::EvtRewardsCollected&)
                                                                            { Heard.push_back("collected"); });
        // Joined to the list that holds the first subscription, so both last as long as the
        // fixture. The note has two values: any state other than IDLE is written down as "REWARD",
        // a POPUP too.
        m_subscriptions.Move(Core::StaticCh<EvtPopupStateChanged>::Subscribe(
            [this](const EvtPopupStateChanged& changed)
            { Heard.push_back(changed.State == Framework::PopupState::IDLE ? "IDLE" : "REWARD"); }));
        // The manager has to be started before a sequence is run. The check is not a fatal one,
        // because those cannot be used in a constructor.
        EXPECT_EQ(Popups->Startup(0), Core::RepeatCall::Done);
    }
    // Here the manager starts the sequence, which makes the overview show what was cached. The
    // cache event therefore has to come first; in the other order the overview would find nothing
    // and end at once.
    void ShowTwo()
    {
        RewardBoxResultsProto box = Box({VaultItem("Credits", 50), VaultItem("Medkit", 1)});
        Core::StaticCh<F::EvtCacheSimpleReward>::Send(
            F::EvtCacheSimpleReward(SuccessLevel::SUCCESSLEVEL_STANDARD, std::move(box), true));
        Popups->StartRewardSequence(F::RewardDisplayType::SIMPLE);
    }
    // Calls the overview's own hide callback, which here leads to the real manager. The action is
    // copied out before the call because it sets off the overview's cleanup.
    void Hidden()
    {
        const auto data = Overview->RewardAnimator().GetData();
        const auto found = data.notificationDictionary->find("rewards-hide");
        ASSERT_NE(found, data.notificationDictionary->end());
        const auto action = found->second;
        action(F::AnimatorUIControlNotification("rewards-hide", {}, {}));
    }

    RunServices Services;
    Testing::ScreenStage Stage;
    std::shared_ptr<PopupManager> Popups = std::make_shared<PopupManager>();
    Core::Singleton<Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(*Popups);
    std::unique_ptr<RewardOverviewController> Overview = std::make_unique<RewardOverviewController>();
    std::vector<std::string> Heard;
    // Declared after Heard, so it is destroyed first, while the vector its handlers write to still
    // exists.
    Core::ChList m_subscriptions;
};

// Waiting features hear about the rewards when the overview has gone, not when it is clicked away:
// after the click the list still holds just the REWARD entry.
TEST_F(RewardSequenceTest, TheRewardsAreCollectedOnceTheOverviewHasHidden)
{
    ShowTwo();
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::REWARD);
    EXPECT_EQ(Overview->ShownRowCount(), 2U);
    EXPECT_EQ(Overview->ShownDisplayType(), F::RewardDisplayType::SIMPLE);
    Overview->Tweens().Simple().OnInteraction();
    ASSERT_TRUE(Testing::Click(Overview->CloseButton()));
    EXPECT_EQ(Heard, std::vector<std::string>{"REWARD"});
    Hidden();
    // The state changes to IDLE before the collected event goes out, so a listener that reacts by
    // opening something finds the manager idle.
    EXPECT_EQ(Heard, (std::vector<std::string>{"REWARD", "IDLE", "collected"}));
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
}

// The manager and the overview are both subscribed to the key, so both react to the one press. By
// the time the hide animation ends, the sequence must not be ended again: IDLE and collected
// appear once each.
TEST_F(RewardSequenceTest, TheBackKeyEndsTheSequenceOnceThoughBothHearIt)
{
    ShowTwo();
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_FALSE(Overview->RewardsActive());
    Hidden();
    EXPECT_EQ(Heard, (std::vector<std::string>{"REWARD", "IDLE", "collected"}));
    EXPECT_FALSE(Overview->ParentRect().Visible());
}

// The popups that can run beside a reward sequence: the five message kinds of the popup sequence and the three
// one-off popups (which open only from IDLE, so only before the rewards come).
enum class Popup
{
    CharacterUnlock,
    CharacterLevelUp,
    CharacterRankUp,
    PlayerLevelUp,
    VaultOverflowPopup,
    GenericMessage,
    News,
    SelectedItem,
};

// Returns null for the three popups that no message announces, and Open uses that to choose
// between the message sequence and a direct call. The pointers refer to static message infos and
// need no owner.
const State::IMessageManager::Kind* MessageKindOf(Popup popup)
{
    namespace Messages = Protos::Inventory::Messages;
    switch (popup)
    {
    case Popup::CharacterUnlock:
        return &Messages::CharacterUnlock::kMessageInfo;
    case Popup::CharacterLevelUp:
        return &Messages::CharacterLevelUp::kMessageInfo;
    case Popup::CharacterRankUp:
        return &Messages::CharacterRankUp::kMessageInfo;
    case Popup::PlayerLevelUp:
        return &Messages::PlayerLevelUp::kMessageInfo;
    case Popup::VaultOverflowPopup:
        return &Messages::VaultOverflowPopupMessage::kMessageInfo;
    case Popup::GenericMessage:
    case Popup::News:
    case Popup::SelectedItem:
        // The three are listed rather than covered by a default, so a compiler that checks enum
        // switches can point out a new popup that is not handled here.
        break;
    }
    return nullptr;
}

// When the popup came: before the rewards (a hero's unlock as a beacon's reveal ends), or under the overview (a
// feature scanning for popups while the rewards show).
enum class Came
{
    BeforeTheRewards,
    UnderTheRewards,
};

struct PopupUnderTheRewardsCase
{
    // Becomes the last part of the test's name, so it has to be unique among the cases and consist
    // of characters that GoogleTest accepts there: letters, digits and underscores.
    std::string Name;
    Popup Shown;
    Came When;
    int Waiting;                           // messages of the kind waiting when the popup opens; the first shows
    Framework::PopupState AfterTheRewards; // the state once the overview has hidden
};

// Adds the source of messages to the real manager and overview. Being members of the derived
// class, Messages and its swap are set up after the base constructor has already started the
// manager.
class PopupUnderTheRewards : public RewardSequenceTest, public testing::WithParamInterface<PopupUnderTheRewardsCase>
{
protected:
    // Opens the case's popup as its requester would and checks that it runs.
    void Open()
    {
        const auto& param = GetParam();
        if (const auto* kind = MessageKindOf(param.Shown))
        {
            // The messages get the ids "m0", "m1" and so on. All of them must be waiting before
            // the sequence starts, which then shows the first.
            for (int i = 0; i < param.Waiting; ++i)
                Messages.Add(*kind, "m" + std::to_string(i));
            Popups->StartPopupSequence();
        }
        else if (param.Shown == Popup::GenericMessage)
            Popups->ShowGenericMessagePopup("Finish the tutorial first", "");
        else if (param.Shown == Popup::News)
            Popups->ShowNewsPopup(nullptr, {}, false);
        else
            Popups->ShowSelectedItemPopup("Medkit");
        // Checked in both orders of events: from IDLE before the rewards, and while the overview
        // is open, where the popup takes over the state.
        ASSERT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP);
    }
    // The popup's screen closes: a message popup's message was consumed first.
    void Close()
    {
        // The three direct popups have no current message, and for them there is nothing to
        // remove. For the others the message has to go before the recall, or it would still be
        // waiting and could be shown again.
        if (const auto id = Popups->CurrMessageId())
            Messages.Remove(*id);
        Popups->RecallPopups();
    }
    // The whole way out of the overview in the order a player causes it: the reveal ends, the
    // button is clicked, the hide animation ends.
    void CloseTheOverview()
    {
        Overview->Tweens().Simple().OnInteraction();
        ASSERT_TRUE(Testing::Click(Overview->CloseButton()));
        Hidden();
    }

    State::Testing::FakeMessageManager Messages;
    Core::Singleton<State::IMessageManager>::Restore MessagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
};

// Whatever popup runs beside the reward overview, and whichever closes first, the overview's close ends the rewards
// once for those who wait for them, and leaves a popup that still runs running.
TEST_P(PopupUnderTheRewards, TheOverviewsCloseCollectsTheRewardsOnce)
{
    const auto& param = GetParam();
    // The two branches cover both orders of closing: in the first the popup closes while the
    // overview is still open, in the second the overview closes first.
    if (param.When == Came::BeforeTheRewards)
    {
        Open();
        ShowTwo();
        // Starting the rewards takes the state over from the popup that was running.
        EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::REWARD);
        Close(); // under the overview
        CloseTheOverview();
    }
    else
    {
        ShowTwo();
        Open();
        CloseTheOverview();
        EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::POPUP) << "the popup runs on";
        Close();
    }
    // Counted rather than compared as a whole list, because the state notes in between differ from
    // case to case.
    EXPECT_EQ(std::count(Heard.begin(), Heard.end(), "collected"), 1);
    EXPECT_FALSE(Popups->RewardSequenceOpen());
    // With two messages waiting, Close under the overview removed m0 and m1 is still left, so the
    // state after the rewards is POPUP. With one message or none it is IDLE.
    EXPECT_EQ(Popups->GetPopupState(), param.AfterTheRewards);
    // Starts at 1 because one popup has been closed above. With two waiting it runs once and
    // closes the second; with 0 or 1 it does not run.
    for (int i = 1; i < param.Waiting; ++i)
        Close();
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE) << "the popup sequence runs to its end";
    // Repeated after the remaining popups have closed: the count must still be the one from the
    // overview's close.
    EXPECT_EQ(std::count(Heard.begin(), Heard.end(), "collected"), 1) << "the popups collect nothing";
}

// Five message kinds with three cases each and three direct popups with one each make 18 cases.
std::vector<PopupUnderTheRewardsCase> PopupUnderTheRewardsCases()
{
    using S = Framework::PopupState;
    const std::pair<Popup, const char*> kinds[] = {{Popup::CharacterUnlock, "CharacterUnlock"},
                                                   {Popup::CharacterLevelUp, "CharacterLevelUp"},
                                                   {Popup::CharacterRankUp, "CharacterRankUp"},
                                                   {Popup::PlayerLevelUp, "PlayerLevelUp"},
                                                   {Popup::VaultOverflowPopup, "VaultOverflowPopup"}};
    std::vector<PopupUnderTheRewardsCase> cases;
    const auto add = [&](std::string name, Popup popup, Came when, int waiting, S after)
    {
        cases.push_back({std::move(name), popup, when, waiting, after});
    };
    for (const auto& [popup, name] : kinds)
    {
        add(std::string(name) + "ClosesUnderTheRewards", popup, Came::BeforeTheRewards, 1, S::IDLE);
        // The case with a second message: it is the one that expects POPUP after the rewards,
        // since the sequence of messages goes on once the overview has gone.
        add(std::string(name) + "ClosesUnderTheRewardsAndAnotherShows", popup, Came::BeforeTheRewards, 2, S::POPUP);
        add(std::string(name) + "ShowsUnderTheRewards", popup, Came::UnderTheRewards, 1, S::IDLE);
    }
    // The direct popups wait for no message, hence 0, and they appear just in the order in which
    // they come before the rewards.
    add("GenericMessageClosesUnderTheRewards", Popup::GenericMessage, Came::BeforeTheRewards, 0, S::IDLE);
    add("NewsClosesUnderTheRewards", Popup::News, Came::BeforeTheRewards, 0, S::IDLE);
    add("SelectedItemClosesUnderTheRewards", Popup::SelectedItem, Came::BeforeTheRewards, 0, S::IDLE);
    return cases;
}

// The generator uses the case's own name in place of a number, so a failure names the popup and
// the order of events.
INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupUnderTheRewards, testing::ValuesIn(PopupUnderTheRewardsCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Nothing was cached, so the overview finishes the sequence while StartRewardSequence is still
// running. All three notes are there when the call returns, without Hidden: a caller has to be
// ready for the collected event before it starts the sequence.
TEST_F(RewardSequenceTest, NothingToShowEndsTheSequenceAtOnce)
{
    Popups->StartRewardSequence(F::RewardDisplayType::SIMPLE);
    EXPECT_EQ(Heard, (std::vector<std::string>{"REWARD", "IDLE", "collected"}));
    EXPECT_EQ(Popups->GetPopupState(), Framework::PopupState::IDLE);
    EXPECT_FALSE(Overview->RewardsActive());
}

} // namespace
} // namespace Ruvadi::UI::Screens
