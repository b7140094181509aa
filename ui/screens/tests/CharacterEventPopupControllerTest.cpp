// The character event popup: the event record and its names, the four popup kinds from start to close, the
// consume reply and its rewards, the recall after the reward overview, the unlock-end trigger and the load time-out.

#include "ui/screens/CharacterEventPopupController.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/tests/FakeMessageManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Inv = Protos::Inventory;
using PopupType = Framework::IPopupManager::PopupType;
using Event = CharacterEventData::Event;
using Character = CharacterEventData::Character;

// A step of one thirtieth of a second. Ten default frames take about 0.33 s, so tests that use
// only this step stay far below the ten second load time-out.
constexpr float kFrame = 1.0f / 30.0f;

// Answers every lookup from fixed tables, and an id that is not in a table reads as an empty
// string or an empty list, not as an error. The tests lean on these gaps: hero_twin has no
// factions, and hero_kade has a faction but no names.
class Lookups final : public ICharacterEventLookups
{
public:
    [[nodiscard]] std::string PlayerAlias() const override { return "Nightjar"; }
    [[nodiscard]] std::string PlayerCodename() const override { return "NJ-7"; }
    [[nodiscard]] std::string HeroName(std::string_view id) const override { return Find(Names, id); }
    [[nodiscard]] std::string IdentityFull(std::string_view id) const override { return Find(Identities, id); }
    [[nodiscard]] std::vector<std::string> FactionIds(std::string_view id) const override
    {
        const auto found = Factions.find(std::string(id));
        return found != Factions.end() ? found->second : std::vector<std::string>();
    }

    std::map<std::string, std::string> Names{{"hero_vexa", "Vexa"}, {"hero_twin", "Twin"}};
    // The identity of hero_twin repeats its name on purpose, which is the case where the secondary
    // name has to come out empty.
    std::map<std::string, std::string> Identities{{"hero_vexa", "Vexa Thorne"}, {"hero_twin", "Twin"}};
    // The order within a list matters: the icon is taken from the first faction, so hero_vexa must
    // give wardens and not outcasts.
    std::map<std::string, std::vector<std::string>> Factions{{"hero_vexa", {"wardens", "outcasts"}},
                                                             {"hero_kade", {"outcasts"}}};

private:
    static std::string Find(const std::map<std::string, std::string>& table, std::string_view id)
    {
        // The view is copied into a string because a map with the default comparison cannot be
        // searched by a string_view.
        const auto found = table.find(std::string(id));
        return found != table.end() ? found->second : std::string();
    }
};

// Plays the popup manager's side of the sequence: it names the current message, counts recalls,
// and ends a reward sequence by sending the collected event just as the controller would receive
// it in play.
class SequencePopups final : public Framework::Testing::QuietPopupManager
{
public:
    // Empty means that no message is up. Start sets it and a recall does not clear it, so after a
    // close it still holds the old id until the next Start.
    std::optional<std::string> Current;
    int Recalls = 0;
    // Run within a recall, as the popup manager starts the next popup inside it.
    std::function<void()> OnRecall;
    // An overview with nothing to show ends the sequence within its start.
    bool FinishAtOnce = false;
    std::vector<Framework::RewardDisplayType> RewardStarts;
    [[nodiscard]] std::optional<std::string> CurrMessageId() const override { return Current; }
    void RecallPopups() override
    {
        // Counted before the callback runs, so a popup started inside the recall already sees this
        // recall in the count.
        ++Recalls;
        if (OnRecall)
            OnRecall();
    }
    void StartRewardSequence(Framework::RewardDisplayType type) override
    {
        RewardStarts.push_back(type);
        // Set before the possible finish below; the other way round, a sequence that ends within
        // its start would be left in REWARD instead of IDLE.
        State = Framework::PopupState::REWARD;
        if (FinishAtOnce)
            FinishRewardSequence();
    }
    void FinishRewardSequence() override
    {
        // The state goes back to IDLE before the event is sent, so a listener that reads it while
        // handling the event finds the sequence already over.
        State = Framework::PopupState::IDLE;
        Core::StaticCh<Framework::EvtRewardsCollected>::Send({});
    }
};

// Records only the refreshes. Each call keeps its own list, so a test can tell one refresh from
// two and check the feature ids of each.
class RecordingBadges final : public IBadgeDisplayManager
{
public:
    std::vector<std::vector<std::string>> Updates;
    void AddOrUpdateBadgeDisplay(const std::string&, const std::string&, std::shared_ptr<IBadgeableController>) override
    {
    }
    void AddFeatureBadgeDisplay(const std::string&, const std::string&, std::shared_ptr<IBadgeableController>,
                                BadgeContextList) override
    {
    }
    void AddMultiFeatureBadgeDisplay(const std::string&, std::shared_ptr<IBadgeableController>,
                                     const std::vector<std::string>&) override
    {
    }
    void UpdateBadges(const std::vector<std::string>& featureIds) override { Updates.push_back(featureIds); }
    void ReplaceFeatureContextList(const std::string&, BadgeContextList) override {}
    void ClearBadgeAndRemoveBadgeDisplay(const std::string&, const std::string&) override {}
};

// Keeps the last value each animator parameter was set to, as the animator would hold it.
class AnimatorProbe
{
public:
    // The element's data holds one parameter at a time, so a later set hides an earlier one. The
    // probe therefore listens to each update and copies the pair into its own map. Sets made
    // before the probe exists are not seen, and the callback keeps a pointer to the probe, so it
    // must stay where it was built.
    AnimatorProbe(Engine::Runtime& runtime, Framework::AnimatorElement& element) : m_element(element)
    {
        auto& redraw = runtime.CreateObject("probe").AddComponent<Framework::Testing::Redraw>();
        redraw.OnRedraw = [this]
        {
            const auto& data = m_element.GetData();
            // Both parts are needed: an update without a parameter or without a bool value says
            // nothing about a bool and must leave the map as it is.
            if (data._animatorParamHash && data._paramBoolValue)
                m_values[*data._animatorParamHash] = *data._paramBoolValue;
        };
        element.RegisterCallback(Framework::ElementCallback::Of<&Framework::Testing::Redraw::OnElementUpdated>(redraw));
    }
    // The parameter's value; unset reads as nullopt.
    [[nodiscard]] std::optional<bool> operator[](const char* name) const
    {
        // Looked up by hash because the element data carries only the hash of the name. A
        // parameter that was never set stays distinct from one set to false.
        const auto found = m_values.find(Engine::Animator::StringToHash(name));
        return found != m_values.end() ? std::optional<bool>(found->second) : std::nullopt;
    }

private:
    Framework::AnimatorElement& m_element;
    std::map<int, bool> m_values;
};

// Builds the inventory record that carries a client message of the given kind. Arguments a kind
// has no use for are dropped: a player level-up ignores the hero, and an unlock ignores from and
// to.
Inv::RuvadiInventoryItemProto Message(const std::string& id, PopupType type, const std::string& hero, int from, int to)
{
    Inv::RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    switch (type)
    {
    case PopupType::PlayerLevelUp:
        message.MutablePlayerLevelUp().OldLevel = from;
        message.MutablePlayerLevelUp().NewLevel = to;
        break;
    case PopupType::CharacterLevelUp:
        message.MutableCharacterLevelUp().RefPcCharacterId = hero;
        message.MutableCharacterLevelUp().OldLevel = from;
        message.MutableCharacterLevelUp().NewLevel = to;
        break;
    case PopupType::CharacterUnlock:
        message.MutableCharacterUnlock().RefPcCharacterId = hero;
        break;
    case PopupType::CharacterRankUp:
        message.MutableCharacterRankUp().RefPcCharacterId = hero;
        message.MutableCharacterRankUp().OldRank = from;
        message.MutableCharacterRankUp().NewRank = to;
        break;
    default:
        // Any other kind gets a badge message, so that a record exists under the id but holds none
        // of the four bodies the popup shows.
        message.MutableBadge().FeatureBadge = "VAULT";
        break;
    }
    return record;
}

// Status and reward count are independent, so a refused reply can still carry rewards, which the
// controller must then not hand out.
Protos::Rpc::ConsumeMessageResponseProto Reply(Protos::StatusCode status, int rewards)
{
    Protos::Rpc::ConsumeMessageResponseProto reply;
    reply.Status = status;
    for (int i = 0; i < rewards; ++i)
    {
        Protos::Rpc::AwardedItemProto item;
        // Numbered from one: a count of 2 gives reward_1 and reward_2, so index 1 holds reward_2.
        item.ModifiedBy = "reward_" + std::to_string(i + 1);
        reply.Rewards.push_back(item);
    }
    return reply;
}

// Drives the controller by hand through a whole popup: record and start event, set-up frame, load
// answers, ready frame, close button, hidden notification, and a last frame for the recall. No
// animator or asset loading runs here, so the tests send the notifications and load answers
// themselves. The member order is part of the set-up, since the fakes have to be in place before
// the controller is built and outlive it.
class CharacterEventPopupTest : public testing::Test
{
protected:
    // Runs after all members are built; Names is declared before Controller, so the lookups
    // outlive their user.
    CharacterEventPopupTest() { Controller.UseLookups(Names); }

    // The popup manager picks the message and sends the start, as the sequence does.
    void Start(const std::string& id, PopupType type, const std::string& hero = {}, int from = 0, int to = 0)
    {
        // The record goes into the state before the event is sent, since the controller reacts to
        // the start by looking the message up. A failed ASSERT in a helper leaves only the helper,
        // not the test that called it.
        ASSERT_TRUE(Managers.Apply({State::Testing::Entry(Message(id, type, hero, from, to))}));
        // Must precede the event too: the event carries only the kind, and the id of the message
        // is read from the popup manager.
        Popups.Current = id;
        Core::StaticCh<Framework::EvtStartPopup>::Send(
            Framework::EvtStartPopup{.PopupType = type, .EnablePanel = false});
    }
    void Frames(int count, float seconds = kFrame)
    {
        // The time that passes is count times seconds, so Frames(98, 0.1f) advances 9.8 s while
        // Frames(3) advances 0.1 s.
        for (int i = 0; i < count; ++i)
            Stage.Loop.Frame(seconds);
    }
    // What the model and image controls do once their loads are done.
    void CompleteLoads()
    {
        // Both models are answered whichever one is in use, so the same helper serves player and
        // hero popups.
        Controller.CharacterModel().OnInteraction();
        Controller.AvatarModel().OnInteraction();
        // Missing when no icon was asked for, as with a hero without factions; that is why it is
        // tested before the call.
        const auto done = Controller.FactionIcon().Data()._loadCompleteAction;
        // Answering with the path that was asked for means success; a failure is answered with the
        // missing sprite id instead.
        if (done)
            done(Controller.FactionIcon().Data()._imagePath);
    }
    // Start to visible: the set-up frame, the loads, the ready test and the frame after it.
    void ShowLoaded(const std::string& id, PopupType type, const std::string& hero = {}, int from = 0, int to = 0)
    {
        Start(id, type, hero, from, to);
        // The set-up frame is where the loads are requested, so answering them before it would
        // leave the icon without a callback to call.
        Frames(1);
        CompleteLoads();
        // The first of these frames finds the loads done, the second makes the screen visible;
        // with one frame the check below would fail.
        Frames(2);
        ASSERT_TRUE(Controller.ScreenVisible());
    }
    // The close button, then the end of the hide animation.
    void CloseAndHide()
    {
        // The click ends the visible state at once, but the popup itself ends only after the hide
        // animation reports back. Without rewards, the recall then needs one more frame from the
        // caller.
        ASSERT_TRUE(Testing::Click(Controller.Close()));
        EXPECT_FALSE(Controller.ScreenVisible());
        Notify(CharacterEventPopupController::kPopupHidden);
    }
    void Notify(const char* id)
    {
        // Calls the handler that the controller registered on its screen animator, which is the
        // way an animation event would reach it.
        const auto& actions = *Controller.ScreenAnimator().GetData().notificationDictionary;
        const auto found = actions.find(id);
        // Stops here for an unregistered id, because the call below would otherwise go through the
        // end iterator.
        ASSERT_NE(found, actions.end()) << id;
        found->second(Framework::AnimatorUIControlNotification(id, {}, {}));
    }
    // The end-of-unlock triggers fired (the UI interaction triggers of the loads left out).
    [[nodiscard]] std::vector<std::string> UnlockEnds() const
    {
        std::vector<std::string> heroes;
        // Other trigger kinds land in the same list, so the case is tested before the unlock body
        // is read.
        for (const auto& trigger : Stage.Triggers.Activated)
            if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::OnCharacterUnlockEnd)
                heroes.push_back(trigger.OnCharacterUnlockEnd().RefCiCharacter);
        return heroes;
    }
    [[nodiscard]] std::string TextOf(const Framework::TextElement& text) const { return text.Data()._text; }

    // Declared first, so it is there before the other members are built and goes last, after the
    // controller.
    Core::Testing::LogCapture Log;
    Testing::ScreenStage Stage;
    State::Testing::ManagerStage Managers;
    SequencePopups Popups;
    // Each swap follows the object it installs. Members are destroyed in reverse order, so the
    // former singleton is back before the fake is gone.
    Core::Singleton<Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(Popups);
    RecordingBadges Badges;
    Core::Singleton<IBadgeDisplayManager>::Restore BadgesSwap = Core::Singleton<IBadgeDisplayManager>::Temp(Badges);
    State::Testing::FakeMessageManager Messages;
    Core::Singleton<State::IMessageManager>::Restore MessagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    std::shared_ptr<Engine::ManualClock> EngineClock = std::make_shared<Engine::ManualClock>();
    // Here it hosts the probe objects. Only the test of the runtime preferences installs it as the
    // singleton; the others run with the default time-out.
    Engine::Runtime Runtime{EngineClock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Lookups Names;
    std::vector<Framework::EvtCacheSimpleReward> Cached;
    std::vector<CharacterEventData> Announced;
    // Both subscriptions are gathered in one list that lives as long as the fixture. It comes
    // after the two vectors it fills, so no event can reach a vector that is already destroyed.
    Core::ChList Listening = [this]
    {
        Core::ChList list = Core::StaticCh<Framework::EvtCacheSimpleReward>::Subscribe(
            [this](const Framework::EvtCacheSimpleReward& evt) { Cached.push_back(evt); });
        list.Move(Core::StaticCh<CharacterEventData>::Subscribe([this](const CharacterEventData& evt)
                                                                { Announced.push_back(evt); }));
        return list;
    }();
    // Built after the swaps, the lookups and the listeners, and destroyed before them.
    CharacterEventPopupController Controller;
    // The probes hold references to the controller's animators and so must follow it. They are in
    // place before any test starts a popup, which lets them catch its first parameter sets.
    AnimatorProbe Screen{Runtime, Controller.ScreenAnimator()};
    AnimatorProbe Badge{Runtime, Controller.CharacterBadgeAnimator()};
    AnimatorProbe LevelChange{Runtime, Controller.LevelChangeAnimator()};
    AnimatorProbe Lock{Runtime, Controller.LockWidgetAnimator()};
};

// Checks the event record on its own, without a controller: which fields each factory fills and
// which headline follows from the character and event type together.
TEST(CharacterEventDataTest, FactoriesSetTheirFieldsNamesAndHeadline)
{
    const Lookups names;
    const auto player = CharacterEventData::PlayerLevelUpEvent(4, 5, names);
    EXPECT_EQ(player.CharacterType, Character::Player);
    EXPECT_EQ(player.EventType, Event::Level);
    EXPECT_EQ(player.CharId, "");
    EXPECT_EQ(player.PrimaryName, "Nightjar");
    EXPECT_EQ(player.SecondaryName, "NJ-7");
    EXPECT_EQ(player.From, 4);
    EXPECT_EQ(player.To, 5);
    EXPECT_EQ(player.GetNewsFlashLabelText(), "Level Up!");
    // The player has no hero id and so no faction, and the icon id is absent rather than empty.
    EXPECT_EQ(player.GetAllyFactionIconId(names), std::nullopt);

    struct Case
    {
        CharacterEventData Data;
        Event Type;
        const char* Headline;
    };
    // The order is used again after the loop, where index 0 is the unlock and index 2 the affinity
    // rise.
    const std::vector<Case> cases{
        {CharacterEventData::AllyUnlockEvent("hero_vexa", names), Event::Unlock, "Ally Unlocked!"},
        {CharacterEventData::AllyLevelUpEvent("hero_vexa", 4, 5, names), Event::Level, "Ally Level Up!"},
        {CharacterEventData::AllyAffinityUpEvent("hero_vexa", 2, 3, names), Event::Affinity, "Ally Affinity Up!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Headline);
        EXPECT_EQ(c.Data.CharacterType, Character::Ally);
        EXPECT_EQ(c.Data.EventType, c.Type);
        EXPECT_EQ(c.Data.CharId, "hero_vexa");
        EXPECT_EQ(c.Data.PrimaryName, "Vexa");
        EXPECT_EQ(c.Data.SecondaryName, "Vexa Thorne");
        EXPECT_EQ(c.Data.GetNewsFlashLabelText(), c.Headline);
    }
    // An unlock has no step from one level to another, so the starting level keeps its zero.
    EXPECT_EQ(cases[0].Data.From, 0);
    EXPECT_EQ(cases[2].Data.From, 2);
    EXPECT_EQ(cases[2].Data.To, 3);
}

TEST(CharacterEventDataTest, SecondaryNameEmptyWhenItRepeatsThePrimaryOne)
{
    const Lookups names;
    const auto twin = CharacterEventData::AllyLevelUpEvent("hero_twin", 1, 2, names);
    EXPECT_EQ(twin.PrimaryName, "Twin");
    EXPECT_EQ(twin.SecondaryName, "");
}

TEST(CharacterEventDataTest, FactionIconOfTheFirstFactionOnly)
{
    const Lookups names;
    const auto vexa = CharacterEventData::AllyUnlockEvent("hero_vexa", names);
    const auto icon = vexa.GetAllyFactionIconId(names);
    ASSERT_TRUE(icon.has_value());
    // Only the faction within the id is checked, so the text around it may change without breaking
    // this test.
    EXPECT_NE(icon->find("wardens"), std::string::npos);
    EXPECT_EQ(icon->find("outcasts"), std::string::npos);
    // No entry in the faction table gives an empty list, and that has to end in no icon instead of
    // a read of its first element.
    EXPECT_EQ(CharacterEventData::AllyUnlockEvent("hero_twin", names).GetAllyFactionIconId(names), std::nullopt);
}

// Follows an unlock from start to recall. It is the kind that shows the lock widget in place of
// the level change and that fires a trigger when it ends.
TEST_F(CharacterEventPopupTest, HeroUnlockShowsTheLockWidgetAndEndsWithItsTrigger)
{
    ShowLoaded("msg_unlock", PopupType::CharacterUnlock, "hero_vexa");
    EXPECT_EQ(Controller.ShownPopupKind(), "CharacterUnlock");
    EXPECT_TRUE(Controller.LockWidgetRect().Visible());
    EXPECT_FALSE(Controller.LevelChangeRect().Visible());
    EXPECT_EQ(Screen["Unlock"], true);
    EXPECT_EQ(Screen["LevelUp"], false);
    EXPECT_EQ(Screen["Visible"], true);
    // The lock starts closed while the popup appears; only the later notification opens it.
    EXPECT_EQ(Lock["Locked"], true);
    EXPECT_EQ(Controller.AudioController().GetData()._audioActionKey, "CharacterUnlock");
    ASSERT_EQ(Badges.Updates.size(), 1u);
    EXPECT_EQ(Badges.Updates[0], std::vector<std::string>{"LEVEL_REWARD_CRAFT"});
    EXPECT_EQ(TextOf(Controller.NewsFlashLabel()), "Ally Unlocked!");
    EXPECT_TRUE(Controller.FactionIcon().Visible());
    EXPECT_FALSE(Controller.PlayerIcon().Visible());
    EXPECT_EQ(Controller.CharacterModel().Data()._charId, "hero_vexa");

    Notify(CharacterEventPopupController::kShowLockWidget);
    // Unlocking changes only the lock state, so the widget stays visible while it opens.
    Notify(CharacterEventPopupController::kLockWidgetUnlock);
    EXPECT_EQ(Lock["Visible"], true);
    EXPECT_EQ(Lock["Locked"], false);

    // Answered before the close and without rewards, so no reward sequence stands between the
    // hidden notification and the recall.
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 0));
    CloseAndHide();
    EXPECT_TRUE(UnlockEnds().empty()); // the frame after the close
    EXPECT_EQ(Popups.Recalls, 0);
    Frames(1);
    EXPECT_EQ(Popups.Recalls, 1);
    EXPECT_EQ(UnlockEnds(), std::vector<std::string>{"hero_vexa"});
    // The end of a popup clears the event and hides the root, which leaves the controller ready
    // for the next start.
    EXPECT_FALSE(Controller.CurrentEvent().has_value());
    EXPECT_FALSE(Controller.Root().Visible());
    EXPECT_EQ(Controller.ShownPopupKind(), "");
}

TEST_F(CharacterEventPopupTest, PlayerLevelUpShowsTheAvatarNamesAndLevelsWithoutBadgeRefresh)
{
    ShowLoaded("msg_level_2", PopupType::PlayerLevelUp, {}, 4, 5);
    EXPECT_EQ(Controller.ShownPopupKind(), "PlayerLevelUp");
    // The hero kinds refresh badges when they are shown; a player level-up must not.
    EXPECT_TRUE(Badges.Updates.empty());
    EXPECT_TRUE(Controller.PlayerIcon().Visible());
    EXPECT_FALSE(Controller.FactionIcon().Visible());
    EXPECT_TRUE(Controller.AvatarModel().Data()._isAvatar);
    EXPECT_EQ(TextOf(Controller.NewsFlashLabel()), "Level Up!");
    EXPECT_EQ(TextOf(Controller.PrimaryName()), "Nightjar");
    EXPECT_EQ(TextOf(Controller.SecondaryName()), "NJ-7");
    EXPECT_EQ(TextOf(Controller.EventTypeLabel()), "Level");
    EXPECT_EQ(TextOf(Controller.LevelFrom()), "4");
    EXPECT_EQ(TextOf(Controller.LevelTo()), "5");
    EXPECT_TRUE(Controller.LevelChangeRect().Visible());
    EXPECT_FALSE(Controller.LockWidgetRect().Visible());
    EXPECT_EQ(Screen["LevelUp"], true);
    EXPECT_EQ(Screen["Unlock"], false);
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_EQ(Announced[0].CharacterType, Character::Player);
    // The message is consumed when the popup starts, not when it closes, so the request is already
    // out while the popup is up.
    ASSERT_EQ(Messages.Consumed, std::vector<std::string>{"msg_level_2"});
    // The request is still pending because nothing has answered it, and its type shows which body
    // of the message was consumed.
    EXPECT_EQ(Messages.Pending.front().Type, &Inv::Messages::PlayerLevelUp::kMessageInfo);

    Notify(CharacterEventPopupController::kShowCharacterBadge);
    EXPECT_EQ(Badge["Visible"], true);
    // True because the codename NJ-7 is not empty; a hero without a secondary name gets false from
    // the same notification.
    EXPECT_EQ(Badge["SecondaryName"], true);
    Notify(CharacterEventPopupController::kShowLevelChangeWidget);
    Notify(CharacterEventPopupController::kLevelChangeWidgetLevelUp);
    EXPECT_EQ(LevelChange["Visible"], true);
    EXPECT_EQ(LevelChange["LevelUp"], true);
}

// A rank-up shares the level-change widget but has its own label, headline, sound and badge
// feature: 2 to 3 reads as Affinity, and the refresh goes to the rank feature instead of the level
// one.
TEST_F(CharacterEventPopupTest, RankUpShowsTheAffinityAndRefreshesTheRankBadges)
{
    ShowLoaded("msg_rank", PopupType::CharacterRankUp, "hero_vexa", 2, 3);
    EXPECT_EQ(Controller.ShownPopupKind(), "CharacterRankUp");
    EXPECT_EQ(TextOf(Controller.EventTypeLabel()), "Affinity");
    EXPECT_EQ(TextOf(Controller.NewsFlashLabel()), "Ally Affinity Up!");
    EXPECT_EQ(TextOf(Controller.LevelFrom()), "2");
    EXPECT_EQ(TextOf(Controller.LevelTo()), "3");
    ASSERT_EQ(Badges.Updates.size(), 1u);
    EXPECT_EQ(Badges.Updates[0], std::vector<std::string>{"RANK_REWARD_CRAFT"});
    EXPECT_EQ(Controller.AudioController().GetData()._audioActionKey, "CharacterRankUp");
}

TEST_F(CharacterEventPopupTest, HeroWhoseIdentityRepeatsItsNameHasNoSecondaryName)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_twin", 1, 2);
    EXPECT_EQ(TextOf(Controller.SecondaryName()), "");
    Notify(CharacterEventPopupController::kShowCharacterBadge);
    // The badge itself still appears; only its second line is left out.
    EXPECT_EQ(Badge["Visible"], true);
    EXPECT_EQ(Badge["SecondaryName"], false);
    Notify(CharacterEventPopupController::kHideCharacterBadge);
    EXPECT_EQ(Badge["Visible"], false);
}

TEST_F(CharacterEventPopupTest, HeroWithoutFactionsIsReadyOnceItsModelHasLoaded)
{
    Start("msg_hero_level", PopupType::CharacterLevelUp, "hero_twin", 1, 2);
    Frames(1);
    // With no icon to wait for, the icon counts as loaded from the set-up frame on; otherwise this
    // popup could only appear through the time-out.
    EXPECT_TRUE(Controller.FactionIconLoaded());
    EXPECT_FALSE(Controller.CharacterLoaded());
    EXPECT_EQ(Controller.FactionIcon().Data()._imagePath, "") << "no icon load is asked for";
    // Five frames are more than a ready popup needs, so the screen is still hidden only because of
    // the model.
    Frames(5);
    EXPECT_FALSE(Controller.ScreenVisible());
    Controller.CharacterModel().OnInteraction();
    // This frame finds the model loaded but does not show the screen yet; the next one does.
    Frames(1);
    EXPECT_FALSE(Controller.ScreenVisible()) << "one more frame after ready";
    Frames(1);
    EXPECT_TRUE(Controller.ScreenVisible());
    EXPECT_FALSE(Controller.FactionIcon().Visible()) << "no faction, no blank icon box";
}

TEST_F(CharacterEventPopupTest, HeroWithAFactionWaitsForItsIcon)
{
    Start("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Frames(1);
    EXPECT_NE(Controller.FactionIcon().Data()._imagePath.find("wardens"), std::string::npos);
    Controller.CharacterModel().OnInteraction();
    // Three frames would be enough if the model alone decided, so a hidden screen proves that the
    // icon is awaited as well.
    Frames(3);
    EXPECT_FALSE(Controller.ScreenVisible());
    CompleteLoads();
    Frames(2);
    EXPECT_TRUE(Controller.ScreenVisible());
}

// A failed icon load must count as finished, or the popup would wait for the whole time-out, but
// it must not count as a picture to show.
TEST_F(CharacterEventPopupTest, AnIconMissingFromTheContentIsAFailedLoadAndThePopupShowsAtOnceWithoutIt)
{
    Start("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Frames(1);
    Controller.CharacterModel().OnInteraction();
    const auto done = Controller.FactionIcon().Data()._loadCompleteAction;
    ASSERT_TRUE(done);
    done(Boot::Content::AssetLoadingExtensions::missingSpriteId); // what the image control answers for a failure
    Frames(2);
    EXPECT_TRUE(Controller.ScreenVisible()) << "no time-out to wait for";
    EXPECT_FALSE(Controller.FactionIcon().Visible()) << "no missing-picture mark in its place";
    EXPECT_EQ(Log.Containing("could not be loaded; the popup shows without it").size(), 1u);
    // The log tells the two causes apart: a failed load is reported as such and must not also
    // appear as a time-out.
    EXPECT_TRUE(Log.Containing("not loaded after").empty());
}

TEST_F(CharacterEventPopupTest, EventWhileVisibleIsIgnored)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    // The second message has its record and is the current one, so nothing but the visible popup
    // keeps it from starting.
    Start("msg_rank", PopupType::CharacterRankUp, "hero_twin", 2, 3);
    Frames(3);
    EXPECT_EQ(Controller.ShownPopupKind(), "CharacterLevelUp");
    EXPECT_EQ(Controller.CurrentEvent()->CharId, "hero_vexa");
    // An ignored start must leave no trace: the second message is neither consumed nor announced.
    EXPECT_EQ(Messages.Consumed, std::vector<std::string>{"msg_hero_level"});
    EXPECT_EQ(Announced.size(), 1u);
}

// Three starts that must all do nothing: no current message, an id without a record, and a record
// of a kind this popup does not show.
TEST_F(CharacterEventPopupTest, NoMessageNoRecordOrAnotherKindLeavesItIdle)
{
    Popups.Current.reset();
    Core::StaticCh<Framework::EvtStartPopup>::Send(
        Framework::EvtStartPopup{.PopupType = PopupType::CharacterLevelUp, .EnablePanel = false});
    Popups.Current = "msg_missing";
    Core::StaticCh<Framework::EvtStartPopup>::Send(
        Framework::EvtStartPopup{.PopupType = PopupType::CharacterLevelUp, .EnablePanel = false});
    Start("msg_overflow_popup", PopupType::VaultOverflowPopup);
    Frames(3);
    EXPECT_FALSE(Controller.CurrentEvent().has_value());
    EXPECT_FALSE(Controller.Root().Visible());
    EXPECT_TRUE(Messages.Consumed.empty());
    // The controller does not recall for a start it did not take, since that would move on a
    // sequence it has no part in.
    EXPECT_EQ(Popups.Recalls, 0);
    EXPECT_TRUE(Announced.empty());
}

TEST_F(CharacterEventPopupTest, ConsumeWithoutRewardsClosesWithoutARewardSequence)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 0));
    CloseAndHide();
    Frames(1);
    EXPECT_TRUE(Cached.empty());
    EXPECT_TRUE(Popups.RewardStarts.empty());
    EXPECT_EQ(Popups.Recalls, 1);
    EXPECT_TRUE(UnlockEnds().empty()) << "only an unlock ends with the trigger";
}

// With rewards the recall waits for the overview: the hidden notification hands the rewards over
// and starts the simple sequence, and only the collected event lets the next popup come.
TEST_F(CharacterEventPopupTest, ConsumeWithRewardsStartsTheSimpleSequenceAndRecallsOnlyWhenCollected)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 2));
    // The reply came while the popup was still up, so its rewards are kept until the hide
    // animation has ended.
    ASSERT_NE(Controller.StoredRewards(), nullptr);
    CloseAndHide();
    ASSERT_EQ(Cached.size(), 1u);
    EXPECT_EQ(Cached[0].Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_TRUE(Cached[0].ShowBg);
    // Both items travel in a single entry: the outer list has one element and its inner list has
    // two.
    ASSERT_EQ(Cached[0].Rewards.size(), 1u);
    ASSERT_EQ(Cached[0].Rewards[0].Reward.size(), 2u);
    EXPECT_EQ(Cached[0].Rewards[0].Reward[1].ModifiedBy, "reward_2");
    EXPECT_EQ(Popups.RewardStarts, std::vector<Framework::RewardDisplayType>{Framework::RewardDisplayType::SIMPLE});
    // Handed over and forgotten, so the next popup cannot show them again.
    EXPECT_EQ(Controller.StoredRewards(), nullptr);

    Frames(5);
    EXPECT_EQ(Popups.Recalls, 0) << "the overview is still up";
    Popups.FinishRewardSequence();
    // The recall happens within the collected event itself; no further frame is needed on this
    // path.
    EXPECT_EQ(Popups.Recalls, 1);
    // The wait for the event ends with the first one, so a sequence started by someone else does
    // not cause a second recall.
    Core::StaticCh<Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(Popups.Recalls, 1) << "a later reward sequence is not ours";
}

// Here the collected event arrives while the controller is still inside its call to start the
// sequence. The recall must be neither lost nor made twice, and it is put off to a frame.
TEST_F(CharacterEventPopupTest, RewardSequenceEndedWithinItsStartRecallsOnceAfterAFrame)
{
    Popups.FinishAtOnce = true;
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 2));
    CloseAndHide();
    EXPECT_EQ(Popups.RewardStarts.size(), 1u);
    EXPECT_EQ(Popups.Recalls, 0);
    // Three frames where one would do, to show that the recall is not repeated.
    Frames(3);
    EXPECT_EQ(Popups.Recalls, 1);
}

TEST_F(CharacterEventPopupTest, RefusedOrFailedConsumeOnlyLogsAndThePopupClosesWithoutRewards)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    // The reply carries two rewards in spite of its refusal, so the status has to be tested before
    // the rewards are kept.
    Messages.AnswerNext(Reply(Protos::StatusCode::FAILED_NO_ERR, 2));
    EXPECT_EQ(Controller.StoredRewards(), nullptr);
    EXPECT_EQ(Log.Containing("Consume Message Failed msg_hero_level").size(), 1u);
    CloseAndHide();
    Frames(1);
    EXPECT_TRUE(Cached.empty());
    EXPECT_EQ(Popups.Recalls, 1);

    // The same controller runs a second popup, so the recall count goes on from one to two.
    ShowLoaded("msg_rank", PopupType::CharacterRankUp, "hero_vexa", 2, 3);
    // The request fails outright here, with no reply to read a status from; the reason has to
    // reach the log.
    Messages.FailNext("timeout");
    EXPECT_EQ(Log.Containing("Cannot Consume Message msg_rank").size(), 1u);
    EXPECT_EQ(Log.Containing("timeout").size(), 1u);
    CloseAndHide();
    Frames(1);
    EXPECT_TRUE(Cached.empty());
    EXPECT_EQ(Popups.Recalls, 2);
}

TEST_F(CharacterEventPopupTest, LateConsumeReplyBelongsToItsOwnPopupOnly)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    // Closes with the request still open: the recall does not wait for the reply.
    CloseAndHide();
    Frames(1);
    ShowLoaded("msg_rank", PopupType::CharacterRankUp, "hero_vexa", 2, 3);
    // Requests are answered oldest first. Were this reply taken for the running popup, two rewards
    // would be stored under the rank-up.
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 2)); // the first popup's reply
    EXPECT_EQ(Controller.StoredRewards(), nullptr);
    Messages.AnswerNext(Reply(Protos::StatusCode::SUCCESS, 0));
    CloseAndHide();
    Frames(1);
    EXPECT_TRUE(Cached.empty());
    EXPECT_TRUE(Popups.RewardStarts.empty());
    EXPECT_EQ(Popups.Recalls, 2);
}

// The popup manager may start the next popup inside the recall, while the controller is still
// ending the old one. The end must not wipe what the new start has just set.
TEST_F(CharacterEventPopupTest, NextPopupStartedWithinTheRecallIsShown)
{
    ShowLoaded("msg_unlock", PopupType::CharacterUnlock, "hero_vexa");
    Popups.OnRecall = [this]
    {
        Popups.OnRecall = nullptr;
        Start("msg_rank", PopupType::CharacterRankUp, "hero_twin", 2, 3);
    };
    CloseAndHide();
    Frames(1);
    // Must name the hero of the closed popup although the current event already belongs to
    // hero_twin.
    EXPECT_EQ(UnlockEnds(), std::vector<std::string>{"hero_vexa"});
    ASSERT_TRUE(Controller.CurrentEvent().has_value());
    EXPECT_EQ(Controller.CurrentEvent()->CharId, "hero_twin");
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Messages.Consumed, (std::vector<std::string>{"msg_unlock", "msg_rank"}));
    // The next popup needs its own set-up frame, because the recall ran within the frame before.
    Frames(1);
    CompleteLoads();
    Frames(2);
    EXPECT_EQ(Controller.ShownPopupKind(), "CharacterRankUp");
}

// An empty hero id leaves nothing to load, so the model counts as loaded at once and the popup
// appears without any load being answered.
TEST_F(CharacterEventPopupTest, HeroMessageWithoutItsHeroShowsWithoutAModel)
{
    Start("msg_unlock", PopupType::CharacterUnlock);
    Frames(1);
    EXPECT_TRUE(Controller.CharacterLoaded());
    EXPECT_EQ(Controller.CharacterModel().Data()._charId, "");
    Frames(2);
    EXPECT_TRUE(Controller.ScreenVisible());
}

TEST_F(CharacterEventPopupTest, BackKeyHidesOnlyWhileVisible)
{
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // Never set, rather than set to false: the key must not even touch the animator while no popup
    // is visible.
    EXPECT_EQ(Screen["Visible"], std::nullopt);
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_FALSE(Controller.ScreenVisible());
    EXPECT_EQ(Screen["Visible"], false);
    // The kind is already empty although the hidden notification has not come yet.
    EXPECT_EQ(Controller.ShownPopupKind(), "");
}

TEST_F(CharacterEventPopupTest, ModelOrIconThatNeverLoadsTimesOutAndThePopupShows)
{
    Start("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Frames(1);
    // With the set-up frame about 9.83 s have passed, just short of the ten second default; three
    // more steps bring it to about 10.13 s.
    Frames(98, 0.1f); // 9.8 s of frames
    EXPECT_FALSE(Controller.ScreenVisible());
    Frames(3, 0.1f);
    EXPECT_TRUE(Controller.ScreenVisible());
    // One line in the log, although both the model and the icon were outstanding.
    EXPECT_EQ(Log.Containing("not loaded after").size(), 1u);
    // A load that answers after the close no longer counts for the next popup.
    const auto staleIcon = Controller.FactionIcon().Data()._loadCompleteAction;
    ASSERT_TRUE(staleIcon);
    CloseAndHide();
    Frames(1);
    // This hero has a faction, so its icon starts as not loaded; with hero_twin the flag would be
    // true at once and the old answer could not be told apart.
    Start("msg_rank", PopupType::CharacterRankUp, "hero_kade", 2, 3);
    Frames(1);
    staleIcon("old");
    EXPECT_FALSE(Controller.FactionIconLoaded());
    CompleteLoads();
    EXPECT_TRUE(Controller.FactionIconLoaded());
}

TEST_F(CharacterEventPopupTest, TimeOutIsReadFromThePreferencesWithItsDefault)
{
    Engine::PlayerPrefs prefs;
    EXPECT_FLOAT_EQ(CharacterEventPopupController::ReadLoadTimeout(nullptr), 10.0f);
    EXPECT_FLOAT_EQ(CharacterEventPopupController::ReadLoadTimeout(&prefs), 10.0f);
    prefs.SetFloat(CharacterEventPopupController::kLoadTimeoutKey, 2.5f);
    EXPECT_FLOAT_EQ(CharacterEventPopupController::ReadLoadTimeout(&prefs), 2.5f);
    // A negative, infinite or undefined time could never work as a limit, so each falls back to
    // ten seconds.
    for (const float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        prefs.SetFloat(CharacterEventPopupController::kLoadTimeoutKey, bad);
        EXPECT_FLOAT_EQ(CharacterEventPopupController::ReadLoadTimeout(&prefs), 10.0f) << bad;
    }
    // The key may also hold text instead of a number, which again gives the default.
    prefs.SetString(CharacterEventPopupController::kLoadTimeoutKey, "soon");
    EXPECT_FLOAT_EQ(CharacterEventPopupController::ReadLoadTimeout(&prefs), 10.0f);
}

TEST_F(CharacterEventPopupTest, ShortTimeOutFromTheRuntimePreferences)
{
    Runtime.Prefs().SetFloat(CharacterEventPopupController::kLoadTimeoutKey, 0.5f);
    // Has to be in place before the start, and lasts to the end of the test.
    const auto swap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Start("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Frames(1);
    // 0.4 s of steps stays below the limit of 0.5 s even with the set-up frame, and the two
    // further steps pass it.
    Frames(4, 0.1f);
    EXPECT_FALSE(Controller.ScreenVisible());
    Frames(2, 0.1f);
    EXPECT_TRUE(Controller.ScreenVisible());
}

// Resets a popup in the middle of its run. The widgets were never brought up by a notification
// here, and an untouched parameter would read as unset, so each false stands for a value that was
// really written.
TEST_F(CharacterEventPopupTest, ResetHidesTheWidgetsAndForgetsTheLoads)
{
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    Controller.Reset();
    EXPECT_FALSE(Controller.ScreenVisible());
    EXPECT_FALSE(Controller.CharacterLoaded());
    EXPECT_FALSE(Controller.FactionIconLoaded());
    EXPECT_EQ(Badge["Visible"], false);
    EXPECT_EQ(LevelChange["Visible"], false);
    EXPECT_EQ(LevelChange["LevelUp"], false);
    EXPECT_EQ(Screen["Visible"], false);
}

TEST_F(CharacterEventPopupTest, SetRewardsKeepsThemForThePopupShownNow)
{
    Controller.SetRewards(Reply(Protos::StatusCode::SUCCESS, 1).Rewards);
    // Rewards given while no popup runs are dropped, not kept for the next one.
    EXPECT_EQ(Controller.StoredRewards(), nullptr) << "no popup runs";
    ShowLoaded("msg_hero_level", PopupType::CharacterLevelUp, "hero_vexa", 4, 5);
    // No consume reply is answered in this test, so the three stored rewards can only come from
    // this call.
    Controller.SetRewards(Reply(Protos::StatusCode::SUCCESS, 3).Rewards);
    ASSERT_NE(Controller.StoredRewards(), nullptr);
    EXPECT_EQ(Controller.StoredRewards()->size(), 3u);
}

} // namespace
} // namespace Ruvadi::UI::Screens
