/*
 * Checks the alias, codename and preset panels of the profile by clicking their elements and
 * sending the events they follow. Each test first arranges the player's data in the shared world,
 * then builds a controller, because the controllers read that data while being constructed.
 * Requests come to rest in the world's lists, and the tests play the server by sending an answer
 * event or running the stored callback. Results are read from the elements and from a road
 * observer that writes codename answers and preset clicks as lines of text.
 */
#include "avatar/AliasNameGenerator.h"
#include "avatar/AliasNamingPrompt.h"
#include "avatar/api/AvatarEvents.h"
#include "core/StaticCh.h"
#include "protocol/core/ClientEntity.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileAliasController.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "state/api/StateChannels.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/screens/api/PromptEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
using UI::Screens::Testing::Click;
using UI::Screens::Testing::Tokens;

// Reads the text held in the element's data. For a label with tokens this is the text key, and the
// token values are checked separately.
std::string Shown(const F::TextElement& text)
{
    return text.Data()._text;
}

// Turns both kinds of report into lines of one list, such as "kitm -> This is your current
// Nickname", "1 selected" or "2 locked".
class PanelRoad final : public IPlayerProfileRoadObserver
{
public:
    std::vector<std::string> Lines;
    void OnCodenameAnswer(std::string_view codename, std::string_view message) override
    {
        Lines.push_back(std::string(codename) + " -> " + std::string(message));
    }
    void OnPresetSlot(int index, bool locked) override
    {
        Lines.push_back(std::to_string(index) + (locked ? " locked" : " selected"));
    }
};

// Tests create their panel controllers as locals, so these are gone before World, Road and the
// singleton swap are torn down.
class ProfilePanels : public testing::Test
{
protected:
    Testing::ProfileStage Stage;
    Testing::ProfileWorld World;
    PanelRoad Road;
    Core::Singleton<IPlayerProfileRoadObserver>::Restore RoadSwap =
        Core::Singleton<IPlayerProfileRoadObserver>::Temp(Road);
};

// Alias

class AliasPanel : public ProfilePanels
{
protected:
    // With one first and one last name, the random draw can only give "Red Fox". EXPECT is used
    // because gtest's ASSERT macros return from the function and don't compile in a constructor.
    AliasPanel() { EXPECT_TRUE(Names.LoadFromText(R"({"firstNames": ["Red"], "lastNames": ["Fox"]})").Ok()); }
    Avatar::AliasNameGenerator Names;
    // Declared after Names, so it is destroyed while the generator still exists.
    Core::Singleton<Avatar::IAliasNameGenerator>::Restore NamesSwap =
        Core::Singleton<Avatar::IAliasNameGenerator>::Temp(Names);
};

TEST_F(AliasPanel, ShowsTheHeldAliasAndSubmitsNothing)
{
    World.Avatars.Alias = "Kit Marlowe";
    // Creates the optional UI settings and sets the limit in one step; the panel must report this
    // same 16.
    World.Avatars.Ui.emplace().AliasNameCharacterLimit = 16;

    PlayerProfileAliasController alias;

    EXPECT_EQ(Shown(alias.AliasText()), "Kit Marlowe");
    EXPECT_FALSE(alias.FailureMessage().Visible());
    EXPECT_EQ(alias.CharacterLimit(), 16);
    EXPECT_TRUE(World.Avatars.Submitted.empty());
}

TEST_F(AliasPanel, APlayerWithoutAnAliasGetsARandomOneOnMakingAndOnEveryOpening)
{
    // An empty alias means the record is there but the player has no name yet. An unset one, used
    // in the next test, means the record hasn't arrived.
    World.Avatars.Alias = "";

    PlayerProfileAliasController alias;
    EXPECT_EQ(Shown(alias.AliasText()), "Red Fox");
    alias.OnPlayerProfileOpen();

    // Nothing answers the first submission, so the alias is still empty at the opening and a
    // second one is sent.
    EXPECT_EQ(World.Avatars.Submitted, (std::vector<std::string>{"Red Fox", "Red Fox"}));
}

TEST_F(AliasPanel, BeforeTheRecordArrivesShowsTheDefaultAndSubmitsNothing)
{
    // With no record the panel can't tell whether the player has a name. Submitting a random one
    // now could replace an alias that is still on its way, so only the default text is shown.
    World.Avatars.Alias.reset();

    PlayerProfileAliasController alias;

    EXPECT_EQ(Shown(alias.AliasText()), "Alias");
    EXPECT_TRUE(World.Avatars.Submitted.empty());
}

TEST_F(AliasPanel, TheEditButtonHidesTheFailureAndOpensTheAliasPrompt)
{
    World.Avatars.Alias = "Kit";
    PlayerProfileAliasController alias;
    // A failed answer brings the failure message up first; otherwise the check that the edit
    // button hides it would pass without proving anything.
    Core::StaticCh<Avatar::EvtAliasNameSubmitted>::Send(
        {.Alias = "x", .StatusCode = Protos::StatusCode::FAILED_NO_ERR});
    std::vector<std::shared_ptr<const UI::Screens::GenericPromptData>> opened;
    // The subscription is kept in a local so that it lasts through the click. It is declared after
    // the vector it writes to and so ends before it.
    auto listening = Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [&opened](const UI::Screens::EvtOpenPrompt& evt) { opened.push_back(evt.Data); });

    ASSERT_TRUE(Click(alias.EditButton()));

    EXPECT_FALSE(alias.FailureMessage().Visible());
    ASSERT_EQ(opened.size(), 1U);
    // The event carries a pointer to the base prompt data; the cast gives null unless the prompt
    // is the alias naming one.
    EXPECT_NE(dynamic_cast<const Avatar::AliasNamingPrompt*>(opened[0].get()), nullptr);
}

// A status from the server, with the alias and the failure message the panel should show
// afterwards.
struct AliasAnswer
{
    const char* Name;
    Protos::StatusCode Status;
    const char* AliasShown;
    bool FailureShown;
};

class AliasAnswers : public AliasPanel, public testing::WithParamInterface<AliasAnswer>
{
};

TEST_P(AliasAnswers, ThePanelFollowsTheServersAnswer)
{
    World.Avatars.Alias = "Kit";
    PlayerProfileAliasController alias;

    // The answer carries "Nova" whatever the status, so the text shows whether the panel took the
    // new name or kept "Kit".
    Core::StaticCh<Avatar::EvtAliasNameSubmitted>::Send({.Alias = "Nova", .StatusCode = GetParam().Status});

    EXPECT_EQ(Shown(alias.AliasText()), GetParam().AliasShown);
    EXPECT_EQ(alias.FailureMessage().Visible(), GetParam().FailureShown);
}

// Success takes the new name. FAILED_NO_ERR and ERR keep the old one and show the failure, while
// ERR_FEATURE_DISABLED keeps the old one silently, so not every failing status brings up the
// message.
INSTANTIATE_TEST_SUITE_P(Statuses, AliasAnswers,
                         testing::Values(AliasAnswer{"Success", Protos::StatusCode::SUCCESS, "Nova", false},
                                         AliasAnswer{"FailedNoErr", Protos::StatusCode::FAILED_NO_ERR, "Kit", true},
                                         AliasAnswer{"Err", Protos::StatusCode::ERR, "Kit", true},
                                         AliasAnswer{"Other", Protos::StatusCode::ERR_FEATURE_DISABLED, "Kit", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Code name

TEST_F(ProfilePanels, TheCodenameFollowsThePlayerRecord)
{
    PlayerProfileCodenameController codename;
    EXPECT_EQ(Shown(codename.CodenameText()), "kitm");

    Protos::ClientPlayerProto player;
    player.Codename = "kitm2";
    // World.Player is left unchanged, so the new text has to come from the record that was sent.
    Core::StaticCh<Protos::ClientPlayerProto>::Send(player);

    EXPECT_EQ(Shown(codename.CodenameText()), "kitm2");
}

TEST_F(ProfilePanels, EditingPutsTheCurrentCodenameInTheInputAndOpensThePanel)
{
    PlayerProfileCodenameController codename;
    // Puts in a leftover message, so that the empty text below proves that opening the panel
    // clears it.
    codename.EditMessage().SetText("old message", {});

    ASSERT_TRUE(Click(codename.EditButton()));

    EXPECT_EQ(codename.Input().GetInputText(), "kitm");
    EXPECT_EQ(Shown(codename.EditMessage()), "");
    EXPECT_TRUE(codename.EditRect().Visible());

    ASSERT_TRUE(Click(codename.CancelButton()));
    EXPECT_FALSE(codename.EditRect().Visible());
}

TEST_F(ProfilePanels, ARefusedCodenameShowsTheMessageAndKeepsThePanelOpen)
{
    PlayerProfileCodenameController codename;
    ASSERT_TRUE(Click(codename.EditButton()));
    // Set after the edit click, which fills the input with the current codename and would
    // overwrite anything entered earlier.
    codename.Input().SetInputText("kitm", {});

    ASSERT_TRUE(Click(codename.ApproveButton()));
    // Even the unchanged name goes out as a request; the refusal arrives through the callback. The
    // ASSERT guards the indexing below.
    ASSERT_EQ(World.Player.CodenameRequests.size(), 1U);
    EXPECT_EQ(World.Player.CodenameRequests[0].Desired, "kitm");
    // Plays the refusal. The message goes to the panel and the road, and the panel stays open so
    // the player can try again.
    World.Player.CodenameRequests[0].Callback(false, "This is your current Nickname");

    EXPECT_EQ(Shown(codename.EditMessage()), "This is your current Nickname");
    EXPECT_TRUE(codename.EditRect().Visible());
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"kitm -> This is your current Nickname"}));
}

TEST_F(ProfilePanels, AnAcceptedCodenameShowsTheNewNameAndClosesThePanel)
{
    PlayerProfileCodenameController codename;
    ASSERT_TRUE(Click(codename.EditButton()));
    codename.Input().SetInputText("nova", {});
    ASSERT_TRUE(Click(codename.ApproveButton()));

    World.Player.Codename = "nova"; // the player manager has taken the answer
    // The callback carries a flag and a message but no name, so the new codename must already be
    // in the player manager when it runs.
    World.Player.CodenameRequests[0].Callback(true, "Updated Nickname!");

    EXPECT_EQ(Shown(codename.CodenameText()), "nova");
    EXPECT_FALSE(codename.EditRect().Visible());
    // The success text is not left in the edit message, so it can't greet the player at the next
    // opening.
    EXPECT_EQ(Shown(codename.EditMessage()), "");
}

TEST_F(ProfilePanels, AnAnswerAfterThePanelIsGoneIsDropped)
{
    // Held by pointer so that it can be destroyed while its request is still waiting for an
    // answer.
    auto codename = std::make_unique<PlayerProfileCodenameController>();
    ASSERT_TRUE(Click(codename->ApproveButton()));
    codename.reset();

    // The stored callback outlives its controller. It must notice this and do nothing: touching
    // the controller would be a use after free, and the road must hear no answer either.
    World.Player.CodenameRequests[0].Callback(true, "Updated Nickname!");

    EXPECT_TRUE(Road.Lines.empty());
}

// Presets

class PresetWindow : public ProfilePanels
{
protected:
    // Slots 0 and 1 share a condition that holds, and slot 2 has one that doesn't, so the window
    // starts with two available slots and one locked.
    PresetWindow()
    {
        auto& config = World.Avatars.Config.emplace();
        for (const char* condition : {"Preset_Free", "Preset_Free", "Preset_Veteran"})
            config.DefaultPresetSlots.emplace_back().RefCondAvailabilityCond = condition;
        World.Conditions.Holding = {"Preset_Free"};
    }

    // Each preset index event, with its completion run as the editor runs it.
    std::vector<std::uint32_t> Sent;
    // Takes the editor's part: it notes the index and then runs the completion, without which a
    // clicked slot would not become selected. The check is needed because calling an empty
    // std::function throws.
    Core::ChList Listening = Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Subscribe(
        [this](const Avatar::EvtAvatarPresetIndexUpdated& evt)
        {
            Sent.push_back(evt.PresetIndex);
            if (evt.OnSetIndex)
                evt.OnSetIndex();
        });
};

TEST_F(PresetWindow, MakesOneSlotPerConfiguredSlotWithItsNumber)
{
    PlayerProfilePresetController presets;

    ASSERT_EQ(presets.Slots().size(), 3U);
    EXPECT_EQ(presets.PresetList().GetData()._count, 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& slot = *presets.Slots()[static_cast<std::size_t>(i)];
        // Ids count from 0 and the shown number from 1: slot 0 is "list_preset.preset_sub_0" with
        // the token "n:1".
        EXPECT_EQ(slot.Id(), "list_preset.preset_sub_" + std::to_string(i));
        EXPECT_EQ(slot.SlotText().Id(), slot.Id() + ".slot");
        EXPECT_EQ(Shown(slot.SlotText()), "UI.PlayerProfilePreset.SlotText");
        EXPECT_EQ(Tokens(slot.SlotText()), (std::vector<std::string>{"n:" + std::to_string(i + 1)}));
    }
    // The available and locked rects exclude each other, so both are checked on each kind of slot.
    EXPECT_TRUE(presets.Slots()[1]->AvailableRect().Visible());
    EXPECT_FALSE(presets.Slots()[1]->LockedRect().Visible());
    EXPECT_TRUE(presets.Slots()[2]->LockedRect().Visible());
    EXPECT_FALSE(presets.Slots()[2]->AvailableRect().Visible());
}

TEST_F(PresetWindow, WithoutTheConfigurationMakesNoSlots)
{
    // Must happen before the controller is built, as the slots are made in its constructor.
    World.Avatars.Config.reset();

    PlayerProfilePresetController presets;

    EXPECT_TRUE(presets.Slots().empty());
}

TEST_F(PresetWindow, AnAvailableSlotIsSelectedThroughTheEditor)
{
    PlayerProfilePresetController presets;

    // The click sends index 1, the listener above runs the completion, and that marks the slot as
    // selected and reports it to the road.
    ASSERT_TRUE(Click(presets.Slots()[1]->Button()));

    EXPECT_EQ(Sent, (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(presets.Slots()[1]->SelectedRect().Visible());
    EXPECT_FALSE(presets.Slots()[0]->SelectedRect().Visible());
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"1 selected"}));
}

TEST_F(PresetWindow, ALockedSlotOnlyShowsThatItIsLocked)
{
    PlayerProfilePresetController presets;
    // Selects slot 0 first, so that there is a selection the locked click could wrongly take away.
    // Sent is then cleared to leave only what the locked click sends.
    ASSERT_TRUE(Click(presets.Slots()[0]->Button()));
    Sent.clear();

    ASSERT_TRUE(Click(presets.Slots()[2]->Button()));

    EXPECT_TRUE(Sent.empty());
    EXPECT_TRUE(presets.Slots()[2]->LockedRect().Visible());
    EXPECT_TRUE(presets.Slots()[0]->SelectedRect().Visible());
    EXPECT_FALSE(presets.Slots()[2]->SelectedRect().Visible());
    EXPECT_EQ(Road.Lines.back(), "2 locked");
}

TEST_F(PresetWindow, OpeningTheWindowRereadsTheConditions)
{
    PlayerProfilePresetController presets;
    // The condition starts to hold after the slots were made, so slot 2 stays locked until opening
    // the window reads it again.
    World.Conditions.Holding.insert("Preset_Veteran");

    ASSERT_TRUE(Click(presets.OpenButton()));

    EXPECT_TRUE(presets.WindowRect().Visible());
    EXPECT_TRUE(presets.Slots()[2]->AvailableRect().Visible());
    // The window has two ways out, the background and the back button; it is opened again in
    // between to try both.
    ASSERT_TRUE(Click(presets.BackgroundButton()));
    EXPECT_FALSE(presets.WindowRect().Visible());
    ASSERT_TRUE(Click(presets.OpenButton()));
    ASSERT_TRUE(Click(presets.BackButton()));
    EXPECT_FALSE(presets.WindowRect().Visible());
}

TEST_F(PresetWindow, OnlyTheFirstProfileRecordSelectsItsActivePreset)
{
    PlayerProfilePresetController presets;
    Protos::PlayerProfileProto profile;
    profile.ActivePresetIndex = 1;
    // The first record selects preset 1. The second names preset 0 but is ignored, so a later
    // record can't override the selection: Sent holds just 1 and slot 1 stays selected.
    State::StateChannels::SendRecord(Protocol::RefTo(profile));
    profile.ActivePresetIndex = 0;
    State::StateChannels::SendRecord(Protocol::RefTo(profile));

    EXPECT_EQ(Sent, (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(presets.Slots()[1]->SelectedRect().Visible());
}

} // namespace
} // namespace Ruvadi::Social::Profile
