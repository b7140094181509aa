// The villain spawn overview: what a selection fills in (avatar and enemy, level, place, crime type, quest, rewards,
// cost and its colour), the go button by distance and affordability, go and close through the animator's hide, the
// reward preview and the quest details, and a spawn without an enemy, which closes the overview and ends the
// interaction at once.

#include "map/screens/VillainSpawnOverviewController.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "economy/api/IRewardHelper.h"
#include "engine/TextAsset.h"
#include "engine/tween/Animator.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/text/TextManager.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

using namespace Testing;
using Band = MapEntityInteractionState;
using Overview = VillainSpawnOverviewController;
using testing::ElementsAre;
using testing::IsEmpty;

// Pure green and pure red differ in two channels, so a cost text that took the wrong one of the
// pair fails the colour comparison plainly.
constexpr Engine::Color kAffordable(0, 1, 0, 1);
constexpr Engine::Color kUnaffordable(1, 0, 0, 1);

// Builds the visuals in order: one prefab entry that names no character, unless prefabFirst is
// false, then one actor entry per string. An empty string still adds an actor entry, just without
// a character. So {"", "hero_vexa", "hero_twin"} gives four visuals, and the first that names a
// character is the third. Order matters, because the enemy is expected to be that first named
// actor.
Protos::EncounterSpawnProto Spawn(const std::string& id, const std::string& encounter,
                                  const std::vector<std::string>& actors, bool prefabFirst = true)
{
    Protos::EncounterSpawnProto spawn;
    spawn.Id = id;
    spawn.RefEncEncounterId = encounter;
    if (prefabFirst)
        spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "prefab_crate";
    for (const auto& actor : actors)
        spawn.VisualReferences.emplace_back().MutableVisualObjectActor().RefCiCharacter = actor;
    return spawn;
}

// Counts the events the overview sends to the map screen.
struct SentEvents
{
    int Opened = 0;
    int Closed = 0;
    int Stopped = 0;
    // Declared after the counters, so they are already zero when the handlers are registered, and
    // the list is destroyed before them. The handlers capture this, so the struct must stay where
    // it was built: a copy or a move would leave them counting in the old object.
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<EvtVillainSpawnOpened>::Subscribe([this](const auto&) { ++Opened; });
        list.Move(Core::StaticCh<EvtVillainSpawnClosed>::Subscribe([this](const auto&) { ++Closed; }));
        list.Move(Core::StaticCh<EntityStopInteraction>::Subscribe([this](const auto&) { ++Stopped; }));
        return list;
    }();
};

// The reward lookup the economy installs, reduced to what the preview asks: a box option gives its box's items.
class BoxRewards final : public Economy::IRewardHelper
{
public:
    // Items by reward box id. A test sees a preview just for the boxes put in here, whatever the
    // template store holds.
    std::map<std::string, BoxItems> Boxes;

    // Hands back a pointer to the caller's own vector in the order it came, with no sorting. The
    // pointer lasts as long as that vector does.
    Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const override
    {
        return &awards;
    }
    Core::Result<BoxItems> GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& option,
                                                      std::span<const std::string> /*additionalData*/) const override
    {
        // The oneof case is checked before the id is read, so an option of another kind goes to
        // end() and takes the same NotFound failure as a box that isn't in the map.
        const auto found =
            option.RewardTypeCase() == Protos::Gmt::RewardOptionProto::RewardTypeOneofCase::RefRbRewardBoxId
                ? Boxes.find(option.RefRbRewardBoxId())
                : Boxes.end();
        if (found == Boxes.end())
            return Core::Result<BoxItems>::Fail(Core::ErrorCode::NotFound, "no such reward box");
        return found->second;
    }
    Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& /*vaultItem*/, int /*starsEarned*/,
                               const Protos::Common::EncounterSource& /*encounterSource*/) const override
    {
        return std::vector<std::int32_t>{};
    }
    // Copies the items as they are. A box nested among them would stay an item and would not be
    // opened.
    Core::Result<BoxItems> FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto> items) const override
    {
        return BoxItems(items.begin(), items.end());
    }
};

class VillainOverview : public testing::Test
{
protected:
    // The members, and with them the swapped singletons, are already in place when this body runs.
    // What is left is to fill the fakes and then build the controller, which comes at the end so
    // that it finds colours, spawns, templates and texts ready.
    VillainOverview()
    {
        Stage.Ui.Colours.StoreCostColorAffordable = kAffordable;
        Stage.Ui.Colours.StoreCostColorUnaffordable = kUnaffordable;
        // What an encounter id counts as decides whether its spawn is tracked. "spawn-giver" has a
        // character to show like the others, but it points at "giver", which is listed here as
        // something other than a combat.
        Lookups.Combats = {"fight", "other-fight"};
        Lookups.Others = {"giver"};
        // Fills the {n1} of the level text added below, which is how the overview comes to show
        // "Level 7".
        Lookups.Levels["fight"] = 7;
        // Banks is the one category given a label here. The crime type cases use Bars as a place
        // that is known but has no label.
        Lookups.Labels[Protos::Common::RuvadiLocationCategory::Banks] = "Bank";
        // The prefab and the nameless actor both stand before "hero_vexa", so the enemy is found
        // only by passing over them. "hero_twin" behind it shows that the search stops at the
        // first match.
        World.Plugin.Stream.Put("spawn-300", Spawn("spawn-300", "fight", {"", "hero_vexa", "hero_twin"}));
        // Differs from spawn-300 in encounter, enemy and leading prefab, so a second selection has
        // a visible change to make: the enemy goes from "hero_vexa" to "hero_twin".
        World.Plugin.Stream.Put("spawn-301", Spawn("spawn-301", "other-fight", {"hero_twin"}, false));
        // Holds just the prefab and no actor, which makes it the spawn without an enemy.
        World.Plugin.Stream.Put("spawn-crates", Spawn("spawn-crates", "fight", {}));
        World.Plugin.Stream.Put("spawn-giver", Spawn("spawn-giver", "giver", {"hero_vexa"}));

        Entities::Testing::Templates templates;
        // Two items, of which the overview is expected to show the first: the count 25 and the
        // image of VI_Key. The gem is there to catch a display that takes the last item or adds
        // them up. The key is filled completely before the next emplace_back, because growing a
        // vector can move its elements and leave the reference dangling.
        auto& keys = templates.Add<Protos::Gmt::CostBoxProto>("keys").MutableCostBox();
        auto& key = keys.Items.emplace_back();
        key.RefViItem = "VI_Key";
        key.Count = 25;
        keys.Items.emplace_back().RefViItem = "VI_Gem";
        // A box that exists but asks for nothing. It must count as no cost, just like a missing
        // box.
        templates.Add<Protos::Gmt::CostBoxProto>("empty").MutableCostBox();
        auto& loot = templates.Add<Protos::Gmt::RewardBoxProto>("loot").MutableRewardBox();
        loot.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "VI_Coin";
        loot.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "VI_Gem";
        // The fake reward helper gets its own copy, so the items have to be added to the template
        // first. Anything added to loot after this would be missing from the preview.
        Rewards->Boxes["loot"] = loot.Items;
        // The three tasks cover the ways a quest is matched. This one qualifies by its place task,
        // "villain_stat" by its stat key, and "walk" has a stat key too, but for combats in
        // general, so it must not match. The thresholds 3 and 5 decide when a quest counts as
        // done.
        auto& villainTask = templates.Add<Protos::Gmt::TaskProto>("beat_villains").MutableTask();
        villainTask.MutablePouTask().Task = Protos::Gmt::PouTaskEnum::TASK_POU_VILLAIN_SPAWN_COMBATS_RESOLVED;
        villainTask.Threshold = 3;
        auto& statTask = templates.Add<Protos::Gmt::TaskProto>("villain_stat").MutableTask();
        statTask.MutableStatKey().SetStat(Protos::Common::StatIdEnum::STAT_PLAYER_VILLAIN_SPAWN_COMBATS_RESOLVED);
        statTask.Threshold = 5;
        auto& otherTask = templates.Add<Protos::Gmt::TaskProto>("walk").MutableTask();
        otherTask.MutableStatKey().SetStat(Protos::Common::StatIdEnum::STAT_PLAYER_COMBATS_RESOLVED);
        otherTask.Threshold = 5;
        // Stored under the id of the quest itself, not of its task: the portrait is looked up by
        // "quest-villains".
        templates.Add<Protos::Gmt::QuestGiverProto>("quest-villains").MutableQuestGiver().U3DRefQuestImage =
            "quest_portrait";
        templates.Into(Store);

        // Just two entries are given. For other texts the tests expect the key itself, such as
        // "UI.Label.go_btn", so adding an entry for one of those keys here would change what they
        // see.
        EXPECT_TRUE(Texts.AddTextAsset(Engine::TextAsset("UI", R"({"ValueTable":[
            {"Key":"Spawn.VillainSpawn.Enemy_level_label_text","Value":"Level {n1}"},
            {"Key":"Spawn.Location_CrimeType","Value":"A robbery at the bank"}]})"),
                                       "UI"));
        Controller = std::make_unique<Overview>();
    }

    // Gives a spawn source with a crime type, but without a place or a reward. It is returned by
    // value, so a test can add those, or clear the crime type, before it opens the overview. An
    // empty costBox means that the spawn costs nothing.
    static State::EncounterSourceWrapper Source(const std::string& spawnId, const std::string& costBox = "")
    {
        State::EncounterSourceWrapper wrapper;
        wrapper.EncounterSource.RefCbpCostBoxEntry = costBox;
        auto& spawn = wrapper.EncounterSource.MutableSpawn();
        spawn.SpawnId = spawnId;
        spawn.CrimeTypeId = "Robbery";
        return wrapper;
    }
    // The band travels inside the threshold settings. This is where the overview learns how far
    // away the player is, since the selection that follows carries no distance.
    static void Tap(const std::string& id, Band band)
    {
        Protos::Gmt::MapEntityThresholdSettings settings;
        settings.MapEntityInteractionState = band;
        Core::StaticCh<EntityInteraction>::Send(
            EntityInteraction(id, MapEntityKind::EncounterSpawn, settings, {}, false, {}, true));
    }
    // The map screen's road: the tap, then the selection of the spawn's combat.
    void Open(const State::EncounterSourceWrapper& source, Band band = Band::FAR, bool queue = false,
              FinishCallback finished = FinishCallback([] {}))
    {
        // The tap must come first, because it starts the tracking of the spawn and supplies the
        // band by which go is enabled. The selection names "fight" whichever spawn is used, even
        // for spawn-301, whose own record points at "other-fight".
        const auto& id = source.EncounterSource.Spawn().SpawnId;
        Tap(id, band);
        Core::StaticCh<EvtVillainSpawnSelected>::Send(EvtVillainSpawnSelected(
            "fight", source, [](const Combat::Presentation::EvtEncounterResolved&) {}, queue, std::move(finished)));
    }
    // Stands in for the animator, which doesn't run here: a show or a hide ends only when a test
    // calls this with "crime-opened" or "crime-hide". A failed ASSERT leaves just this helper, so
    // the calling test carries on, though it is marked as failed.
    void Notify(const char* name)
    {
        // A copy, so the handler being called stays alive even if it makes the controller change
        // its dictionary.
        const auto actions = *Controller->TransitionAnimator().GetData().notificationDictionary;
        ASSERT_TRUE(actions.contains(name)) << name;
        actions.at(name)(UI::Framework::AnimatorUIControlNotification(name, {}, {}));
    }
    // Empty as long as no trigger was set. An empty optional differs from every hash, so comparing
    // it with Hash("Show") works in both cases.
    [[nodiscard]] std::optional<int> Trigger() const
    {
        return Controller->TransitionAnimator().GetData()._animatorParamHash;
    }
    static int Hash(const char* name) { return Engine::Animator::StringToHash(name); }
    [[nodiscard]] std::string Text(const UI::Framework::TextElement& text) const { return text.Data()._text; }

    // The order of these members matters. Each fake stands before the Restore that installs it,
    // and members are destroyed in reverse, so the former singleton is put back before the fake
    // goes away. The controller stands last and is destroyed first, while its services are still
    // installed.
    ElementStage Stage;
    Entities::Testing::Sources World;
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    FakeEncounterLookups Lookups;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore LookupsSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Lookups);
    StartedEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Encounters);
    AffordingVault Vault;
    Core::Singleton<State::IVaultManager>::Restore VaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
    ListedQuests Quests;
    Core::Singleton<State::IQuestGiverManager>::Restore QuestsSwap =
        Core::Singleton<State::IQuestGiverManager>::Temp(Quests);
    std::shared_ptr<BoxRewards> Rewards = std::make_shared<BoxRewards>();
    Core::Singleton<Economy::IRewardHelper>::Restore RewardsSwap =
        Core::Singleton<Economy::IRewardHelper>::Temp(Rewards);
    RecordingParts Parts;
    Core::Singleton<UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(Parts);
    UI::Framework::Text::TextManager Texts;
    Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    SentEvents Sent;
    // Made last, once the colours are set: it reads them at creation.
    std::unique_ptr<Overview> Controller;
};

TEST_F(VillainOverview, ASelectionFillsTheOverviewAndShowsIt)
{
    auto source = Source("spawn-300");
    // Mutable() creates the place, which Source leaves unset. Its picture is what should take over
    // from the environment background.
    source.EncounterSource.MutableSpawn().LocationCategoryWrapper.Mutable().MutablePouInfo().ImgUrl = "https://x/p.jpg";
    Open(source);

    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_TRUE(Controller->MainRect().Visible());
    EXPECT_FALSE(Controller->RewardPreviewRect().Visible());
    EXPECT_EQ(Trigger(), Hash("Show"));
    EXPECT_FALSE(Controller->IsHiding());
    EXPECT_EQ(Controller->EncounterId(), "fight");
    EXPECT_EQ(Controller->SpawnId(), "spawn-300");

    // The avatar faces the first actor of the spawn's visuals that names a character.
    EXPECT_TRUE(Controller->AvatarModel().Data()._isAvatar);
    EXPECT_TRUE(Controller->AvatarCamera().GetData().Active);
    EXPECT_EQ(Controller->AvatarCamera().GetData().RenderTextureDisplayCount, 1);
    EXPECT_EQ(Controller->EnemyModel().Data()._charId, "hero_vexa");
    EXPECT_TRUE(Controller->EnemyCamera().GetData().Active);
    EXPECT_EQ(Text(Controller->EnemyNameText()),
              Texts.GetCharacterTextValueKey(UI::Framework::CharacterFieldEnum::HeroName, "hero_vexa"));
    EXPECT_EQ(Text(Controller->EnemyLevelText()), "Level 7");
    EXPECT_EQ(Text(Controller->RewardsHeaderText()), "UI.Rewards.RewardsHeader");
    EXPECT_EQ(Controller->GoButton().Data()._text, "UI.Label.go_btn");
    // The place's photo replaces the environment background.
    EXPECT_EQ(Lookups.Populated, 1);
    EXPECT_TRUE(Controller->PouPoiImage().Visible());
    EXPECT_FALSE(Controller->EnvironmentBgParent().Visible());
    EXPECT_EQ(Controller->CrimeTypeIcon().Data()._imagePath, "UI_Icon_Robbery_CrimeType");

    // The band defaults to FAR, so go is disabled although the spawn costs nothing and counts as
    // affordable.
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("state spawn-300 cost '' affordable go disabled"));
    // The Show trigger alone tells the map nothing. The opened event waits for the animator to
    // report the end of the show, hence 0 here and 1 after the notification.
    EXPECT_EQ(Sent.Opened, 0);
    Notify("crime-opened");
    EXPECT_EQ(Sent.Opened, 1);
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("state spawn-300 cost '' affordable go disabled", "opened spawn-300"));
}

TEST_F(VillainOverview, ARefillDoesNotStartTheRenderTexturesTwice)
{
    Open(Source("spawn-300"));
    // Selected without a close in between. Starting the textures again would bring the count to 2,
    // while a close is expected to bring it back to 0.
    Open(Source("spawn-301"));
    EXPECT_EQ(Controller->EnemyModel().Data()._charId, "hero_twin");
    EXPECT_EQ(Controller->AvatarCamera().GetData().RenderTextureDisplayCount, 1);
    EXPECT_EQ(Controller->EnemyCamera().GetData().RenderTextureDisplayCount, 1);
}

// CanAfford is the vault's answer and Affordable is the overview's verdict. They differ where
// there is nothing to pay: an empty or unknown box is affordable even if the vault says no.
// GoEnabled needs both that verdict and a near player.
struct CostCase
{
    const char* Name;
    const char* CostBox;
    bool CanAfford;
    Band Distance;
    bool CostShown;
    const char* Count;
    bool Affordable;
    bool GoEnabled;
};

// The fixture is built anew for each parameter, so a vault answer set by one case doesn't reach
// the next.
class VillainOverviewCost : public VillainOverview, public testing::WithParamInterface<CostCase>
{
};

TEST_P(VillainOverviewCost, TheCostItsColourAndTheGoButton)
{
    const auto& c = GetParam();
    Vault.CanAffordAll = c.CanAfford;
    Open(Source("spawn-300", c.CostBox), c.Distance);

    EXPECT_EQ(Controller->CostParent().Visible(), c.CostShown);
    EXPECT_EQ(Controller->Affordable(), c.Affordable);
    // The button follows affordability alone, not distance. In AffordableFar it can still be
    // pressed while GoEnabled is false, which is what lets a tap from afar answer with a request
    // to move closer.
    EXPECT_EQ(Controller->GoButton().Data()._isInteractable, c.Affordable);
    EXPECT_EQ(Controller->CostText().Data()._color, c.Affordable ? kAffordable : kUnaffordable);
    EXPECT_EQ(Controller->GoEnabled(), c.GoEnabled);
    // A hidden cost may hold any text or image, so these are compared only when it is shown.
    if (c.CostShown)
    {
        EXPECT_EQ(Text(Controller->CostText()), c.Count);
        EXPECT_EQ(Controller->CostImage().Data()._imagePath, "reward image of VI_Key");
    }
    // Puts together the full line. AffordableFar, for instance, gives "state spawn-300 cost '25'
    // affordable go disabled". ElementsAre with a single entry also checks that one selection
    // reports its state exactly once.
    const std::string expected = std::string("state spawn-300 cost '") + c.Count + "' " +
                                 (c.Affordable ? "affordable" : "unaffordable") + " go " +
                                 (c.GoEnabled ? "enabled" : "disabled");
    EXPECT_THAT(Stage.Road.Lines, ElementsAre(expected));
}

// EmptyBox and UnknownBox set the vault to refuse on purpose, to show that it has no say when
// there is no cost. The last argument turns Name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Costs, VillainOverviewCost,
    testing::Values(CostCase{"NoCostNear", "", true, Band::NEAR, false, "", true, true},
                    CostCase{"NoCostFar", "", true, Band::FAR, false, "", true, false},
                    CostCase{"EmptyBox", "empty", false, Band::NEAR, false, "", true, true},
                    CostCase{"UnknownBox", "no_such_box", false, Band::NEAR, false, "", true, true},
                    CostCase{"AffordableNear", "keys", true, Band::NEAR, true, "25", true, true},
                    CostCase{"AffordableFar", "keys", true, Band::MID_1, true, "25", true, false},
                    CostCase{"UnaffordableNear", "keys", false, Band::NEAR, true, "25", false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VillainOverview, WithoutAColourConfigurationTheCostKeepsItsColour)
{
    Stage.Ui.WithColours = false;
    // The controller from the fixture has already read the colours, so a new one is needed to see
    // the change. The new one is built before the assignment destroys the old one, so for a moment
    // both exist.
    Controller = std::make_unique<Overview>();
    Vault.CanAffordAll = false;
    Open(Source("spawn-300", "keys"));
    // A default colour means that the text was left alone. The button is still disabled, so
    // affordability doesn't hang on the colours being there.
    EXPECT_EQ(Controller->CostText().Data()._color, Engine::Color());
    EXPECT_FALSE(Controller->GoButton().Data()._isInteractable);
}

TEST_F(VillainOverview, FromTooFarGoAsksToMoveCloserAndWalkingCloserEnablesIt)
{
    Open(Source("spawn-300", "keys"), Band::MID_2);
    Notify("crime-opened");
    // Grey but still clickable: the spawn is affordable, and just the distance is wrong.
    EXPECT_TRUE(Controller->GoButton().Data()._grayscaleEnabled);

    ASSERT_TRUE(Click(Controller->GoButton()));
    ASSERT_EQ(Stage.Notices.Shown.size(), 1u);
    EXPECT_EQ(Stage.Notices.Shown[0].Type, UI::Framework::MapInteractionType::MOVE_CLOSER);
    // The refused go must leave the overview as it was, with no hide begun and Show still the last
    // trigger.
    EXPECT_FALSE(Controller->IsHiding());
    EXPECT_EQ(Trigger(), Hash("Show"));

    // The same spawn id with a nearer band. The open overview takes it over without a new tap or
    // selection, and reports a second state line.
    Core::StaticCh<EvtEntityInteractStateUpdate>::Send({"spawn-300", Band::NEAR});
    EXPECT_FALSE(Controller->GoButton().Data()._grayscaleEnabled);
    ASSERT_TRUE(Click(Controller->GoButton()));
    EXPECT_TRUE(Controller->IsHiding());
    EXPECT_TRUE(Controller->DismissIsGo());
    EXPECT_EQ(Trigger(), Hash("Hide"));
    // Tracking ends with the accepted go itself, before the hide has finished.
    EXPECT_FALSE(Controller->IsTracking());

    // Both clicks are logged, the refused one too, and the second state line falls between them.
    EXPECT_THAT(Stage.Road.Lines,
                ElementsAre("state spawn-300 cost '25' affordable go disabled", "opened spawn-300", "button btn_go",
                            "state spawn-300 cost '25' affordable go enabled", "button btn_go"));
}

TEST_F(VillainOverview, GoStartsTheEncounterOnceHidden)
{
    auto source = Source("spawn-300", "keys");
    // Opened as a step of the queue, so that the flag can be checked when it reaches the encounter
    // manager below.
    Open(source, Band::NEAR, true);
    Notify("crime-opened");
    ASSERT_TRUE(Click(Controller->GoButton()));
    // A close while the hide runs is ignored: it neither stops the interaction nor turns the go into a close.
    ASSERT_TRUE(Click(Controller->CloseButton()));
    EXPECT_EQ(Sent.Stopped, 0);
    // The click only begins the hide. The encounter must wait for "crime-hide", or it would start
    // under an overview that is still visible.
    EXPECT_TRUE(Encounters.Started.empty());

    Notify("crime-hide");
    EXPECT_FALSE(Controller->ParentRect().Visible());
    ASSERT_EQ(Encounters.Started.size(), 1u);
    EXPECT_EQ(Encounters.Started[0].Id, "fight");
    EXPECT_EQ(Encounters.Started[0].Source.EncounterSource.Spawn().SpawnId, "spawn-300");
    EXPECT_EQ(Encounters.Started[0].Source.EncounterSource.RefCbpCostBoxEntry, "keys");
    EXPECT_TRUE(Encounters.Started[0].HasCompletion);
    EXPECT_TRUE(Encounters.Started[0].IsPlayerExperienceQueue);
    // On the go path the encounter takes over, so the map is told neither that the overview closed
    // nor that the interaction stopped.
    EXPECT_EQ(Sent.Closed, 0);
    EXPECT_EQ(Sent.Stopped, 0);

    // A second end of the hide starts nothing more.
    Notify("crime-hide");
    EXPECT_EQ(Encounters.Started.size(), 1u);
}

TEST_F(VillainOverview, CloseHidesResetsAndReturnsToTheMap)
{
    Open(Source("spawn-300"), Band::NEAR);
    Notify("crime-opened");
    ASSERT_TRUE(Click(Controller->CloseButton()));
    EXPECT_EQ(Trigger(), Hash("Hide"));
    // The two events of a close come at different times: the interaction stops with the click,
    // while the closed event waits for the end of the hide.
    EXPECT_EQ(Sent.Stopped, 1);
    EXPECT_FALSE(Controller->IsTracking());
    // Click returns true for a press the controller ignores as well, so the proof lies in the
    // counter staying at 1 and in the flag below.
    ASSERT_TRUE(Click(Controller->CloseButton())); // ignored while hiding
    ASSERT_TRUE(Click(Controller->GoButton()));    // and so is go
    EXPECT_EQ(Sent.Stopped, 1);
    // The late go must not turn a running close into the start of an encounter.
    EXPECT_FALSE(Controller->DismissIsGo());

    Notify("crime-hide");
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_EQ(Sent.Closed, 1);
    EXPECT_TRUE(Encounters.Started.empty());
    EXPECT_EQ(Controller->EncounterId(), "");
    EXPECT_FALSE(Controller->AvatarCamera().GetData().Active);
    EXPECT_FALSE(Controller->EnemyCamera().GetData().Active);
    EXPECT_EQ(Controller->AvatarCamera().GetData().RenderTextureDisplayCount, 0);
    EXPECT_EQ(Controller->EnemyCamera().GetData().RenderTextureDisplayCount, 0);
    // The avatar's model was unloaded.
    EXPECT_FALSE(Controller->AvatarModel().Data()._isAvatar);
    // The line still names the spawn although the encounter id has been cleared, so the spawn's id
    // must remain at hand until the close is reported.
    EXPECT_EQ(Stage.Road.Lines.back(), "closed spawn-300");
}

TEST_F(VillainOverview, AShowCutShortByCloseDoesNotTellTheMapItOpened)
{
    Open(Source("spawn-300"), Band::NEAR);
    // Pressed while the show is still running, before "crime-opened". The late notification must
    // then do nothing, but the close still has to be reported. A listener can therefore get a
    // closed event without an opened one before it.
    ASSERT_TRUE(Click(Controller->CloseButton()));
    Notify("crime-opened"); // the showing state's visit ended early
    Notify("crime-hide");
    EXPECT_EQ(Sent.Opened, 0);
    EXPECT_EQ(Sent.Closed, 1);
    EXPECT_THAT(Stage.Road.Lines, testing::Not(testing::Contains("opened spawn-300")));
}

TEST_F(VillainOverview, AStrayEndOfHideIsIgnored)
{
    Open(Source("spawn-300"), Band::NEAR);
    // Neither go nor close was pressed, so there is no dismissal to complete. Acting on it would
    // take away an overview the player is still using.
    Notify("crime-hide");
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_EQ(Sent.Closed, 0);
    EXPECT_TRUE(Encounters.Started.empty());
}

TEST_F(VillainOverview, WithoutAnEncounterManagerGoReturnsToTheMap)
{
    // Replaces the fixture's manager with an empty pointer until the end of the test. It has to
    // last that long, because the manager is needed only when the hide ends. As a local it is
    // undone before the fixture's own swap, which keeps the restores in reverse order.
    auto none = Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(
        std::shared_ptr<Combat::Presentation::IEncounterManager>());
    Open(Source("spawn-300"), Band::NEAR);
    ASSERT_TRUE(Click(Controller->GoButton()));
    Notify("crime-hide");
    EXPECT_FALSE(Controller->ParentRect().Visible());
    // With nobody to start the encounter, the go ends like a close and sends both events. Without
    // them the map would stay in the interaction.
    EXPECT_EQ(Sent.Closed, 1);
    EXPECT_EQ(Sent.Stopped, 1);
}

TEST_F(VillainOverview, ASpawnWithoutAnEnemyClosesAtOnceAndEndsTheInteraction)
{
    // Must exist before the selection, since the error is logged while the overview is being
    // filled.
    Core::Testing::LogCapture log;
    Open(Source("spawn-crates"), Band::NEAR);

    EXPECT_THAT(log.Texts(), testing::Contains(testing::HasSubstr(Overview::kNoEnemyError)));
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_NE(Trigger(), Hash("Show"));
    // Both events arrive within the selection itself, with no animator notification. As nothing
    // was shown, there is no hide whose end could send them later.
    EXPECT_EQ(Sent.Closed, 1);
    EXPECT_EQ(Sent.Stopped, 1);
    EXPECT_FALSE(Controller->EnemyCamera().GetData().Active);
    EXPECT_FALSE(Controller->IsTracking());
    // No state line comes before this one: the overview gives up before it reports a cost or a go
    // button.
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("closed spawn-crates"));
}

// A player experience queue's step waits for the overview it opened: an overview that ends without its encounter
// ends the step once, and one that starts its encounter leaves the step to the encounter.
enum class QueuedEnd
{
    Closed,
    NoEnemy,
    ReplacedByAnotherSelection,
    GoWithoutAnEncounterManager,
    GoStartsTheEncounter,
};

struct QueuedEndCase
{
    const char* Name;
    QueuedEnd End;
    // How many times the step's callback has run, checked right after the ending and again after
    // another overview has been opened and closed.
    int Finished;
};

class VillainOverviewQueued : public VillainOverview, public testing::WithParamInterface<QueuedEndCase>
{
};

TEST_P(VillainOverviewQueued, AQueuedOverviewEndedWithoutItsEncounterFinishesTheStep)
{
    const QueuedEnd end = GetParam().End;
    int finished = 0;
    // Each run counts through its own local variable, which the callback holds by reference. The
    // controller is destroyed after the test body, so a call made that late would touch a variable
    // that no longer exists. The second round below checks that no call is left over.
    Open(Source(end == QueuedEnd::NoEnemy ? "spawn-crates" : "spawn-300"), Band::NEAR, true,
         FinishCallback([&finished] { ++finished; }));
    // For NoEnemy the overview has already closed by now, so this notification also checks that a
    // late one changes nothing.
    Notify("crime-opened");
    switch (end)
    {
    case QueuedEnd::Closed:
        ASSERT_TRUE(Click(Controller->CloseButton()));
        Notify("crime-hide");
        break;
    case QueuedEnd::NoEnemy:
        // Nothing to do: opening the overview was enough to end it and finish the step.
        break;
    case QueuedEnd::ReplacedByAnotherSelection:
        // This selection has its own callback, which does nothing. The count can therefore rise
        // only if the replaced overview finishes its step.
        Open(Source("spawn-301"));
        break;
    case QueuedEnd::GoWithoutAnEncounterManager:
    {
        // The braces are required, as a switch may not jump past an initialised variable into a
        // later case. They also bring the fixture's manager back before the follow-up overview
        // below.
        auto none = Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(
            std::shared_ptr<Combat::Presentation::IEncounterManager>());
        ASSERT_TRUE(Click(Controller->GoButton()));
        Notify("crime-hide");
        break;
    }
    case QueuedEnd::GoStartsTheEncounter:
        ASSERT_TRUE(Click(Controller->GoButton()));
        Notify("crime-hide");
        ASSERT_EQ(Encounters.Started.size(), 1u);
        break;
    }
    EXPECT_EQ(finished, GetParam().Finished);
    // Nothing finishes it a second time.
    Open(Source("spawn-301"), Band::NEAR);
    ASSERT_TRUE(Click(Controller->CloseButton()));
    Notify("crime-hide");
    EXPECT_EQ(finished, GetParam().Finished);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, VillainOverviewQueued,
    testing::Values(QueuedEndCase{"Closed", QueuedEnd::Closed, 1}, QueuedEndCase{"NoEnemy", QueuedEnd::NoEnemy, 1},
                    QueuedEndCase{"ReplacedByAnotherSelection", QueuedEnd::ReplacedByAnotherSelection, 1},
                    QueuedEndCase{"GoWithoutAnEncounterManager", QueuedEnd::GoWithoutAnEncounterManager, 1},
                    QueuedEndCase{"GoStartsTheEncounter", QueuedEnd::GoStartsTheEncounter, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VillainOverview, ASourceWithoutASpawnHasNoEnemyNorCrimeType)
{
    State::EncounterSourceWrapper daily;
    // Choosing a daily source leaves the spawn unset, so there are no visuals to find an enemy in.
    daily.EncounterSource.MutableDaily().SlotId = "slot";
    // Sent directly, because Open would tap a spawn id that this source doesn't have. The
    // callbacks are empty, so the immediate ending has to manage without them. Closed and stopped
    // are each expected once even though no tap came first.
    Core::StaticCh<EvtVillainSpawnSelected>::Send(EvtVillainSpawnSelected("fight", daily, {}, false, {}));
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_FALSE(Controller->CrimeTypeText().Visible());
    EXPECT_EQ(Sent.Closed, 1);
    EXPECT_EQ(Sent.Stopped, 1);
}

TEST_F(VillainOverview, ASpawnWithoutACrimeTypeShowsNoCrimeType)
{
    auto source = Source("spawn-300");
    // Just the crime type is missing. The enemy is still found, so the overview opens and hides
    // the crime text and icon alone.
    source.EncounterSource.MutableSpawn().CrimeTypeId.clear();
    Open(source);
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_FALSE(Controller->CrimeTypeText().Visible());
    EXPECT_FALSE(Controller->CrimeTypeIcon().Data()._isActive);
}

struct CrimeCase
{
    const char* Name;
    // No value leaves the place out of the source altogether, which is a different input from a
    // place set to Default. Both must fall back to the plain name.
    std::optional<Protos::Common::RuvadiLocationCategory> Category;
    bool Resolved;
};

class VillainOverviewCrime : public VillainOverview, public testing::WithParamInterface<CrimeCase>
{
};

TEST_P(VillainOverviewCrime, TheCrimeTypeNamesThePlaceOnlyWhenItHasALabel)
{
    const auto& c = GetParam();
    auto source = Source("spawn-300");
    if (c.Category)
        source.EncounterSource.MutableSpawn().LocationCategoryWrapper.Mutable().LocationCategoryId = *c.Category;
    Open(source);
    EXPECT_TRUE(Controller->CrimeTypeText().Visible());
    // Falls back to the crime type's own name when no label exists for the place, so the text is
    // shown in every case here and never left blank.
    EXPECT_EQ(Text(Controller->CrimeTypeText()),
              c.Resolved ? "A robbery at the bank"
                         : Texts.GetGeneralTableTextValueKey(UI::Framework::TableEnum::CrimeType,
                                                             UI::Framework::GeneralFieldEnum::Name, "Robbery"));
}

INSTANTIATE_TEST_SUITE_P(
    Crimes, VillainOverviewCrime,
    testing::Values(CrimeCase{"NoPlace", std::nullopt, false},
                    CrimeCase{"DefaultPlace", Protos::Common::RuvadiLocationCategory::Default, false},
                    CrimeCase{"PlaceWithoutLabel", Protos::Common::RuvadiLocationCategory::Bars, false},
                    CrimeCase{"LabelledPlace", Protos::Common::RuvadiLocationCategory::Banks, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VillainOverview, TheRewardsAreListedAndThePreviewClosesFirst)
{
    auto source = Source("spawn-300");
    // This kind of option is the one the fake reward helper can open. It gives the coin and the
    // gem in that order, which become sub_0 and sub_1.
    source.EncounterSource.MutableSpawn().RewardOption.Mutable().SetRefRbRewardBoxId("loot");
    Open(source);

    // The rows are made while the overview is filled, before the preview is opened.
    ASSERT_EQ(Parts.Made.size(), 2u);
    EXPECT_EQ(Parts.Made[0].Id, "list_reward_preview.sub_0");
    EXPECT_EQ(Parts.Made[1].Id, "list_reward_preview.sub_1");
    EXPECT_EQ(Parts.Made[0].Parent, "VillainSpawnOverview_Controller");
    EXPECT_EQ(Parts.Made[0].VaultItem, "VI_Coin");
    EXPECT_EQ(Parts.Made[1].VaultItem, "VI_Gem");
    EXPECT_EQ(Controller->RewardPreviewList().GetData()._count, 2);
    EXPECT_TRUE(Controller->RewardPreviewButton().Visible());

    ASSERT_TRUE(Click(Controller->RewardPreviewButton()));
    EXPECT_TRUE(Controller->RewardPreviewRect().Visible());
    EXPECT_EQ(*Parts.Made[0].Shown, 1);
    EXPECT_EQ(*Parts.Made[1].Shown, 1);

    ASSERT_TRUE(Click(Controller->CloseButton()));
    // Close works from the inside out. The first press takes away just the preview and leaves the
    // interaction running; the second begins the hide and stops the interaction.
    EXPECT_FALSE(Controller->RewardPreviewRect().Visible());
    EXPECT_FALSE(Controller->IsHiding());
    EXPECT_EQ(Sent.Stopped, 0);
    ASSERT_TRUE(Click(Controller->CloseButton()));
    EXPECT_TRUE(Controller->IsHiding());
    EXPECT_EQ(Sent.Stopped, 1);

    // The next fill replaces the rows; the old ones are let go.
    Open(Source("spawn-301"));
    // Exactly one disposal: none would leak the old row, and two would release it twice. This
    // selection arrives while the hide is still running, and spawn-301 has no reward, so no rows
    // and no button remain.
    EXPECT_EQ(Parts.Made[0].Row->Disposed, 1);
    EXPECT_TRUE(Controller->RewardRows().empty());
    EXPECT_FALSE(Controller->RewardPreviewButton().Visible());
}

TEST_F(VillainOverview, WithoutRewardsThePreviewButtonIsHidden)
{
    Open(Source("spawn-300"));
    EXPECT_THAT(Parts.Made, IsEmpty());
    EXPECT_FALSE(Controller->RewardPreviewButton().Visible());
}

struct QuestCase
{
    const char* Name;
    const char* Task;
    // Measured against the task's threshold. Reaching it makes the quest done, and a done quest is
    // not shown.
    int Progress;
    bool Qualifies;
};

class VillainOverviewQuest : public VillainOverview, public testing::WithParamInterface<QuestCase>
{
};

TEST_P(VillainOverviewQuest, AnOpenVillainSpawnQuestShowsItsDetails)
{
    const auto& c = GetParam();
    // A quest whose task can't be found stands first, to check that the search passes over it and
    // goes on to the next. Its fields are set before the second emplace_back, which may move the
    // elements.
    auto& missing = Quests.Quests.emplace_back();
    missing.Id = "quest-gone";
    missing.RefTaTaskProto = "no_such_task";
    auto& quest = Quests.Quests.emplace_back();
    quest.Id = "quest-villains";
    quest.RefTaTaskProto = c.Task;
    quest.Progress = c.Progress;
    Open(Source("spawn-300"));

    EXPECT_EQ(Controller->QuestExists(), c.Qualifies);
    EXPECT_EQ(Controller->QuestGiverDetailsButton().Visible(), c.Qualifies);
    if (c.Qualifies)
    {
        // The fixture has no text for the task, so the key itself appears, for example
        // "Task.beat_villains.Description".
        EXPECT_EQ(Text(Controller->QuestGiverDetailsText()), std::string("Task.") + c.Task + ".Description");
        EXPECT_EQ(Controller->QuestGiverPortrait().Data()._imagePath, "quest_portrait");
    }
}

// With a threshold of 3, a progress of 2 is still open and 3 is done. The stat task is open at 0
// of 5, and "walk" fails by its stat although it is just as open.
INSTANTIATE_TEST_SUITE_P(Quests, VillainOverviewQuest,
                         testing::Values(QuestCase{"PlaceTask", "beat_villains", 2, true},
                                         QuestCase{"PlaceTaskDone", "beat_villains", 3, false},
                                         QuestCase{"StatTask", "villain_stat", 0, true},
                                         QuestCase{"OtherStat", "walk", 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VillainOverview, TheQuestDetailsButtonTogglesTheDetails)
{
    Open(Source("spawn-300"));
    ASSERT_FALSE(Controller->QuestGiverDetailsRect().Visible());
    // No quest was added, yet the click still reaches the handler, so the toggle can be tested
    // without one.
    ASSERT_TRUE(Click(Controller->QuestGiverDetailsButton()));
    EXPECT_TRUE(Controller->QuestGiverDetailsRect().Visible());
    ASSERT_TRUE(Click(Controller->QuestGiverDetailsButton()));
    EXPECT_FALSE(Controller->QuestGiverDetailsRect().Visible());
    EXPECT_THAT(Stage.Road.Lines, testing::Contains("button btn_quest_giver_details"));
}

struct GateCase
{
    const char* Name;
    const char* SpawnId;
    MapEntityKind Kind;
    bool Tracked;
};

class VillainOverviewGate : public VillainOverview, public testing::WithParamInterface<GateCase>
{
};

TEST_P(VillainOverviewGate, OnlyCombatSpawnsAreTracked)
{
    const auto& c = GetParam();
    // Sent without threshold settings, so no distance is known. Whether the spawn is tracked must
    // follow from its kind and its encounter alone.
    Core::StaticCh<EntityInteraction>::Send(EntityInteraction(c.SpawnId, c.Kind, std::nullopt, {}, false, {}, true));
    EXPECT_EQ(Controller->IsTracking(), c.Tracked);
}

// Each refusal has one cause. Poi uses the id of a valid combat spawn, so only the kind is wrong;
// QuestGiverSpawn has the right kind but leads to no combat; UnknownSpawn isn't in the stream at
// all.
INSTANTIATE_TEST_SUITE_P(Gates, VillainOverviewGate,
                         testing::Values(GateCase{"CombatSpawn", "spawn-300", MapEntityKind::EncounterSpawn, true},
                                         GateCase{"QuestGiverSpawn", "spawn-giver", MapEntityKind::EncounterSpawn,
                                                  false},
                                         GateCase{"UnknownSpawn", "spawn-gone", MapEntityKind::EncounterSpawn, false},
                                         GateCase{"Poi", "spawn-300", MapEntityKind::Poi, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VillainOverview, TheElementsAreListedUnderTheirIds)
{
    std::vector<std::string> ids;
    for (const auto& element : Controller->FieldElements())
        ids.push_back(element->Id());
    // Adding or removing an element of the screen means changing this number. The check below
    // names just seven of the ids and ignores their order, so the count is what notices the
    // others.
    EXPECT_EQ(ids.size(), 28u);
    EXPECT_THAT(ids, testing::IsSupersetOf({"rect_parent", "btn_go", "btn_close", "transition_animator",
                                            "list_reward_preview", "camera_enemy", "model_avatar"}));
    // The reward rows are expected to carry this same id as their parent, so renaming the
    // controller affects them as well.
    EXPECT_EQ(Controller->Id(), "VillainSpawnOverview_Controller");
}

} // namespace
} // namespace Ruvadi::Map::Screens
