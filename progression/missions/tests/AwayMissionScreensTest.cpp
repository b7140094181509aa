/*
 * Checks the away mission details panel and the away mission row on top of the MissionsWorld
 * fixture. SetWorld supplies templates, conditions and heroes, and Hold supplies the player's
 * records. Panel tests then send EvtSetAwayMissionDetails and make picks through the controller's
 * own handlers, while callbacks write to fields of the fixture. Row tests skip the channel and the
 * inventory and pass a status record straight to Create. Times are set relative to kNowMs, so the
 * expected state of a row does not depend on when the tests run.
 */
#include "core/StaticCh.h"
#include "progression/missions/AwayMissionDetailsController.h"
#include "progression/missions/AwayMissionSlotSubController.h"
#include "progression/missions/EvtSetAwayMissionDetails.h"
#include "progression/missions/tests/MissionsWorld.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Missions
{
namespace
{

using namespace Testing;
using Heroes = std::vector<std::string>;

// Holds the panel under test and records what its two owner actions receive, so a test can tell a
// press that was ignored from one that went through.
class AwayMissionDetailsTest : public MissionsWorld
{
protected:
    // Fills the panel with mission "Scout" of record "DailyMission_S.Scout" (when held).
    void Show(const std::string& mission = "Scout")
    {
        // Goes through the static channel, as the panel's owner does. Details is a member, so it
        // already exists when a test body sends this.
        Core::StaticCh<EvtSetAwayMissionDetails>::Send(EvtSetAwayMissionDetails(
            mission, "DailyMission_S." + mission, "Missions",
            [this](const std::map<int, std::string>& picks) { Sent.push_back(picks); }, [this] { ++Backs; }));
    }
    void Pick(int slot, const std::string& hero)
    {
        // The slot must be opened first: OnCharacterSelected takes only a hero, and the slot is
        // the one opened last.
        Details.OpenCharacterSelect(slot);
        Details.OnCharacterSelected(hero);
    }

    AwayMissionDetailsController Details;
    // One entry for each send that went through; empty means that no press got past the panel's
    // checks.
    std::vector<std::map<int, std::string>> Sent;
    int Backs = 0;
};

TEST_F(AwayMissionDetailsTest, SendIsEnabledOnlyWithEveryHeroSlotFilled)
{
    SetWorld({AwayMission("Scout", 3, 600)}, {"Vexa", "Torrin", "Mirel"});
    // Five charges cover the cost of 3, so only the empty hero slot can keep send disabled below.
    Hold({HeroRecord("Vexa"), HeroRecord("Torrin"), HeroRecord("Mirel"), Charges(5)});
    Show();
    ASSERT_TRUE(Details.HasMission());
    EXPECT_EQ(Details.SceneNameText().Data()._text, "Missions");
    Pick(0, "Vexa");
    Pick(1, "Torrin");
    EXPECT_FALSE(Details.SendEnabled()) << "3 heroes needed, 2 picked";
    // Calls the handler directly while send is disabled, which shows that the handler checks for
    // itself and does not rely on the button being inactive.
    Details.OnSendButton();
    EXPECT_TRUE(Sent.empty());
    Pick(2, "Mirel");
    EXPECT_TRUE(Details.SendEnabled());
    EXPECT_EQ(Details.ChargeCost(), 3);
    EXPECT_EQ(Details.OwnedChargeCount(), 5);
    Details.OnSendButton();
    ASSERT_EQ(Sent.size(), 1U);
    // The picks are keyed by slot index, so this checks which slot holds which hero as well as the
    // heroes themselves.
    EXPECT_EQ(Sent[0], (std::map<int, std::string>{{0, "Vexa"}, {1, "Torrin"}, {2, "Mirel"}}));
}

TEST_F(AwayMissionDetailsTest, AMissionWithoutHeroSlotsHasNoSlotAndNeedsNoHeroToSend)
{
    // One requirement is given for zero slots, so a panel that made slots from the requirements
    // would wrongly show one.
    SetWorld({AwayMission("Scout", 0, 600, {"IsTorrin"}), IsHeroCondition("IsTorrin", "Torrin")}, {"Vexa"});
    Hold({HeroRecord("Vexa")});
    Show();
    ASSERT_TRUE(Details.HasMission());
    EXPECT_TRUE(Details.AssignedCharacterIds().empty());
    // No charges record is held either: a cost of 0 against 0 charges is covered, so send is
    // enabled.
    EXPECT_EQ(Details.ChargeCost(), 0);
    EXPECT_TRUE(Details.SendEnabled());
    Details.OnSendButton();
    ASSERT_EQ(Sent.size(), 1U);
    EXPECT_TRUE(Sent[0].empty());
}

TEST_F(AwayMissionDetailsTest, ACostAboveTheChargesKeepsSendDisabled)
{
    // Two slots at 2 charges each cost 4, one more than the 3 held. Both slots get filled, which
    // leaves the cost as the only reason for send to stay disabled.
    SetWorld({AwayMission("Scout", 2, 600)}, {"Vexa", "Torrin"}, 2);
    Hold({HeroRecord("Vexa"), HeroRecord("Torrin"), Charges(3)});
    Show();
    Pick(0, "Vexa");
    Pick(1, "Torrin");
    EXPECT_EQ(Details.ChargeCost(), 4);
    EXPECT_FALSE(Details.SendEnabled());
    EXPECT_EQ(Details.TotalChargeCostText().Data()._text, "UI.Item.Quantity");
}

TEST_F(AwayMissionDetailsTest, NoChargesRecordCountsAsNone)
{
    SetWorld({AwayMission("Scout", 1, 600)}, {"Vexa"});
    Hold({HeroRecord("Vexa")});
    Show();
    // Fills the only slot, so that the missing charges alone decide the result.
    Pick(0, "Vexa");
    EXPECT_EQ(Details.OwnedChargeCount(), 0);
    EXPECT_FALSE(Details.SendEnabled()) << "a cost of 1 against no charges";
}

TEST_F(AwayMissionDetailsTest, ThePickerOffersOnlyAvailableHeroesMeetingTheSlotRequirement)
{
    // The single requirement belongs to slot 0; slot 1 has none. Sable is in the world but gets no
    // record below, while PlayerAvatar gets a record and must still be left out.
    SetWorld({AwayMission("Scout", 2, 600, {"IsTorrin"}), IsHeroCondition("IsTorrin", "Torrin")},
             {"Vexa", "Torrin", "Mirel", "Quill", "Sable"});
    Hold({HeroRecord("Vexa"), HeroRecord("Torrin"), HeroRecord("Mirel", HeroState::Away),
          HeroRecord("Quill", HeroState::Upgrading), HeroRecord("PlayerAvatar")});
    Show();
    // Slot 1 comes first because it has no requirement: the list then shows the effect of
    // availability alone.
    Details.OpenCharacterSelect(1);
    EXPECT_EQ(Details.PickerCharacterIds(), (Heroes{"Vexa", "Torrin"}))
        << "not away, not upgrading, not without a record, not the avatar";
    EXPECT_TRUE(Details.CharacterSelectRect().Visible());
    // Opens another slot without closing the picker, so the offered heroes must be worked out
    // again for each opening.
    Details.OpenCharacterSelect(0);
    EXPECT_EQ(Details.PickerCharacterIds(), (Heroes{"Torrin"})) << "slot 0's requirement";
    Details.CloseCharacterSelect();
    EXPECT_FALSE(Details.CharacterSelectRect().Visible());
}

TEST_F(AwayMissionDetailsTest, ARequirementNoHeroMeetsIsMarkedOnItsSlot)
{
    // The condition names a hero who is not among the held records, so slot 0 has a requirement
    // that nobody meets, next to a slot without one.
    SetWorld({AwayMission("Scout", 2, 600, {"IsNobody", ""}), IsHeroCondition("IsNobody", "Nobody")});
    Hold({HeroRecord("Vexa"), HeroRecord("Torrin")});
    Show();
    ASSERT_EQ(Details.CharacterSlots().size(), 2U);
    EXPECT_TRUE(Details.CharacterSlots()[0]->NoReqsMetRect().Visible());
    EXPECT_TRUE(Details.CharacterSlots()[0]->Requirements().Visible());
    EXPECT_FALSE(Details.CharacterSlots()[1]->NoReqsMetRect().Visible()) << "an empty requirement";
    EXPECT_FALSE(Details.CharacterSlots()[1]->Requirements().Visible());
}

TEST_F(AwayMissionDetailsTest, ARepickReplacesAndAHeroMovesBetweenSlots)
{
    SetWorld({AwayMission("Scout", 2, 600)});
    // Two charges cover both slots, so the disabled send further down comes from the slot emptied
    // by the move.
    Hold({HeroRecord("Vexa"), HeroRecord("Torrin"), Charges(2)});
    Show();
    Pick(0, "Vexa");
    Pick(0, "Torrin");
    EXPECT_EQ(Details.AssignedCharacterIds(), (Heroes{"Torrin", ""})) << "the slot's earlier pick is replaced";
    // Torrin already holds slot 0. Picking him for slot 1 empties slot 0 instead of leaving him in
    // both.
    Pick(1, "Torrin");
    EXPECT_EQ(Details.AssignedCharacterIds(), (Heroes{"", "Torrin"})) << "a hero holds one slot";
    EXPECT_FALSE(Details.SendEnabled());
    Details.OnSendButton();
    EXPECT_TRUE(Sent.empty()) << "never the same hero twice";
    Pick(0, "Vexa");
    EXPECT_TRUE(Details.SendEnabled());
    // A filled slot shows the hero's element in place of the add element.
    EXPECT_TRUE(Details.CharacterSlots()[0]->CharRect().Visible());
    EXPECT_FALSE(Details.CharacterSlots()[0]->AddRect().Visible());
}

TEST_F(AwayMissionDetailsTest, TheRecordGivesLocationAndOnlyHttpsPicturesLoad)
{
    SetWorld({AwayMission("Scout", 1, 600), AwayMission("Dig", 1, 60)});
    // Two records that differ in the picture address: the first uses the helper's default, the
    // second a file address that must not be loaded.
    Hold({AwayRecord("DailyMission_S.Scout", 0), AwayRecord("DailyMission_S.Dig", 0, "file:///etc/passwd")});
    Show();
    EXPECT_EQ(Details.LocationText().Data()._text, "Old Harbour");
    EXPECT_EQ(Details.PoiLocationImage().Data()._url, "https://127.0.0.1/poi.png");
    // The same panel goes from one mission to the next, so the empty address also shows that the
    // earlier picture does not linger.
    Show("Dig");
    EXPECT_EQ(Details.PoiLocationImage().Data()._url, "") << "not a picture address";
    // This mission has neither template nor record. The panel must drop the mission it showed
    // before, not keep it.
    Show("Gone");
    EXPECT_FALSE(Details.HasMission()) << "no template: nothing to pick for";
    EXPECT_FALSE(Details.SendEnabled());
}

TEST_F(AwayMissionDetailsTest, BackRunsTheOwnersAction)
{
    SetWorld({AwayMission("Scout", 1, 600)});
    // No records are held and no hero is picked: back depends on neither.
    Show();
    Details.OnBackClicked();
    EXPECT_EQ(Backs, 1);
}

// Gives the row tests a suite of their own without creating a details panel.
class AwayMissionRowTest : public MissionsWorld
{
};

TEST_F(AwayMissionRowTest, TheRowShowsDurationCountDownOrReady)
{
    SetWorld({AwayMission("Scout", 2, 600)});
    // An expire time and which of the row's four parts should then be visible.
    struct Case
    {
        std::uint64_t ExpireTime;
        bool Ready;
        bool Timer;
        bool Duration;
        bool Consumables;
    };
    // Zero means not started and shows the duration. A time 60,000 ms ahead shows the count-down
    // and the consumables. A time equal to now already counts as ready, so the boundary belongs to
    // the finished side.
    const std::vector<Case> cases = {
        {0, false, false, true, false},
        {static_cast<std::uint64_t>(kNowMs + 60'000), false, true, false, true},
        {static_cast<std::uint64_t>(kNowMs), true, false, false, false},
    };
    for (const auto& c : cases)
    {
        auto record = AwayRecord("Event_1.Scout", c.ExpireTime).AwayMissionStatus();
        const auto row = AwayMissionSlotSubController::Create("away_missions_list.away_mission_0", "Mission_Controller",
                                                              "Scout", record, {}, {});
        // Stops the test here on null, since the checks below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->StatusText().Visible(), c.Ready) << c.ExpireTime;
        EXPECT_EQ(row->Timer().Visible(), c.Timer) << c.ExpireTime;
        EXPECT_EQ(row->DurationText().Visible(), c.Duration) << c.ExpireTime;
        EXPECT_EQ(row->ConsumablesRect().Visible(), c.Consumables) << c.ExpireTime;
        // Both hero slots are built in each of the three states.
        EXPECT_EQ(row->CharacterSlots().size(), 2U);
    }
}

TEST_F(AwayMissionRowTest, TheRowsColourLayersTellAFinishedMissionFromOneNotDone)
{
    SetWorld({AwayMission("Scout", 2, 600)});
    // Gives each layer its own red value, for example 0.3 for 3, so that two swapped layers fail
    // the comparison.
    const auto shade = [](int n)
    {
        return Engine::Color(0.1F * static_cast<float>(n), 0.0F, 0.0F, 1.0F);
    };
    UI::Framework::ColorConfig colors;
    colors.MissionComplete = shade(1);
    colors.MissionCompleteAccent1 = shade(2);
    colors.MissionCompleteAccent2 = shade(3);
    colors.MissionCompleteAccent3 = shade(4);
    colors.MissionInProgress = shade(5);
    colors.MissionInProgressAccent1 = shade(6);
    colors.MissionInProgressAccent2 = shade(7);
    colors.MissionInProgressAccent3 = shade(8);
    // Ui holds a plain pointer to this local, so it must be set before the rows are created and
    // must not be used once the test body ends.
    Ui.Colors = &colors;
    const Engine::Color white{1.0F, 1.0F, 1.0F, 1.0F};
    struct Case
    {
        const char* Name;
        std::uint64_t ExpireTime;
        Engine::Color Background, Brushstroke, StatusPlate, Status, Description;
    };
    // Running and not started share the in-progress colours. Only a finished row tints its
    // description, with the same accent as its status plate; otherwise the description is white.
    const std::vector<Case> cases = {
        {"Finished", static_cast<std::uint64_t>(kNowMs - 1), shade(1), shade(2), shade(3), shade(4), shade(3)},
        {"Running", static_cast<std::uint64_t>(kNowMs + 60'000), shade(5), shade(6), shade(7), shade(8), white},
        {"NotStarted", 0, shade(5), shade(6), shade(7), shade(8), white},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const auto row =
            AwayMissionSlotSubController::Create("away_missions_list.away_mission_0", "Mission_Controller", "Scout",
                                                 AwayRecord("Event_1.Scout", c.ExpireTime).AwayMissionStatus(), {}, {});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->BackgroundImage().Data()._color, c.Background);
        EXPECT_EQ(row->BrushstrokeImage().Data()._color, c.Brushstroke);
        EXPECT_EQ(row->StatusPlateImage().Data()._color, c.StatusPlate);
        EXPECT_EQ(row->StatusText().Data()._color, c.Status);
        EXPECT_EQ(row->DescriptionText().Data()._color, c.Description);
        // The location text has no column of its own because it follows the description's colour.
        EXPECT_EQ(row->LocationText().Data()._color, c.Description);
    }
    // The fixture outlives colors, so the pointer is cleared before the local goes away.
    Ui.Colors = nullptr;
}

TEST_F(AwayMissionRowTest, TheConsumablesButtonWorksOnlyWhileTheMissionRuns)
{
    SetWorld({AwayMission("Scout", 2, 600)});
    std::vector<std::string> opened;
    // Records the mission id of each popup request; the subscription is held in sub for the rest
    // of the test.
    auto sub = Core::StaticCh<UI::Framework::EvtConsumablePopupOpen>::Subscribe(
        [&](const UI::Framework::EvtConsumablePopupOpen& e) { opened.push_back(e.AwayMissionId); });
    // The two records have different ids, so the recorded id tells which row asked for the popup.
    const auto running = AwayMissionSlotSubController::Create(
        "r0", "Mission_Controller", "Scout", AwayRecord("DailyMission_S.Scout", kNowMs + 60'000).AwayMissionStatus(),
        {}, {});
    const auto expired = AwayMissionSlotSubController::Create(
        "r1", "Mission_Controller", "Scout", AwayRecord("Event_1.Scout", kNowMs - 1).AwayMissionStatus(), {}, {});
    ASSERT_NE(running, nullptr);
    ASSERT_NE(expired, nullptr);
    // Pressed before the running row, while the record of requests is still empty, so a request
    // from this row could not be mistaken for the other's.
    expired->OnConsumablesPressed();
    EXPECT_TRUE(opened.empty()) << "an expired row's button does nothing";
    EXPECT_EQ(expired->StatusText().Data()._text, "Ready To Collect!");
    running->OnConsumablesPressed();
    // Comparing the whole vector also proves that one press sends exactly one request, carrying
    // the full record id and not just the mission name.
    EXPECT_EQ(opened, (std::vector<std::string>{"DailyMission_S.Scout"}));
}

TEST_F(AwayMissionRowTest, AMissionWithoutTemplateBuildsNoRow)
{
    SetWorld({});
    // The null result is what the missions screen relies on to leave such a record out of its
    // list.
    EXPECT_EQ(AwayMissionSlotSubController::Create("r0", "Mission_Controller", "Gone",
                                                   AwayRecord("Event_1.Gone", 0).AwayMissionStatus(), {}, {}),
              nullptr);
}

} // namespace
} // namespace Ruvadi::Progression::Missions
