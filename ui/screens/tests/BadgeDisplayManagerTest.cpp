// The badge displays: normal, feature and multi-feature badges lit from the message manager's badges on
// registration and on refresh, and a clear that consumes the badges and lets the display go once the server
// answers. With them, the plain rect display.

#include "ui/screens/BadgeDisplayManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "state/tests/FakeMessageManager.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/api/BadgeEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Remembers every status it is given.
class RecordingBadge final : public IBadgeableController
{
public:
    void SetBadgeStatus(bool status) override { Statuses.push_back(status); }
    // False also for a badge that was never told anything. Tests that must tell "told false" from
    // "not told" compare Statuses instead.
    [[nodiscard]] bool Lit() const { return !Statuses.empty() && Statuses.back(); }
    std::vector<bool> Statuses;
};

// The members' order matters: the systems exist before they are swapped in, and the manager comes
// last because it holds a pointer to Messages. Destruction runs the other way, so the manager goes
// first.
class BadgeDisplayManagerTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingBadge> Badge() { return std::make_shared<RecordingBadge>(); }

    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::FakeMessageManager Messages;
    // Held by pointer so that a test can let the manager go while Messages lives on.
    std::shared_ptr<BadgeDisplayManager> Manager = std::make_shared<BadgeDisplayManager>(&Messages);
};

TEST_F(BadgeDisplayManagerTest, NormalBadgeLightsForItsOwnContextOnly)
{
    Messages.AddBadge("m1", "CHARACTER", "hero_7");
    auto seven = Badge();
    auto eight = Badge();
    Manager->AddOrUpdateBadgeDisplay("CHARACTER", "hero_7", seven);
    Manager->AddOrUpdateBadgeDisplay("CHARACTER", "hero_8", eight);
    // Registration alone reports the state, exactly once and without a call to UpdateBadges.
    EXPECT_EQ(seven->Statuses, std::vector<bool>{true});
    EXPECT_EQ(eight->Statuses, std::vector<bool>{false});

    // The feature text only has to contain the feature id; the new badge lights hero_8 at the next refresh.
    Messages.AddBadge("m2", "CHARACTER_TRAINING", "hero_8");
    // Both changes are made before the one refresh, which has to darken one display and light the
    // other. It names "CHARACTER", the feature the displays were registered with, not the longer
    // text of the new badge.
    Messages.Remove("m1");
    Manager->UpdateBadges({"CHARACTER"});
    EXPECT_FALSE(seven->Lit());
    EXPECT_TRUE(eight->Lit());
}

TEST_F(BadgeDisplayManagerTest, RegisteringANormalBadgeAgainReplacesItsDisplay)
{
    Messages.AddBadge("m1", "VAULT", "slot");
    auto first = Badge();
    auto second = Badge();
    Manager->AddOrUpdateBadgeDisplay("VAULT", "slot", first);
    Manager->AddOrUpdateBadgeDisplay("VAULT", "slot", second);
    // Taking the badge away makes the refresh visible: whichever display is still registered gets
    // a false.
    Messages.Remove("m1");
    Manager->UpdateBadges({"VAULT"});
    // No second entry here means that the replaced display was not told about the refresh.
    EXPECT_EQ(first->Statuses, std::vector<bool>{true});
    EXPECT_EQ(second->Statuses, (std::vector<bool>{true, false}));
}

TEST_F(BadgeDisplayManagerTest, FeatureBadgeContexts)
{
    struct Case
    {
        const char* Name;
        BadgeContextList Context;
        bool Lit;
    };
    // A null context and an empty list are opposites: the first accepts any context, the second
    // accepts none.
    const std::vector<Case> cases = {
        {.Name = "null context: any badge of the feature", .Context = std::nullopt, .Lit = true},
        {.Name = "empty list: never", .Context = std::vector<std::string>{}, .Lit = false},
        {.Name = "a listed context", .Context = std::vector<std::string>{"other", "pack_2"}, .Lit = true},
        {.Name = "no listed context", .Context = std::vector<std::string>{"other"}, .Lit = false},
    };
    Messages.AddBadge("m1", "SPAWN", "pack_2");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto badge = Badge();
        // Each case takes a badge id of its own, since a second registration under a used id would
        // be ignored.
        Manager->AddFeatureBadgeDisplay("SPAWN", std::string("tab_") + c.Name, badge, c.Context);
        EXPECT_EQ(badge->Statuses, std::vector<bool>{c.Lit});
    }
}

TEST_F(BadgeDisplayManagerTest, FeatureBadgeWithoutBadgesStaysDarkAndFollowsRefreshes)
{
    auto tab = Badge();
    Manager->AddFeatureBadgeDisplay("CAMPAIGN", "tab_campaign", tab, std::nullopt);
    EXPECT_FALSE(tab->Lit());
    // The badge has an empty context, which a display registered with a null context still
    // accepts.
    Messages.AddBadge("m1", "CAMPAIGN", "");
    Manager->UpdateBadges({"CAMPAIGN"});
    EXPECT_TRUE(tab->Lit());
}

TEST_F(BadgeDisplayManagerTest, DuplicateFeatureBadgeIsIgnored)
{
    Messages.AddBadge("m1", "SPAWN", "a");
    auto first = Badge();
    auto second = Badge();
    // The first display wants "b" and stays dark, while the second would accept the held "a". Had
    // the second been taken in, it would have a status, a lit one.
    Manager->AddFeatureBadgeDisplay("SPAWN", "tab", first, std::vector<std::string>{"b"});
    Manager->AddFeatureBadgeDisplay("SPAWN", "tab", second, std::nullopt);
    Manager->UpdateBadges({"SPAWN"});
    EXPECT_TRUE(second->Statuses.empty());
    // One false from the registration and one from the refresh: the first display stays registered
    // with its own contexts.
    EXPECT_EQ(first->Statuses, (std::vector<bool>{false, false}));
}

TEST_F(BadgeDisplayManagerTest, ReplacedContextsCountFromTheNextRefresh)
{
    Messages.AddBadge("m1", "EQUIPABLE", "gear_3");
    auto badge = Badge();
    Manager->AddFeatureBadgeDisplay("EQUIPABLE", "gear_tab", badge, std::vector<std::string>{"gear_1"});
    Manager->ReplaceFeatureContextList("gear_tab", std::vector<std::string>{"gear_3"});
    // Replacing the contexts reports nothing by itself; the single entry is still the one from the
    // registration.
    EXPECT_EQ(badge->Statuses, std::vector<bool>{false});
    Manager->UpdateBadges({"EQUIPABLE"});
    EXPECT_TRUE(badge->Lit());

    // An id never registered as a feature badge is not taken in.
    auto other = Badge();
    // A normal badge under the id "gear_3". The replacement that follows must neither turn it into
    // a feature badge nor drop it, so it is still lit after the refresh.
    Manager->AddOrUpdateBadgeDisplay("EQUIPABLE", "gear_3", other);
    Manager->ReplaceFeatureContextList("gear_3", std::nullopt);
    Manager->UpdateBadges({"EQUIPABLE"});
    EXPECT_TRUE(other->Lit());
}

TEST_F(BadgeDisplayManagerTest, MultiFeatureBadgeLightsWhileAnyFeatureHasABadge)
{
    auto hub = Badge();
    Manager->AddMultiFeatureBadgeDisplay("hub", hub, {"LEVEL_REWARD_CRAFT", "RANK_REWARD_CRAFT"});
    EXPECT_EQ(hub->Statuses, std::vector<bool>{false});
    Messages.AddBadge("m1", "RANK_REWARD_CRAFT", "x");
    Manager->UpdateBadges({"RANK_REWARD_CRAFT"});
    EXPECT_TRUE(hub->Lit());
    Messages.Remove("m1");
    // The badge that went belonged to the other feature. A refresh naming just one of the hub's
    // features therefore has to look at all of them again, or the hub would stay lit.
    Manager->UpdateBadges({"LEVEL_REWARD_CRAFT"});
    EXPECT_FALSE(hub->Lit());

    // A second display under the same id does not take the first one's place.
    auto again = Badge();
    Manager->AddMultiFeatureBadgeDisplay("hub", again, {"VAULT"});
    EXPECT_TRUE(again->Statuses.empty());
}

TEST_F(BadgeDisplayManagerTest, ScheduledBadgeLightsTheDisplays)
{
    // The last argument gives the message a schedule. The display lights at registration all the
    // same, unlike the self-counting badge, which leaves out badges whose time has not come.
    Messages.AddBadge("m1", "VAULT", "slot", 4'000'000'000);
    auto badge = Badge();
    Manager->AddOrUpdateBadgeDisplay("VAULT", "slot", badge);
    EXPECT_TRUE(badge->Lit());
}

TEST_F(BadgeDisplayManagerTest, UpdateIsAnnouncedEvenWithoutRegistrations)
{
    std::vector<std::vector<std::string>> announced;
    // The handle is kept in a local so that the subscription lasts through the test. It is
    // declared after the list its callback writes to, and so is destroyed before it.
    auto subscription = Core::StaticCh<EvtUpdateBadges>::Subscribe([&](const EvtUpdateBadges& evt)
                                                                   { announced.push_back(evt.FeatureId); });
    Manager->UpdateBadges({"NOBODY"});
    Manager->UpdateBadges({});
    // An empty list of features is announced too, as an event with nothing in it.
    EXPECT_EQ(announced, (std::vector<std::vector<std::string>>{{"NOBODY"}, {}}));
}

TEST_F(BadgeDisplayManagerTest, ClearConsumesThenRefreshesAndLetsTheDisplayGo)
{
    Messages.AddBadge("m1", "CHARACTER", "hero_7");
    auto hero = Badge();
    auto tab = Badge();
    Manager->AddOrUpdateBadgeDisplay("CHARACTER", "hero_7", hero);
    Manager->AddFeatureBadgeDisplay("CHARACTER", "tab", tab, std::nullopt);
    std::vector<std::string> removed;
    auto subscription = Core::StaticCh<EvtRemoveBadgeDisplay>::Subscribe(
        [&](const EvtRemoveBadgeDisplay& evt) { removed.push_back(evt.FeatureId + "/" + evt.BadgeId); });

    Manager->ClearBadgeAndRemoveBadgeDisplay("CHARACTER", "hero_7");
    ASSERT_EQ(Messages.Clears.size(), 1U);
    EXPECT_EQ(Messages.Clears.front().Context, "hero_7");
    // The request covers the badges there are now and leaves later ones with the same context
    // alone.
    EXPECT_FALSE(Messages.Clears.front().IncludeFutureMessages);
    EXPECT_TRUE(hero->Lit()); // until the server answers

    // Plays the server's reply. Only then is the badge consumed, so both the hero's display and
    // the feature's tab go dark.
    Messages.AnswerClear();
    EXPECT_FALSE(hero->Lit());
    EXPECT_FALSE(tab->Lit());
    EXPECT_EQ(removed, std::vector<std::string>{"CHARACTER/hero_7"});

    // The display has gone: a later badge with its context does not reach it.
    Messages.AddBadge("m2", "CHARACTER", "hero_7");
    // Counting the statuses catches any report to the removed display, whatever its value.
    const auto seen = hero->Statuses.size();
    Manager->UpdateBadges({"CHARACTER"});
    EXPECT_EQ(hero->Statuses.size(), seen);
}

TEST_F(BadgeDisplayManagerTest, ClearingAnUnregisteredDisplayStillConsumesAndRefreshes)
{
    Messages.AddBadge("m1", "VAULT", "slot_9");
    auto tab = Badge();
    Manager->AddFeatureBadgeDisplay("VAULT", "tab", tab, std::nullopt);
    std::vector<std::string> removed;
    auto subscription = Core::StaticCh<EvtRemoveBadgeDisplay>::Subscribe([&](const EvtRemoveBadgeDisplay& evt)
                                                                         { removed.push_back(evt.BadgeId); });

    Manager->ClearBadgeAndRemoveBadgeDisplay("VAULT", "slot_9");
    ASSERT_EQ(Messages.Clears.size(), 1U);
    Messages.AnswerClear();
    // Lit at registration, dark after the reply: the feature is refreshed although no display had
    // the cleared id.
    EXPECT_EQ(tab->Statuses, (std::vector<bool>{true, false}));
    // The removal event is tied to a display that was registered, and here there was none.
    EXPECT_TRUE(removed.empty());
}

TEST_F(BadgeDisplayManagerTest, ClearWithAnEmptyIdSendsNothing)
{
    // Either id being empty is enough to stop the request before it reaches the message manager.
    Manager->ClearBadgeAndRemoveBadgeDisplay("", "slot");
    Manager->ClearBadgeAndRemoveBadgeDisplay("VAULT", "");
    EXPECT_TRUE(Messages.Clears.empty());
}

TEST_F(BadgeDisplayManagerTest, ReplyAfterTheManagerWentDoesNothing)
{
    Messages.AddBadge("m1", "VAULT", "slot");
    auto badge = Badge();
    Manager->AddOrUpdateBadgeDisplay("VAULT", "slot", badge);
    Manager->ClearBadgeAndRemoveBadgeDisplay("VAULT", "slot");
    // Lets the manager go while its clear is still unanswered. The reply then finds no manager,
    // and the badge keeps the one status from its registration.
    Manager.reset();
    Messages.AnswerClear();
    EXPECT_EQ(badge->Statuses, std::vector<bool>{true});
}

TEST_F(BadgeDisplayManagerTest, ShutdownForgetsTheRegistrations)
{
    auto badge = Badge();
    Manager->AddOrUpdateBadgeDisplay("VAULT", "slot", badge);
    // Startup and Shutdown both finish on their first call and ask for no repeat.
    EXPECT_EQ(Manager->Startup(0.0f), Core::RepeatCall::Done);
    EXPECT_EQ(Manager->Shutdown(0.0f), Core::RepeatCall::Done);
    Messages.AddBadge("m1", "VAULT", "slot");
    Manager->UpdateBadges({"VAULT"});
    // The only entry dates from the registration, before the badge existed. The refresh after
    // Shutdown adds none.
    EXPECT_EQ(badge->Statuses, std::vector<bool>{false});
}

TEST(RectElementBadgeTest, ShowsItsRectWhileLit)
{
    // The registry, its swap and the frame loop are made before the badge, so they are also still
    // there when it is destroyed.
    Framework::Testing::ListingRegistry registry;
    auto swap = Core::Singleton<Framework::IElementRegistry>::Temp(registry);
    Core::Testing::FakeFrameLoop loop;
    RectElementBadge badge("Vault_Controller.badge_new", "Vault_Controller", false);
    EXPECT_EQ(badge.Id, "Vault_Controller.badge_new");
    EXPECT_FALSE(badge.Visible());
    badge.SetBadgeStatus(true);
    EXPECT_TRUE(badge.Visible());
    badge.SetBadgeStatus(false);
    EXPECT_FALSE(badge.Visible());
}

} // namespace
} // namespace Ruvadi::UI::Screens
