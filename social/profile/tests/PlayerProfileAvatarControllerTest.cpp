/*
 * Drives a PlayerProfileAvatarController through opening, applying parts, saving, discarding and
 * switching presets, and checks the look it edits and the calls it sends out. Conflict searches do
 * not finish by themselves: the fixture parks them in m_searches until a test completes them, so a
 * test chooses the order of the answers and whether one fails. The usual path is
 * OnPlayerProfileOpen, ApplyPart, CompleteSearch, then Frame to let the application go on before
 * its result is read. Saves and preset updates pile up in m_avatars, where tests inspect them and
 * answer saves by calling the recorded callbacks.
 */
#include "social/profile/PlayerProfileAvatarController.h"

#include "avatar/api/AvatarEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Component.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "social/profile/ConflictingPartsSubController.h"
#include "social/profile/tests/AvatarEditorTestKit.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

using Testing::Collectables;
using Testing::EditorAvatars;
using PartType = Testing::G::AvPartProto_Type;
using O = Avatar::AvatarCollectableOwnership;

// Stands in for the portrait camera's control: answers each render request with a picture of 256 x 256.
class PortraitStandIn final : public Engine::Component
{
public:
    // An update can come without a render request, so the action is tested before it is called.
    // The picture is handed over inside the update itself, which lets the save tests read Saves
    // straight after SaveCurrentAvatar with no Frame in between.
    void OnElementUpdated()
    {
        const auto request = Camera->GetData().OnRenderAction;
        if (request)
            request(std::make_shared<Engine::Texture2D>(256, 256));
    }
    // Not owned. The fixture sets it before it registers the callback, so it is never null when an
    // update arrives.
    const UI::Framework::CameraElement* Camera = nullptr;
};

// Starts with a look that wears only the jacket, while the jacket, coat and scarf are all owned.
// Parts are named without a prefix when registered or applied ("Coat") and with one inside a look
// ("AVCO_Coat").
class PlayerProfileAvatarControllerTest : public testing::Test
{
protected:
    PlayerProfileAvatarControllerTest()
    {
        m_collectables.Part("Jacket", PartType::UPPER_BODY, O::Owned);
        m_collectables.Part("Coat", PartType::OUTERWEAR, O::Owned);
        m_collectables.Part("Scarf", PartType::NECK, O::Owned);
        Testing::G::PlayerAvatar look;
        look.BodyPart = {"AVCO_Jacket"};
        m_avatars.Look = look;
        // The lambda keeps one handle of the operation and returns another to the controller; both
        // refer to the same search, so completing the kept one wakes the application. The conflict
        // list is shared in the same way: what a test writes into it is what the controller reads.
        m_controller->SetConflictSearch(
            [this](const std::string& partId, std::shared_ptr<std::vector<std::string>> conflicts)
            {
                Engine::AsyncOperation search;
                m_searches.push_back({partId, std::move(conflicts), search});
                return search;
            });
        auto& stand = m_runtime->CreateObject("portrait").AddComponent<PortraitStandIn>();
        stand.Camera = &m_controller->PortraitCamera();
        m_controller->PortraitCamera().RegisterCallback(
            UI::Framework::ElementCallback::Of<&PortraitStandIn::OnElementUpdated>(stand));
    }

    void Frame() { m_editor.Frame(); }
    // Completes the first pending search for the part with the conflicts given.
    void CompleteSearch(const std::string& partId, std::vector<std::string> conflicts)
    {
        // Takes the oldest match, so two searches for one part are completed in the order they
        // were started.
        const auto found = std::find_if(m_searches.begin(), m_searches.end(),
                                        [&](const Search& search) { return search.PartId == partId; });
        // A failed assertion returns from this helper only and the calling test runs on; it also
        // keeps the end iterator from being dereferenced below.
        ASSERT_NE(found, m_searches.end()) << partId;
        *found->Conflicts = std::move(conflicts);
        // The handle is copied because the erase destroys the entry that holds it. The entry goes
        // before the completion, so code woken by Complete may start a new search and grow
        // m_searches without invalidating an iterator still in use.
        const auto operation = found->Operation;
        m_searches.erase(found);
        // The result is null because the conflicts travel in the shared list, not in the
        // operation.
        operation.Complete(nullptr);
    }
    static bool Interactable(const UI::Framework::ButtonElement& button) { return button.Data()._isInteractable; }
    // Needs an avatar: ModifiedAvatar is null when no look is held, so the test without an avatar
    // compares the pointer instead.
    const Testing::G::PlayerAvatar& Edited() { return *m_controller->ModifiedAvatar(); }

    struct Search
    {
        std::string PartId;
        std::shared_ptr<std::vector<std::string>> Conflicts;
        Engine::AsyncOperation Operation;
    };

    // Declared first, so the stage exists before the references below bind to it and before the
    // controller is built, and is destroyed after them.
    Testing::EditorStage m_editor;
    EditorAvatars& m_avatars = m_editor.Avatars;
    Collectables& m_collectables = m_editor.Templates;
    std::shared_ptr<Engine::Runtime>& m_runtime = m_editor.Runtime;
    std::vector<Search> m_searches;
    // Declared last and so destroyed first, while m_searches, which its search callback fills
    // through the captured fixture, is still alive.
    std::shared_ptr<PlayerProfileAvatarController> m_controller = std::make_shared<PlayerProfileAvatarController>();
};

TEST_F(PlayerProfileAvatarControllerTest, AConflictingPartWaitsForThePromptAndACancelLeavesTheLookAsItWas)
{
    m_controller->OnPlayerProfileOpen();
    // With the flags false, true a conflict opens the prompt; with true, false, as in the test of
    // applications in flight together, the same conflict is refused without asking.
    const auto applied = m_controller->ApplyPart("Coat", false, true);
    CompleteSearch("Coat", {"AVCO_Jacket"});
    Frame();
    ASSERT_TRUE(m_controller->IsPromptOpen());
    EXPECT_TRUE(m_controller->PartPromptRect().Visible());
    ASSERT_EQ(m_controller->ConflictRows().size(), 1u);
    // The text is built from the conflicting part's id, and the row's own id ends in its index,
    // here 0 for the single conflict.
    EXPECT_EQ(m_controller->ConflictRows()[0]->Text().GetData()._text, "AvatarCollectable.AVCO_Jacket.Name");
    EXPECT_EQ(m_controller->ConflictRows()[0]->Id(), "list_part_conflict.conflict_sub_0");

    ASSERT_TRUE(UI::Screens::Testing::Click(m_controller->CancelPartButton()));
    // The prompt is hidden by the click itself, while the waiting application is given a frame
    // before its result is read.
    EXPECT_FALSE(m_controller->PartPromptRect().Visible());
    EXPECT_FALSE(m_controller->CancelPartButton().Data()._actionClick) << "the prompt's buttons lose their actions";
    Frame();
    ASSERT_TRUE(applied.IsDone());
    EXPECT_FALSE(applied.Result());
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
    // The discard button doubles as the sign of an unsaved edit: it is interactable only while the
    // edited look differs from the original.
    EXPECT_FALSE(Interactable(m_controller->DiscardButton()));
}

TEST_F(PlayerProfileAvatarControllerTest, AConfirmedConflictTakesTheConflictingPartOffAndPutsTheNewOneOn)
{
    m_controller->OnPlayerProfileOpen();
    const auto applied = m_controller->ApplyPart("Coat", false, true);
    CompleteSearch("Coat", {"AVCO_Jacket"});
    Frame();
    ASSERT_TRUE(UI::Screens::Testing::Click(m_controller->AcceptPartButton()));
    Frame();
    ASSERT_TRUE(applied.IsDone());
    EXPECT_TRUE(applied.Result());
    // The look held only the jacket; the conflict removes it and the coat is added, so one entry
    // remains.
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Coat"}));
    EXPECT_TRUE(Interactable(m_controller->DiscardButton()));

    ASSERT_TRUE(UI::Screens::Testing::Click(m_controller->DiscardButton()));
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
    EXPECT_FALSE(Interactable(m_controller->DiscardButton()));
}

TEST_F(PlayerProfileAvatarControllerTest, ApplicationsInFlightTogetherEachReadTheirOwnConflicts)
{
    m_controller->OnPlayerProfileOpen();
    // Random selection refuses conflicts: the coat's conflict must not leak into the scarf's application.
    const auto coat = m_controller->ApplyPart("Coat", true, false);
    // Started before the coat's search is answered, so both applications are pending at once.
    const auto scarf = m_controller->ApplyPart("Scarf", true, false);
    CompleteSearch("Coat", {"AVCO_Jacket"});
    CompleteSearch("Scarf", {});
    Frame();
    ASSERT_TRUE(coat.IsDone());
    ASSERT_TRUE(scarf.IsDone());
    EXPECT_FALSE(coat.Result());
    EXPECT_TRUE(scarf.Result());
    // The refused coat leaves the jacket on, and the scarf, whose list came back empty, is added
    // after it.
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket", "AVCO_Scarf"}));
    EXPECT_FALSE(m_controller->IsPromptOpen());
}

TEST_F(PlayerProfileAvatarControllerTest, AFailedConflictSearchAppliesNothing)
{
    m_controller->OnPlayerProfileOpen();
    const auto applied = m_controller->ApplyPart("Scarf", false, true);
    // Completed by hand because CompleteSearch can only report success. The list is left
    // untouched, so the error alone tells this case from a search that found no conflict, which
    // would put the scarf on.
    auto search = m_searches.front().Operation;
    search.Complete(nullptr, "no avatar model for the profile");
    Frame();
    ASSERT_TRUE(applied.IsDone());
    EXPECT_FALSE(applied.Result());
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
}

TEST_F(PlayerProfileAvatarControllerTest, WithoutAnAvatarNothingIsEditableAndNothingIsSaved)
{
    m_avatars.Look.reset();
    m_controller->OnPlayerProfileOpen();
    EXPECT_EQ(m_controller->ModifiedAvatar(), nullptr);
    const auto applied = m_controller->ApplyPart("Scarf", false, true);
    // Done without a frame: the request is turned down before any search begins, as the empty
    // m_searches confirms.
    ASSERT_TRUE(applied.IsDone());
    EXPECT_FALSE(applied.Result());
    EXPECT_TRUE(m_searches.empty());
    const auto randomised = m_controller->RandomizeAvatar(true);
    EXPECT_TRUE(randomised.IsDone());
    m_controller->SaveCurrentAvatar({});
    m_controller->Discard();
    EXPECT_TRUE(m_avatars.Saves.empty());
    EXPECT_EQ(m_controller->ModifiedAvatar(), nullptr);
}

TEST_F(PlayerProfileAvatarControllerTest, SavingAnUnchangedLookSendsAndRendersNothing)
{
    m_controller->OnPlayerProfileOpen();
    m_controller->SaveCurrentAvatar({});
    EXPECT_TRUE(m_avatars.Saves.empty());
    EXPECT_FALSE(Interactable(m_controller->DiscardButton()));
}

TEST_F(PlayerProfileAvatarControllerTest, ASaveWithoutAPresetEventUsesTheProfileRecordsSlotNeverMinusOne)
{
    m_controller->OnPlayerProfileOpen();
    // An edit is needed first, since saving an unchanged look sends nothing.
    m_controller->UpdateWeaponDisplayPreference(Testing::G::PlayerAvatar::Types::WeaponDisplayPreference::MELEE);
    m_controller->SaveCurrentAvatar({});
    ASSERT_EQ(m_avatars.Saves.size(), 1u);
    EXPECT_EQ(m_avatars.Saves[0].PresetIndex, 0) << "no record yet: the first slot";
    EXPECT_TRUE(m_avatars.Saves[0].HadImage);

    Protos::PlayerProfileProto profile;
    profile.ActivePresetIndex = 2;
    Core::StaticCh<Protos::PlayerProfileProto>::Send(profile);
    // The first save was never answered, so the edit still counts as unsaved and there is
    // something to send. The direct call does not go through the done button, which is disabled
    // meanwhile.
    m_controller->SaveCurrentAvatar({});
    ASSERT_EQ(m_avatars.Saves.size(), 2u);
    EXPECT_EQ(m_avatars.Saves[1].PresetIndex, 2);
}

TEST_F(PlayerProfileAvatarControllerTest, ARefusedSaveKeepsTheEditAndLetsThePlayerSaveOrDiscardAgain)
{
    m_controller->OnPlayerProfileOpen();
    // A copy, not a pointer, so that the comparison after the failure is against the look as it
    // was before the edit.
    const auto before = *m_controller->OriginalAvatar();
    m_controller->UpdateWeaponDisplayPreference(Testing::G::PlayerAvatar::Types::WeaponDisplayPreference::MELEE);
    bool saved = false;
    m_controller->SaveCurrentAvatar([&] { saved = true; });
    ASSERT_EQ(m_avatars.Saves.size(), 1u);
    EXPECT_FALSE(Interactable(m_controller->DoneButton())) << "no second save while one is on its way";

    m_avatars.Saves[0].OnFailure();
    EXPECT_FALSE(saved);
    EXPECT_EQ(*m_controller->OriginalAvatar(), before);
    EXPECT_EQ(Edited().WeaponDisplayPreference, Testing::G::PlayerAvatar::Types::WeaponDisplayPreference::MELEE);
    EXPECT_TRUE(Interactable(m_controller->DoneButton()));
    EXPECT_TRUE(Interactable(m_controller->DiscardButton()));

    m_controller->SaveCurrentAvatar([&] { saved = true; });
    ASSERT_EQ(m_avatars.Saves.size(), 2u);
    // Only success turns the edited look into the new original, which leaves nothing to discard,
    // and runs the caller's callback.
    m_avatars.Saves[1].OnSuccess();
    EXPECT_TRUE(saved);
    EXPECT_EQ(*m_controller->OriginalAvatar(), Edited());
    EXPECT_FALSE(Interactable(m_controller->DiscardButton()));
}

TEST_F(PlayerProfileAvatarControllerTest, TheFirstPresetEventOnlyRecordsTheSlotAndTheNextSwitchesThroughTheServer)
{
    m_controller->OnPlayerProfileOpen();
    int completions = 0;
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 1,
                                                               .OnSetIndex = [&]
                                                               {
                                                                   ++completions;
                                                               }});
    EXPECT_EQ(m_controller->ActivePresetIndex(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(m_avatars.ActivePresetCalls.empty());

    Protos::PresetData slot;
    slot.BodyPart = {"AVCO_Coat"};
    // An engaged answer stands for a server that accepts the switch; an empty optional, as in the
    // refusal test, stands for one that does not.
    m_avatars.ActivePresetAnswer = slot;
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 2,
                                                               .OnSetIndex = [&]
                                                               {
                                                                   ++completions;
                                                               }});
    EXPECT_EQ(m_avatars.ActivePresetCalls, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(m_controller->ActivePresetIndex(), 2);
    ASSERT_EQ(m_avatars.PresetUpdates.size(), 1u);
    // Leaving slot 1 for slot 2 stores the jacket under 1 before the coat from the answer replaces
    // it in the edited look.
    EXPECT_EQ(m_avatars.PresetUpdates[0].Index, 1u) << "the look is kept in the slot it leaves";
    EXPECT_EQ(m_avatars.PresetUpdates[0].BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Coat"}));
    EXPECT_FALSE(Interactable(m_controller->DiscardButton())) << "a preset is no edit to discard";
}

TEST_F(PlayerProfileAvatarControllerTest, ASlotWithoutPartsKeepsTheLookAndStoresItInThatSlot)
{
    m_controller->OnPlayerProfileOpen();
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 0, .OnSetIndex = {}});
    // An answer without parts is still an acceptance, unlike no answer at all. The empty
    // OnSetIndex in these events also requires the controller to cope with a missing callback.
    m_avatars.ActivePresetAnswer = Protos::PresetData{};
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 1, .OnSetIndex = {}});
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
    // One update is for the slot being left, the other fills the empty slot 1 with the look that
    // was kept.
    ASSERT_EQ(m_avatars.PresetUpdates.size(), 2u);
    EXPECT_EQ(m_avatars.PresetUpdates[1].Index, 1u);
    EXPECT_EQ(m_avatars.PresetUpdates[1].BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
}

TEST_F(PlayerProfileAvatarControllerTest, ARefusedPresetSwitchLeavesTheSlotAndTheLook)
{
    m_controller->OnPlayerProfileOpen();
    // Uses up the first event, which only records its slot, so that the next one is a real switch.
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 0, .OnSetIndex = {}});
    m_avatars.ActivePresetAnswer.reset();
    Core::StaticCh<Avatar::EvtAvatarPresetIndexUpdated>::Send({.PresetIndex = 2, .OnSetIndex = {}});
    EXPECT_EQ(m_controller->ActivePresetIndex(), 0);
    // The outgoing look is stored only once the switch is accepted, so a refusal writes to no
    // slot.
    EXPECT_TRUE(m_avatars.PresetUpdates.empty());
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));
}

TEST_F(PlayerProfileAvatarControllerTest, AStepWaitingOnThePromptEndsQuietlyWhenTheEditorGoes)
{
    m_controller->OnPlayerProfileOpen();
    const auto applied = m_controller->ApplyPart("Coat", false, true);
    CompleteSearch("Coat", {"AVCO_Jacket"});
    Frame();
    ASSERT_TRUE(m_controller->IsPromptOpen());
    // Destroys the controller while its application still waits for an answer. The handle held by
    // the test outlives it and must report abandonment rather than a result.
    m_controller.reset();
    Frame();
    EXPECT_TRUE(applied.IsAbandoned());
}

} // namespace
} // namespace Ruvadi::Social::Profile
