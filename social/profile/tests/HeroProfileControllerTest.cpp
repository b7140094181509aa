/*
 * Checks the hero profile from two sides: the figures HeroProfileData collects from the managers,
 * and what HeroProfileController then shows, reports or triggers. The fixture fills a fake world
 * with one player's figures but leaves the leveling template out, so a test that needs experience
 * costs sets it before it reads the data or enters the state. Display tests go through
 * OnEnterState and read the text elements back, while the badge and button tests send an event or
 * a click and look at the result.
 */
#include "social/profile/HeroProfileController.h"

#include "core/StaticCh.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/PlayerLeveling.msg.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "social/profile/HeroProfileData.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RectElementBadge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
using UI::Screens::Testing::Click;

std::string Shown(const F::TextElement& text)
{
    return text.Data()._text;
}

// The position of a cost matters: the goal is the entry after the player's level index, so {0,
// 500, 1000, 2000} at index 2 gives 2000.
Protos::Gmt::RuvadiGMTProto Leveling(std::vector<std::uint32_t> costs)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = State::IGmtManager::KeyOf<Gmt::PlayerLevelingProto>("PlayerLeveling");
    auto& leveling = envelope.MutablePlayerLeveling();
    for (const std::uint32_t cost : costs)
        leveling.Levels.emplace_back().XpCost = cost;
    return envelope;
}

// Keeps a copy of each report, so a test can check how often the controller reported as well as
// what.
class FiguresRoad final : public IPlayerProfileRoadObserver
{
public:
    std::vector<HeroFigures> Figures;
    void OnHeroProfile(const HeroFigures& figures) override { Figures.push_back(figures); }
};

class HeroProfile : public testing::Test
{
protected:
    // Runs after the members are constructed, so Hero exists before these figures do and picks
    // them up when a test enters its state.
    void SetUp() override
    {
        World.Player.Alias = "Kit Marlowe";
        World.Player.Codename = "kitm";
        World.Player.Level = 3;
        // Zero-based, so index 2 goes with level 3. The two are set separately: the shown level
        // comes from Player.Level, the experience goal from this index.
        World.Inventory.SetPlayerLevelIndex(2);
        World.Hold("Player_Level_XP", 1200);
        World.Hold("Currency_Gold", 450);
        World.Hold("Currency_CosmicThreads", 12);
        World.Hold("Material_STRT_NexusPower", 7);
        auto& avatar = World.Roster.Heroes["PlayerAvatar"];
        avatar.Attack = 31;
        avatar.Defense = 22;
        avatar.TotalHealth = 540;
        avatar.TotalShield = 80;
    }

    // Hero is declared last, so the stage, the world and the road observer are in place when it is
    // constructed and still there when it is destroyed.
    Testing::ProfileStage Stage;
    Testing::ProfileWorld World;
    FiguresRoad Road;
    Core::Singleton<IPlayerProfileRoadObserver>::Restore RoadSwap =
        Core::Singleton<IPlayerProfileRoadObserver>::Temp(Road);
    HeroProfileController Hero;
};

TEST_F(HeroProfile, GathersThePlayersFiguresFromEachManager)
{
    World.Templates.SetTemplates({Leveling({0, 500, 1000, 2000})});

    const HeroProfileData data = HeroProfileData::Get();

    EXPECT_EQ(data.HeroAlias, "Kit Marlowe");
    EXPECT_EQ(data.HeroCodename, "kitm");
    EXPECT_EQ(data.HeroLevel, 3);
    EXPECT_EQ(data.XP, (std::pair<float, float>{1200.0F, 2000.0F}));
    EXPECT_EQ(data.Attack, 31);
    EXPECT_EQ(data.Defense, 22);
    EXPECT_EQ(data.HP, 540);
    EXPECT_EQ(data.Armor, 80);
    EXPECT_EQ(data.Coins, 450);
    EXPECT_EQ(data.CosmicThreads, 12);
    EXPECT_EQ(data.NexusPower, 7);
    EXPECT_EQ(data.Orvite, 0); // not held
}

TEST_F(HeroProfile, ShowsTheFiguresWhenItsStateIsEntered)
{
    World.Templates.SetTemplates({Leveling({0, 500, 1000, 2000})});
    // SetUp creates no attribute record, so it must exist before points can be set. Genius is left
    // alone and therefore shows 0 below.
    World.Player.Attributes.emplace();
    World.Player.Attributes->MightAttributeSkillpoints = 4;
    World.Player.Attributes->CharismaSkillpoints = 2;

    Hero.OnEnterState();

    EXPECT_EQ(Shown(Hero.AliasText()), "Kit Marlowe");
    EXPECT_EQ(Shown(Hero.CodenameText()), "kitm");
    EXPECT_EQ(Shown(Hero.LevelText()), "3");
    EXPECT_EQ(Shown(Hero.XpText()), "1200/2000");
    // 1200 held of 2000 needed is 0.6.
    EXPECT_FLOAT_EQ(Hero.XpBar().GetData()._overridenValue, 0.6F);
    EXPECT_EQ(Shown(Hero.AttackText()), "31");
    EXPECT_EQ(Shown(Hero.DefenseText()), "22");
    EXPECT_EQ(Shown(Hero.HpText()), "540");
    EXPECT_EQ(Shown(Hero.ArmorText()), "80");
    EXPECT_EQ(Shown(Hero.CoinsText()), "450");
    EXPECT_EQ(Shown(Hero.ThreadsText()), "12");
    EXPECT_EQ(Shown(Hero.MightText()), "4");
    EXPECT_EQ(Shown(Hero.CharismaText()), "2");
    EXPECT_EQ(Shown(Hero.GeniusText()), "0");
    // Entering the state once gives one report; the size is asserted first because the next lines
    // index into the list.
    ASSERT_EQ(Road.Figures.size(), 1U);
    EXPECT_EQ(Road.Figures[0].XpHeld, "1200");
    EXPECT_EQ(Road.Figures[0].XpNeeded, "2000");
    EXPECT_EQ(Road.Figures[0].Coins, 450);
}

// Index 2 is the last entry here, so there is no entry 3 to give a goal. The held 1200 takes its
// place, and 1200 / 1200 fills the bar.
TEST_F(HeroProfile, AtTheTopLevelReadsTheHeldExperienceTwiceWithAFullBar)
{
    World.Templates.SetTemplates({Leveling({0, 500, 1000})}); // no entry after index 2

    Hero.OnEnterState();

    EXPECT_EQ(Shown(Hero.XpText()), "1200/1200");
    EXPECT_FLOAT_EQ(Hero.XpBar().GetData()._overridenValue, 1.0F);
}

// The level still shows because it does not come from the template, and the experience falls back
// as it does at the top level.
TEST_F(HeroProfile, WithoutTheLevelingTemplateShowsTheLevelAndAFullBar)
{
    Hero.OnEnterState();

    EXPECT_EQ(Shown(Hero.LevelText()), "3");
    EXPECT_EQ(Shown(Hero.XpText()), "1200/1200");
    EXPECT_FLOAT_EQ(Hero.XpBar().GetData()._overridenValue, 1.0F);
}

TEST_F(HeroProfile, WithoutTheLevelRecordCountsFromTheFirstEntry)
{
    // Takes away the index 2 from SetUp. The index then counts as 0 and the goal is entry 1, which
    // costs 500; with index 2 the same template would give the held 1200.
    World.Inventory.Entitlements.clear();
    World.Templates.SetTemplates({Leveling({0, 500, 1000})});

    EXPECT_EQ(HeroProfileData::Get().XP.second, 500.0F);
}

TEST_F(HeroProfile, AMissingAttributeRecordShowsZeroForEveryAttribute)
{
    Hero.OnEnterState();

    // The element id in the failure message tells which of the six texts was wrong, since they
    // share one check.
    for (const F::TextElement* text : {&Hero.MightText(), &Hero.DurabilityText(), &Hero.PerceptionText(),
                                       &Hero.AgilityText(), &Hero.GeniusText(), &Hero.CharismaText()})
        EXPECT_EQ(Shown(*text), "0") << text->Id();
}

TEST_F(HeroProfile, LogsEveryFieldInItsFixedText)
{
    HeroProfileData data;
    data.HeroAlias = "Kit";
    data.HeroCodename = "kitm";
    data.HeroLevel = 4;
    data.XP = {12.5F, 300.0F};
    data.Attack = 1;
    data.Defense = 2;
    data.Armor = 3;
    data.HP = 4;
    data.Coins = 5;
    data.CosmicThreads = 6;
    data.NexusPower = 7;
    data.Orvite = 8;
    EXPECT_EQ(data.Text(), "HeroData:\nAlias: Kit\nCodeName: kitm\nHero Level: 4\nXP: 12.5/300\nATK: 1\nDEF: 2\nAC: 3\n"
                           "HP: 4\nCoins: 5\nCosmic Threads: 6\nNexus Power: 7\nOrvite: 8\nMight : \nAgility : \n"
                           "Charisma : \nGenius : \nPerception : \nDurability : ");

    // A record that exists but keeps its defaults prints 0, unlike a missing one. Durability comes
    // last, with no line break after it.
    data.HeroAttributes.emplace();
    data.HeroAttributes->DurabilitySkillpoints = 9;
    EXPECT_NE(data.Text().find("Might : 0\n"), std::string::npos);
    EXPECT_TRUE(data.Text().ends_with("Durability : 9"));
}

// OnEnterState is not called: the controller listens for the event without it, and the badge has
// changed by the time Send returns.
TEST_F(HeroProfile, TheBadgeDotFollowsTheEditorsBadgeEvent)
{
    EXPECT_FALSE(Hero.CustomizeBadge().Visible());

    Core::StaticCh<EvtPlayerProfileBadgesUpdated>::Send({.HasBadge = true});
    EXPECT_TRUE(Hero.CustomizeBadge().Visible());

    Core::StaticCh<EvtPlayerProfileBadgesUpdated>::Send({.HasBadge = false});
    EXPECT_FALSE(Hero.CustomizeBadge().Visible());
}

TEST_F(HeroProfile, TheSettingsButtonPushesTheSettingsScreenIntoTheHistory)
{
    ASSERT_TRUE(Click(Hero.SettingsButton()));

    ASSERT_EQ(Stage.Ui.Pushed.size(), 1U);
    EXPECT_EQ(Stage.Ui.Pushed[0]->ScreenId(), "settings");
    EXPECT_TRUE(Stage.Ui.Pushed[0]->ContextualData().empty());
}

TEST_F(HeroProfile, TheCustomiseAndCloseButtonsDriveTheScreen)
{
    PlayerProfileScreenController screen;
    // The empty owner makes this a pointer that does not own Hero. An ordinary shared_ptr would
    // try to delete a fixture member when its last copy goes.
    Stage.Ui.Controllers.emplace("HeroProfile",
                                 std::shared_ptr<F::IController>(std::shared_ptr<F::IController>(), &Hero));
    Stage.Ui.Show("playerprofile");
    // Starts from HeroProfile, so the state checked after the first click is a real change.
    screen.SetScreenState(PlayerProfileScreenState::HeroProfile);

    ASSERT_TRUE(Click(Hero.CustomizeAvatarButton()));
    EXPECT_EQ(screen.CurrentState(), PlayerProfileScreenState::PlayerProfileAvatar);

    ASSERT_TRUE(Click(Hero.ClosePlayerProfileButton()));
    // Closing is observed through the last trigger sent to the transition animator, compared by
    // the hash of its name.
    EXPECT_EQ(Testing::LastTrigger(screen.TransitionAnimator()), Testing::Hash("Hide"));
}

} // namespace
} // namespace Ruvadi::Social::Profile
