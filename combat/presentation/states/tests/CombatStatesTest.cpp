// The states between and after the attacks, played on the runner's machine: the turn switch (its pause, the first
// turn, the input of either side, the interruption hold), the lane change, the swap, ability targeting, the
// ability's cutscene roles, and the victory and defeat outros with each way an outro can fail.

#include "boot/content/AssetLoader.h"
#include "boot/content/GuidText.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/tests/EventProcessingTestKit.h"
#include "combat/presentation/states/AbilityTargetingState.h"
#include "combat/presentation/states/ActiveAbilityState.h"
#include "combat/presentation/states/CombatCutsceneCastEvents.h"
#include "combat/presentation/states/DefeatState.h"
#include "combat/presentation/states/PositionSwitchState.h"
#include "combat/presentation/states/TurnSwitchState.h"
#include "combat/presentation/states/VictoryState.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/Guid.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/geometry/Xform.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "protocol/combat/Combatcore.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Team = G::CombatTeam;
using Id = CombatVisualStateId;
using Basic = Protos::Common::BasicCombatTrigger;

// Plays combat states on a real runner and observes them from outside, through published events,
// fired triggers, log lines and the runner's own accessors. The fixture subscribes to the events
// and appends them to vectors; a test then dispatches a core event or sets a state directly, runs
// frames, and compares the records. Most tests first call PastTheFirstTurn, which plays the intro
// and clears several records so that later counts start at zero. Content and singletons that must
// be in place before the scene loads are installed by derived fixtures in PrepareFight.
class CombatStates : public EventProcessingFixture
{
protected:
    void SetUp() override
    {
        // The base set-up and the spawning come before the subscriptions, so events raised by them
        // do not reach the vectors.
        EventProcessingFixture::SetUp();
        SpawnSides();
        m_recording = StaticCh<TurnSwitchEvt>::Subscribe([this](const TurnSwitchEvt& e) { m_turns.push_back(e); });
        // Each further subscription is moved into the same list, so that the one Dispose in
        // TearDown ends them together.
        m_recording.Move(
            StaticCh<EvtCombatFinish>::Subscribe([this](const EvtCombatFinish& e) { m_combatFinish.push_back(e); }));
        m_recording.Move(StaticCh<UnLoadCombatVisualsScene>::Subscribe([this](const UnLoadCombatVisualsScene&)
                                                                       { ++m_fightsFinished; }));
        m_recording.Move(StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
            [this](const Cinematics::EvtOnCinematicEnd& e) { m_cinematicEnds.push_back(e.Id); }));
        m_recording.Move(
            StaticCh<EvtCombatOutroCast>::Subscribe([this](const EvtCombatOutroCast& e) { m_outros.push_back(e); }));
        m_recording.Move(StaticCh<EvtCombatAbilityCast>::Subscribe([this](const EvtCombatAbilityCast& e)
                                                                   { m_abilities.push_back(e); }));
        m_recording.Move(StaticCh<EvtSetAbilityTargets>::Subscribe([this](const EvtSetAbilityTargets& e)
                                                                   { m_abilityTargets.push_back(e.ActorIds); }));
    }
    void TearDown() override
    {
        // The handlers write to this fixture's members, so they are dropped first; whatever the
        // base tear-down publishes is then not recorded.
        m_recording.Dispose();
        EventProcessingFixture::TearDown();
    }

    void FramesUntilFinished()
    {
        // The limit keeps a state that never finishes from hanging the run: 600 frames of 1/30 s
        // are 20 s of play. Reaching it is not reported here, so the caller has to check where the
        // machine ended up.
        for (int frame = 0; frame < 600 && Processor().IsEventWithState(); ++frame)
            Frame();
    }
    // Old may be null, which is how the tests announce the first turn of a fight. No frame is run
    // here, so a test can look at what the event does at once before it lets time pass.
    void Turn(const Core::IEntity* current, const Core::IEntity* old)
    {
        auto turn = std::make_shared<Core::EventTurnSwitch>();
        // The event's fields are pointers to mutable entities while the helper accepts const ones,
        // hence the casts.
        turn->Current = const_cast<Core::IEntity*>(current);
        turn->Old = const_cast<Core::IEntity*>(old);
        // Keeping the event here holds it alive through the later frames in which the turn is
        // finished, not just until Dispatch returns.
        m_turnEvents.push_back(turn);
        Dispatch(turn);
    }
    // The first turn (the player's) through the intro, so that the next turn event is an ordinary one.
    void PastTheFirstTurn()
    {
        Turn(&m_team, nullptr);
        FramesUntilFinished();
        // A failed ASSERT in a helper returns from the helper only; the test that called it still
        // goes on.
        ASSERT_EQ(Current(), Id::IdleState);
        // From here a test can expect exact counts, such as one finish for one event. The
        // adapter's Requests are not among the cleared records, so tests that compare them clear
        // them on their own.
        m_turns.clear();
        m_finishes = 0;
        m_triggers->Fired.clear();
        m_cinematicEnds.clear(); // the intro's
    }
    // Frames of 1/30 s until the seconds have passed (the runner's step takes at most 0.1 s a frame).
    void FramesFor(float seconds)
    {
        // Time is rounded up to whole frames: 0.15 s runs five frames, since four have passed only
        // about 0.133 s, and so really takes about 0.167 s. Leave at least a frame of margin
        // around a limit.
        for (float passed = 0.0f; passed < seconds; passed += 1.0f / 30.0f)
            Frame();
    }
    // Empty cutscenes in the content under these addresses, found by the asset lists through content GUIDs as a
    // catalog keeps them (call before the scene loads: the states load their cutscenes then).
    void InstallCutscenes(std::initializer_list<const char*> addresses)
    {
        // The fixed seed gives the same GUIDs on every run. It also restarts with each call, so a
        // second call would hand out the same GUIDs again: pass all addresses of a test in one
        // call.
        std::mt19937_64 random(95);
        for (const char* address : addresses)
        {
            // The factory captures the pointer and not the text, so an address has to outlive the
            // content; the callers pass the states' own constants.
            m_runtime->Content().Register(address,
                                          [address](Engine::Runtime& runtime) -> Engine::GameObject&
                                          {
                                              auto& object = runtime.CreateObject(address, &runtime.PersistentScene());
                                              object.AddComponent<Cinematics::Cutscene>();
                                              return object;
                                          });
            // The label is the GUID in compact text form, which ties the GUID to the address the
            // cutscene is registered under.
            EXPECT_TRUE(m_runtime->Content().AddLabel(
                Boot::Content::GuidText::ToCompact(Ruvadi::Core::Guid::NewGuid(random)), address));
        }
        // The loader's lookups of address to GUID, as its start-up builds them.
        auto loader = std::make_shared<Boot::Content::AssetLoader>(m_runtime->Content());
        // This has to follow the loop, since the maps are built from the locators the content
        // holds at this moment.
        loader->BuildInverseMaps(m_runtime->Content().ResourceLocators());
        // The returned Restore is kept in a member so that the replacement loader stays in the
        // singleton while the fixture lives, not just during this call.
        m_cutsceneLoaderSlot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(std::move(loader));
    }
    [[nodiscard]] TurnSwitchState& TurnState() const
    {
        return *m_runner->GetState<TurnSwitchState>(Id::TurnSwitchState);
    }

    // Owns the turn events sent by Turn until the fixture goes.
    std::vector<std::shared_ptr<Core::EventTurnSwitch>> m_turnEvents;
    std::vector<TurnSwitchEvt> m_turns;
    std::vector<EvtCombatFinish> m_combatFinish;
    // Ids of ended cinematics in order. Cutscenes that were passed over because they could not be
    // played are reported here too.
    std::vector<std::string> m_cinematicEnds;
    std::vector<EvtCombatOutroCast> m_outros;
    std::vector<EvtCombatAbilityCast> m_abilities;
    // One inner list for each event, in order of arrival, so an ability with two cutscenes leaves
    // two lists.
    std::vector<std::vector<std::int32_t>> m_abilityTargets;
    // Counts the requests to unload the combat scene. Outcome tests expect exactly 1, which
    // catches a fight that never ends as well as one that ends twice.
    int m_fightsFinished = 0;
    // Declared after the vectors its handlers fill, so it is also destroyed before them.
    Ruvadi::Core::ChList m_recording;
    Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Restore m_cutsceneLoaderSlot;
};

// ---- Turn switch

TEST_F(CombatStates, TheFirstTurnGoesToTheIntroWhichShowsTheTurn)
{
    // The capture has to start before the event, or the lines about the first state changes would
    // be missed.
    Ruvadi::Core::Testing::LogCapture log;
    Turn(&m_team, nullptr);
    FramesFor(TurnSwitchState::TIME_STOP_BETWEEN_TURNS + 0.1f);
    EXPECT_FALSE(TurnState().IsFirstTurn());
    // Filtering on the word for state changes leaves those lines next to each other, so the line
    // before the intro's entry is the state change just before it.
    const auto lines = log.Containing(" State ");
    const auto intro = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line)
                                    { return line.find("Entering State IntroState") != std::string::npos; });
    ASSERT_NE(intro, lines.end()) << "the first turn is the intro's to show";
    // The line before the match is read next, and stepping back from the first element would be
    // undefined.
    ASSERT_NE(intro, lines.begin());
    EXPECT_NE(std::prev(intro)->find("Exiting State TurnSwitchState"), std::string::npos);
}

TEST_F(CombatStates, ATurnPassingToTheEnemiesPausesThenSwitchesTheInputOffAndDefends)
{
    PastTheFirstTurn();
    // The input is switched on first, so that finding it off later can only come from the turn
    // switch.
    m_runner->SetListenToInput(true);
    Turn(&m_enemy, &m_team);
    EXPECT_EQ(TurnState().TimeElapsed(), 0.0f) << "a change of side pauses";
    // Two waits bracket the end of the pause: after about 0.2 s the state must still hold, and
    // after five more frames, about 0.17 s, the turn must have been announced.
    FramesFor(0.2f);
    EXPECT_EQ(Current(), Id::TurnSwitchState);
    EXPECT_TRUE(m_turns.empty());
    EXPECT_TRUE(m_runner->ListenToInput()) << "the input goes off at the end of the pause, not at the event";
    FramesFor(0.15f);
    ASSERT_EQ(m_turns.size(), 1u);
    EXPECT_FALSE(m_turns[0].IsFriendlyTurn);
    EXPECT_FALSE(m_runner->ListenToInput());
    EXPECT_FALSE(m_runner->SideContent().InputManager.Get()->InputEnabled());
    EXPECT_EQ(m_finishes, 1);
    EXPECT_EQ(m_runner->CurrentTurn(), &m_enemy);
    // DefenseState is looked for among the states entered so far and not as the current one, so
    // the check does not depend on how long the machine stays there.
    EXPECT_NE(std::find(m_entered.begin(), m_entered.end(), Id::DefenseState), m_entered.end());
    EXPECT_EQ(m_triggers->Names(), (std::vector<std::string>{"turn switch"}));
}

TEST_F(CombatStates, TwoTurnsInARowOnOneSideDoNotPause)
{
    PastTheFirstTurn();
    Turn(&m_team, &m_team);
    // The pause is skipped by starting the elapsed time at its full length, so the same end
    // condition serves both cases.
    EXPECT_FLOAT_EQ(TurnState().TimeElapsed(), TurnSwitchState::TIME_STOP_BETWEEN_TURNS);
    // A frame of zero length proves that no waiting is left: the turn completes although no time
    // passes.
    Frame(0.0f);
    ASSERT_EQ(m_turns.size(), 1u);
    EXPECT_TRUE(m_turns[0].IsFriendlyTurn);
    EXPECT_TRUE(m_runner->ListenToInput());
    EXPECT_EQ(Current(), Id::IdleState);
    EXPECT_EQ(m_finishes, 1);
}

TEST_F(CombatStates, ATurnWaitsWhileTheFightIsInterrupted)
{
    PastTheFirstTurn();
    m_adapter->Interrupted = true;
    Turn(&m_team, &m_enemy);
    // Thirty frames are a whole second, well beyond the normal pause, so only the interruption can
    // still be holding the turn.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(Current(), Id::TurnSwitchState);
    EXPECT_TRUE(m_turns.empty());
    m_adapter->Interrupted = false;
    // 0.4 s is enough for a complete pause, so the test does not depend on whether time was
    // counted during the interruption.
    FramesFor(0.4f);
    EXPECT_EQ(m_turns.size(), 1u);
    EXPECT_EQ(Current(), Id::IdleState);
}

TEST_F(CombatStates, TheTurnSwitchTriggerCarriesTheTeamTheTurnAndThePlayersLane)
{
    PastTheFirstTurn();
    Turn(&m_enemy, &m_team);
    // No frame has run since the event, so the trigger is fired as soon as the turn event is
    // handled and not at the end of the pause.
    ASSERT_EQ(m_triggers->Fired.size(), 1u);
    const auto& turn = m_triggers->Fired[0].CombatTrigger().OnTeamTurnSwitch();
    EXPECT_EQ(turn.CurrentTeam, Team::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_EQ(turn.TurnNumber, m_enemy.TurnNumber());
    // X carries the column, which is the lane, and Y the row; both are converted from whole
    // numbers to float.
    EXPECT_FLOAT_EQ(turn.PlayerPositionData.Get().CheckPosition().X, static_cast<float>(Friendly().Position().col));
    EXPECT_FLOAT_EQ(turn.PlayerPositionData.Get().CheckPosition().Y, static_cast<float>(Friendly().Position().row));
}

// ---- Position switch and swap

TEST_F(CombatStates, AMoverAlreadyAtItsCellArrivesAtTheFirstFrameAndTheLaneChangeIsReported)
{
    PastTheFirstTurn();
    // The simulation has the player one lane to the right already; the event moves it to lane 0, where the board
    // still has it: no move to play, and a move to the left to report.
    FakeEntity movedTeam{0, "PlayerTeam", {1, 0}, {"PlayerAvatar"}, Team::CCO_T_TEAMA};
    // The three lists run in parallel: mover, destination and target share an index. The movers
    // are raw pointers, so movedTeam has to live past the frame that finishes the event.
    Core::EventPosition::Entities movers;
    movers.push_back(&movedTeam);
    Core::EventPosition::Positions cells;
    cells.push_back(Core::Position{0, 0});
    Core::EventPosition::Entities targets;
    targets.push_back(&m_enemy);
    Dispatch(std::make_shared<Core::EventPosition>(movers, cells, targets));
    // The flag is already up after the dispatch, before any frame, and must be down again once the
    // mover has arrived.
    EXPECT_TRUE(m_runner->IsPositionChangeOccuring());
    Frame();
    EXPECT_EQ(Current(), Id::IdleState);
    EXPECT_EQ(m_finishes, 1);
    EXPECT_FALSE(m_runner->IsPositionChangeOccuring());
    // The direction comes from the simulation's cell and the event's cell: from column 1 to column
    // 0 is one to the left. The board's own column, already 0, would give no change at all.
    EXPECT_EQ(m_triggers->Names(),
              (std::vector<std::string>{
                  "attack end " + std::to_string(static_cast<int>(G::CCOTaskType::CCO_TASK_SWITCH_TARGET_LEFT))}));
}

TEST_F(CombatStates, AMoverWithoutATargetIsWarnedAboutAndStillArrives)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    Core::EventPosition::Entities movers;
    movers.push_back(&m_enemy);
    Core::EventPosition::Positions cells;
    cells.push_back(Core::Position{0, 0});
    // The target list is empty while there is one mover, so index 0 has no partner. The move must
    // not be dropped for that, or its event would stay open.
    Dispatch(std::make_shared<Core::EventPosition>(movers, cells, Core::EventPosition::Entities{}));
    Frame();
    EXPECT_EQ(log.Containing("Received a bad position switch with target 0 index 0").size(), 1u);
    EXPECT_EQ(Current(), Id::IdleState);
    EXPECT_TRUE(m_triggers->Fired.empty()) << "no friendly mover, no lane change";
}

TEST_F(CombatStates, AnEnemySwapIsNotShownButStillClosesItsEventOnTheFirstFrame)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    // Cleared by hand because the first turn leaves its own requests here; the comparison below
    // expects a single one.
    m_adapter->Requests.clear();
    // The same character stands for both the old and the new one, as the swap of an enemy is
    // refused for its side and not for its characters.
    Dispatch(std::make_shared<Core::EventSwapCharacter>(&m_enemy, m_enemy.Characters()[0], m_enemy.Characters()[0]));
    EXPECT_EQ(log.Containing("Enemy character change is not supported yet").size(), 1u);
    Frame();
    EXPECT_EQ(Current(), Id::IdleState) << "the swap pops back to the state underneath";
    EXPECT_EQ(m_finishes, 1);
    // Exactly one request to advance shows that the simulation is released although nothing was
    // shown.
    EXPECT_EQ(m_adapter->Requests, (std::vector<std::string>{"advance"}));
}

TEST_F(CombatStates, AFriendlySwapDuringIdleSelectsTheNewHeroAndReactivatesIdle)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    m_adapter->Requests.clear();
    const auto& heroes = m_team.Characters();
    Dispatch(std::make_shared<Core::EventSwapCharacter>(&m_team, heroes[0], heroes[1]));
    // The selection changes while the event is dispatched, before any frame; the frame below only
    // closes the swap.
    EXPECT_EQ(Friendly().SelectedCharacter()->Name, "Hero_Vex");
    Frame();
    EXPECT_EQ(Current(), Id::IdleState);
    // The log tells activating from entering: idle was still underneath the swap, so it is
    // activated again. The capture began after the first turn, so one line means one return.
    EXPECT_EQ(log.Containing("Activating State IdleState").size(), 1u) << "the swap pops back to idle";
    EXPECT_EQ(m_finishes, 1);
    EXPECT_EQ(m_adapter->Requests, (std::vector<std::string>{"advance"}));
}

// ---- Ability targeting

TEST_F(CombatStates, TargetingThePlayerAloneTagsThePlayerAsTheOnlyTarget)
{
    PastTheFirstTurn();
    auto* targeting = m_runner->GetState<AbilityTargetingState>(Id::AbilityTargetingState);
    // The targets have to be set before the state: SetState acts at once, and the tags and the
    // camera are checked below without a frame in between.
    targeting->SetTargets({Friendly().Id()});
    m_runner->ActiveStateMachine()->SetState(Id::AbilityTargetingState);
    EXPECT_TRUE(targeting->OnlyPlayer());
    // A tag is the character's name, an underscore and the actor's id, so two actors of the same
    // name still differ: PlayerAvatar with id 0 becomes PlayerAvatar_0.
    EXPECT_EQ(targeting->ObjectIds(), (std::vector<std::string>{"PlayerAvatar_0"}));
    ASSERT_NE(m_runner->CameraHelper(), nullptr);
    EXPECT_EQ(m_runner->CameraHelper()->LastState(), CombatCameraState::AbilityTargetPlayerOnly);
}

TEST_F(CombatStates, TargetingThePlayerAndAnEnemyTargetsBothByTheirUniqueTags)
{
    PastTheFirstTurn();
    auto* targeting = m_runner->GetState<AbilityTargetingState>(Id::AbilityTargetingState);
    targeting->SetTargets({Friendly().Id(), kEnemyId});
    m_runner->ActiveStateMachine()->SetState(Id::AbilityTargetingState);
    // With a mixed target list neither of the two flags may be set; that combination goes with the
    // camera state for both sides.
    EXPECT_FALSE(targeting->OnlyPlayer());
    EXPECT_FALSE(targeting->OnlyEnemies());
    EXPECT_EQ(targeting->ObjectIds(), (std::vector<std::string>{"PlayerAvatar_0", "Grunt_1"}));
    ASSERT_NE(m_runner->CameraHelper(), nullptr);
    EXPECT_EQ(m_runner->CameraHelper()->LastState(), CombatCameraState::AbilityTargetBoth);
    // Leaving the state has to remove its effects, or they would remain on the targets during
    // idle.
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    EXPECT_EQ(targeting->EffectCount(), 0u);
}

// ---- Ability cutscenes

class AbilityRoles : public CombatStates
{
protected:
    // Enemies 1 (lane 0, row 0, spawned by the fixture), 2 and 3 at the cells given.
    void SpawnMore(Core::Position second, Core::Position third)
    {
        // The spawn events receive raw pointers, so the entities are owned by members and live as
        // long as the fixture.
        m_second = std::make_unique<FakeEntity>(2, "Raider", second, std::vector<std::string>{"Raider"});
        m_third = std::make_unique<FakeEntity>(3, "Brute", third, std::vector<std::string>{"Brute"});
        Dispatch(std::make_shared<Core::EventSpawn>(m_second.get(), 2));
        Dispatch(std::make_shared<Core::EventSpawn>(m_third.get(), 2));
    }
    // One friendly ability whose cutscenes each hit the listed actors, in order.
    // The attacker: the player's selected hero unless another character is given.
    void PlayAbility(const std::vector<std::pair<std::string, std::vector<int>>>& cutscenes,
                     CombatCharacter* attacker = nullptr)
    {
        if (attacker == nullptr)
            attacker = Friendly().SelectedCharacter();
        // The event is a member because the state can keep playing its cutscenes over frames that
        // run after this method has returned.
        m_event = std::make_shared<Core::EventResult>(G::CCOTaskType::CCO_TASK_ABILITY_01);
        for (const auto& [id, targets] : cutscenes)
        {
            // Every target becomes one result in the cutscene's list. The order given by the test
            // is kept, and it matters: roles depend on which target comes first.
            auto list = std::make_shared<Core::ResultList>();
            for (const int target : targets)
                list->push_back(std::make_shared<Core::Result>(attacker->OwnerActor->Id(), target,
                                                               G::CCOTaskType::CCO_TASK_ABILITY_01, 1, 1, 0,
                                                               Core::CharacterIndexList{0}));
            m_event->CutsceneToResultMap.emplace_back(id, list);
        }
        auto* state = m_runner->GetState<ActiveAbilityState>(Id::ActiveAbilityState);
        // Init supplies the attacker and the results, so it has to come before SetState, which
        // starts the ability at once.
        state->Init(attacker, *m_event, G::CCOTaskType::CCO_TASK_ABILITY_01);
        m_runner->ActiveStateMachine()->SetState(Id::ActiveAbilityState);
    }
    // Leaves out the user and its first two supports and keeps the order of the rest, so tests of
    // a friendly ability can compare the targets alone. An index without a cast throws, which
    // gtest reports as a failure.
    [[nodiscard]] CutsceneCast EnemyRoles(std::size_t cutscene) const
    {
        CutsceneCast roles;
        for (const auto& cast : m_abilities.at(cutscene).Roles)
            if (cast.first != ActorRole::User && cast.first != ActorRole::UserSupport1 &&
                cast.first != ActorRole::UserSupport2)
                roles.push_back(cast);
        return roles;
    }

    std::unique_ptr<FakeEntity> m_second;
    std::unique_ptr<FakeEntity> m_third;
    std::shared_ptr<Core::EventResult> m_event;
};

TEST_F(AbilityRoles, TwoHitsInOneRowAreTheFirstAndSecondTargetsAndTheOtherHeroSupports)
{
    PastTheFirstTurn();
    // The Raider stands one lane to the right of the Grunt and the Brute one lane to the left, all
    // in row 0.
    SpawnMore({1, 0}, {-1, 0});
    PlayAbility({{"CA_Test", {1, 2}}});
    ASSERT_EQ(m_abilities.size(), 1u);
    EXPECT_EQ(m_abilities[0].Character, "PlayerAvatar");
    // The attacker's role has to come first; the support below is searched for, as its place in
    // the list is not part of the rule.
    EXPECT_EQ(m_abilities[0].Roles.front(), (std::pair<ActorRole, std::string>{ActorRole::User, "PlayerAvatar"}));
    EXPECT_NE(std::find(m_abilities[0].Roles.begin(), m_abilities[0].Roles.end(),
                        std::pair<ActorRole, std::string>{ActorRole::UserSupport1, "Hero_Vex"}),
              m_abilities[0].Roles.end());
    EXPECT_EQ(EnemyRoles(0), (CutsceneCast{{ActorRole::Target1, "Grunt"}, {ActorRole::Target2, "Raider"}}))
        << "the Brute, not hit, is not cast";
    EXPECT_EQ(m_abilityTargets, (std::vector<std::vector<std::int32_t>>{{1, 2}}));
}

TEST_F(AbilityRoles, ASecondHitInAnotherRowIsTheSecondTargetWhateverItsLane)
{
    PastTheFirstTurn();
    // The Raider is two lanes and one row away from the Grunt. In the same row two lanes would
    // make it Target3, as the Brute's case in PlayedAbility shows; another row makes it Target2.
    SpawnMore({2, 1}, {-2, 1});
    PlayAbility({{"CA_Test", {1, 2}}});
    ASSERT_EQ(m_abilities.size(), 1u);
    EXPECT_EQ(EnemyRoles(0), (CutsceneCast{{ActorRole::Target1, "Grunt"}, {ActorRole::Target2, "Raider"}}));
}

TEST_F(AbilityRoles, AnEnemyAbilityCastsThePlayerAsTheTargetAndTheBuffedEnemiesAsSupports)
{
    PastTheFirstTurn();
    SpawnMore({1, 0}, {-1, 0});
    CombatCharacter* grunt = m_runner->GetCombatCharacter(kEnemyId, 0);
    ASSERT_NE(grunt, nullptr);
    // The player is listed first, at defender index 0, which leaves index 1 to the Raider in lane
    // 1 and index 2 to the Brute in lane -1, two lanes from the Raider.
    PlayAbility({{"CA_Test", {Friendly().Id(), 2, 3}}}, grunt);
    ASSERT_EQ(m_abilities.size(), 1u);
    EXPECT_EQ(m_abilities[0].Roles, (CutsceneCast{{ActorRole::User, "Grunt"},
                                                  {ActorRole::Target1, "PlayerAvatar"},
                                                  {ActorRole::UserSupport2, "Raider"},
                                                  {ActorRole::UserSupport4, "Brute"}}))
        << "supports by defender index and lanes from the previous enemy";
    // No frame was needed: without a playable cutscene the ability runs through to idle inside
    // SetState.
    EXPECT_EQ(Current(), Id::IdleState);
}

TEST_F(AbilityRoles, TwoCutscenesOfOneResultPlayInTurnEachWithItsOwnTargets)
{
    PastTheFirstTurn();
    SpawnMore({1, 0}, {-1, 0});
    Ruvadi::Core::Testing::LogCapture log;
    PlayAbility({{"CA_First", {1}}, {"CA_Second", {3}}});
    // Neither cutscene is in the content here: each is passed over as if it had ended, and the ability still
    // finishes on the board.
    ASSERT_EQ(m_abilities.size(), 2u);
    // Targets are published separately for each cutscene, not merged for the whole ability.
    EXPECT_EQ(m_abilityTargets, (std::vector<std::vector<std::int32_t>>{{1}, {3}}));
    // Roles start anew with each cutscene: the Brute is the first target of the second one,
    // although the Grunt was hit before.
    EXPECT_EQ(EnemyRoles(1), (CutsceneCast{{ActorRole::Target1, "Brute"}}));
    EXPECT_EQ(log.Containing("could not be played").size(), 2u);
    EXPECT_EQ(Current(), Id::IdleState);
    // With no cutscene to fall back on, the ends carry the ids the event asked for; when the
    // default is played instead, its id is reported.
    EXPECT_EQ(m_cinematicEnds, (std::vector<std::string>{"CA_First", "CA_Second"}));
}

// The default ability cutscene in the content and a cutscene player: the ability's cutscenes really play.
class PlayedAbility : public AbilityRoles
{
protected:
    std::shared_ptr<G::CombatCoreDataProto> PrepareFight() override
    {
        // Installed here because the states load their cutscenes with the scene, before a test
        // body could add anything.
        InstallCutscenes({ActiveAbilityState::kDefaultAbilityCutscene});
        m_playbackSlot = Ruvadi::Core::Singleton<Cinematics::ICutscenePlayback>::Temp(
            std::make_shared<Cinematics::CutscenePlayback>());
        return nullptr;
    }
    // Keeps the playback in the singleton for the whole test, since the ability asks for it long
    // after PrepareFight has returned.
    Ruvadi::Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_playbackSlot;
};

TEST_F(PlayedAbility, IdsTheAttackerLacksPlayTheDefaultOneAfterTheOtherBeforeTheBoardReturns)
{
    PastTheFirstTurn();
    SpawnMore({1, 0}, {-1, 0});
    PlayAbility({{"CA_First", {1}}, {"CA_Second", {2, 3}}});
    // The second cast is made only when the first cutscene has ended, so at this point there is
    // exactly one.
    ASSERT_EQ(m_abilities.size(), 1u);
    EXPECT_EQ(m_abilities[0].CutsceneId, ActiveAbilityState::kDefaultAbilityCutscene);
    EXPECT_EQ(Current(), Id::ActiveAbilityState) << "the first cutscene is playing";
    EXPECT_TRUE(m_cinematicEnds.empty());
    // The empty cutscenes end at their first ticks: the first, then the second from inside its completion.
    for (int frame = 0; frame < 10 && Current() == Id::ActiveAbilityState; ++frame)
        Frame();
    ASSERT_EQ(m_abilities.size(), 2u);
    EXPECT_EQ(m_abilities[1].CutsceneId, ActiveAbilityState::kDefaultAbilityCutscene);
    EXPECT_EQ(m_abilityTargets, (std::vector<std::vector<std::int32_t>>{{1}, {2, 3}}));
    // The number follows the distance in lanes and not the order: from lane 1 to lane -1 is two
    // lanes, so the Brute is Target3 and Target2 stays empty.
    EXPECT_EQ(EnemyRoles(1), (CutsceneCast{{ActorRole::Target1, "Raider"}, {ActorRole::Target3, "Brute"}}))
        << "the Brute two lanes off the Raider";
    EXPECT_EQ(m_cinematicEnds, (std::vector<std::string>{ActiveAbilityState::kDefaultAbilityCutscene,
                                                         ActiveAbilityState::kDefaultAbilityCutscene}));
    EXPECT_EQ(Current(), Id::IdleState);
}

// ---- Victory and defeat

class Outros : public CombatStates
{
protected:
    void Win() { Enter<VictoryState>(Id::VictoryState); }
    void Lose() { Enter<DefeatState>(Id::DefeatState); }
    // TState has to be the class registered under the id, as the state is fetched by both. The id
    // also decides the winner.
    template <typename TState> void Enter(Id id)
    {
        m_resolution = std::make_shared<Core::EventCombatResolution>();
        m_resolution->Winner = id == Id::VictoryState ? Team::CCO_T_TEAMA : Team::CCO_T_ENEMIES_OR_TEAMB;
        // Init gets a raw pointer, so the resolution is held in a member: a waiting outro goes on
        // long after this call. It has to come before SetState, which may finish the fight at
        // once.
        m_runner->GetState<TState>(id)->Init(m_resolution.get());
        m_runner->ActiveStateMachine()->SetState(id);
    }
    std::shared_ptr<Core::EventCombatResolution> m_resolution;
};

TEST_F(Outros, AnOutroThatDidNotLoadFinishesTheFightWithoutIt)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    Win();
    // This fixture installs no cutscenes, so the load has already failed when the state is
    // entered. The fight has to end regardless, without a frame being run.
    EXPECT_EQ(log.Containing("The outro cine_Combat_Victory did not load").size(), 1u);
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_TRUE(m_combatFinish[0].PlayerWon);
    EXPECT_EQ(m_fightsFinished, 1);
    // The trigger for the outcome is still fired, exactly once, even though there is nothing to
    // show.
    EXPECT_EQ(m_triggers->Names(), (std::vector<std::string>{
                                       "basic " + std::to_string(static_cast<int>(Basic::TRIGGER_ON_COMBAT_SUCCESS))}));
}

// One outcome with the trigger it waits for. Own and Other are swapped between the two cases, so
// each outcome is also tested against the other's trigger.
struct GateCase
{
    const char* Name;
    bool Victory;
    Basic Own;   // the outcome's moment
    Basic Other; // another moment, whose resolution changes nothing here
};

class OutroGate : public Outros, public testing::WithParamInterface<GateCase>
{
};

TEST_P(OutroGate, AnOutcomeUnderAnInterruptionWaitsForThatInterruptionsResolution)
{
    PastTheFirstTurn();
    const Basic own = GetParam().Own;
    // Interrupts just the outcome's own trigger. The moment is captured by value because the
    // function is stored and called later.
    m_triggers->Interrupt = [own](const Protos::Common::TriggerProto& trigger)
    {
        return trigger.CombatTrigger().BasicTrigger() == own;
    };
    GetParam().Victory ? Win() : Lose();
    // Both branches need a common type: the cast turns the first pointer into the shared base, and
    // the second then converts by itself.
    const auto* state = GetParam().Victory
                            ? static_cast<const CombatOutroState*>(m_runner->GetState<VictoryState>(Id::VictoryState))
                            : m_runner->GetState<DefeatState>(Id::DefeatState);
    EXPECT_TRUE(state->InInterruption());
    EXPECT_TRUE(m_combatFinish.empty());
    Protos::Common::TriggerProto other;
    other.MutableCombatTrigger().SetBasicTrigger(GetParam().Other);
    // Resolving an unrelated trigger must be ignored; an outro that accepted any resolution would
    // end the fight here.
    RecordingTriggers::Resolve(other);
    EXPECT_TRUE(m_combatFinish.empty()) << "another moment's resolution leaves it waiting";
    // The last trigger fired is the outcome's own, the one that was interrupted, so this is the
    // resolution the state waits for.
    RecordingTriggers::Resolve(m_triggers->Fired.back());
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_EQ(m_combatFinish[0].PlayerWon, GetParam().Victory);
    EXPECT_EQ(m_fightsFinished, 1);
}

// The last argument supplies the test name suffix, which gtest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutroGate,
    testing::Values(GateCase{"Victory", true, Basic::TRIGGER_ON_COMBAT_SUCCESS, Basic::TRIGGER_ON_COMBAT_FAILURE},
                    GateCase{"Defeat", false, Basic::TRIGGER_ON_COMBAT_FAILURE, Basic::TRIGGER_ON_COMBAT_SUCCESS}),
    [](const auto& info) { return std::string(info.param.Name); });

class OutroSwitchedOff : public Outros
{
protected:
    std::shared_ptr<G::CombatCoreDataProto> PrepareFight() override
    {
        auto record = std::make_shared<G::CombatCoreDataProto>();
        // The option travels in the fight's record, so it has to be set before the fixture starts
        // the fight with it.
        record->CinematicOptions.Mutable().DisableStandardOutro = true;
        return record;
    }
};

TEST_F(OutroSwitchedOff, AVictoryFinishesRightAfterItsTriggerWithoutACinematic)
{
    PastTheFirstTurn();
    Win();
    // Checked right after Win without a frame: with the outro switched off there is nothing to
    // wait for.
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_TRUE(m_combatFinish[0].PlayerWon);
    EXPECT_EQ(m_fightsFinished, 1);
    EXPECT_TRUE(m_cinematicEnds.empty());
    // No cast is published either, so the option is honoured before any role is worked out.
    EXPECT_TRUE(m_outros.empty());
}

// A cutscene player that plays nothing: it hands back no player, as when nothing can play a cinematic.
class NoPlayback final : public Cinematics::ICutscenePlayback
{
public:
    // The completion callback is left unnamed and is never called, so the state cannot rely on it
    // and has to finish the fight when it gets no player.
    std::shared_ptr<Cinematics::ICinematicPlayer> Play(Cinematics::Cutscene&, const Ruvadi::Core::Geometry::Xform&,
                                                       std::function<void()>) override
    {
        return nullptr;
    }
};

// The two outros in the content as plain cutscenes (loaded with the states, when the scene loads); the cutscene
// player plays none of them here, so a cast outro still ends the fight without its cinematic.
class LoadedOutros : public Outros
{
protected:
    std::shared_ptr<G::CombatCoreDataProto> PrepareFight() override
    {
        InstallCutscenes({VictoryState::COMBAT_VICTORY_CINE_ADDRESSABLE, DefeatState::COMBAT_DEFEAT_CINE_ADDRESSABLE});
        return nullptr;
    }
    // Enemies 2 and 3 beside the fixture's; the ones named are dead.
    void SpawnThree(std::vector<int> dead)
    {
        m_second = std::make_unique<FakeEntity>(2, "Raider", Core::Position{1, 0}, std::vector<std::string>{"Raider"});
        m_third = std::make_unique<FakeEntity>(3, "Brute", Core::Position{-1, 0}, std::vector<std::string>{"Brute"});
        Dispatch(std::make_shared<Core::EventSpawn>(m_second.get(), 2));
        Dispatch(std::make_shared<Core::EventSpawn>(m_third.get(), 2));
        // Health is set on the runner's actors, which exist only once the spawn events have been
        // dispatched.
        for (const int id : dead)
            m_runner->GetActor(id)->SetHealth(0);
    }
    // The friendly side's visual object, where the outro plays.
    void GiveFriendlyVisuals()
    {
        auto& root = m_runtime->CreateObject("FriendlyVisuals");
        // The actor is given a pointer to the component while the runtime owns the object, which
        // is what lets a later test destroy it underneath the actor.
        Friendly().SetVisualParentObject(&root.AddComponent<ActorVisuals>());
    }
    // Turns the first recorded cast into texts such as "Target2=Raider", so a failed comparison is
    // readable. With no outro recorded, at() throws and the test fails.
    [[nodiscard]] std::vector<std::string> CastNames() const
    {
        std::vector<std::string> names;
        for (const auto& [role, name] : m_outros.at(0).Cast)
            names.push_back(ActorRoleName(role) + "=" + name);
        return names;
    }
    std::unique_ptr<FakeEntity> m_second;
    std::unique_ptr<FakeEntity> m_third;
    // Declared before the slot, whose initializer uses it. Members are destroyed in reverse order,
    // so the singleton is restored while this object still exists.
    NoPlayback m_noPlayback;
    Ruvadi::Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_playbackSlot =
        Ruvadi::Core::Singleton<Cinematics::ICutscenePlayback>::Temp(m_noPlayback);
};

TEST_F(LoadedOutros, AVictoryCastsOnlyTheLivingEnemiesInTheRolesTheirCellsGive)
{
    PastTheFirstTurn();
    GiveFriendlyVisuals();
    // Ids 1 and 3 are the Grunt and the Brute, which leaves the Raider as the one living enemy.
    SpawnThree({1, 3});
    Win();
    ASSERT_EQ(m_outros.size(), 1u);
    EXPECT_EQ(m_outros[0].Cinematic, VictoryState::COMBAT_VICTORY_CINE_ADDRESSABLE);
    // The Raider is cast alone and is still Target2: its role follows from its cell, in lane 1,
    // and does not move up when the others are left out.
    EXPECT_EQ(CastNames(), (std::vector<std::string>{"User=PlayerAvatar", "Target2=Raider"}));
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_EQ(m_fightsFinished, 1);
}

TEST_F(LoadedOutros, ADefeatCastsTheDeadEnemiesToo)
{
    PastTheFirstTurn();
    GiveFriendlyVisuals();
    SpawnThree({2});
    Lose();
    ASSERT_EQ(m_outros.size(), 1u);
    EXPECT_EQ(m_outros[0].Cinematic, DefeatState::COMBAT_DEFEAT_CINE_ADDRESSABLE);
    // The player and all three enemies make four, although the Raider is dead; a victory with the
    // same board would leave it out.
    EXPECT_EQ(CastNames().size(), 4u);
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_FALSE(m_combatFinish[0].PlayerWon);
}

struct GoneCase
{
    const char* Name;
    bool Victory;
};

class OutroWithoutTheFriendlyVisuals : public LoadedOutros, public testing::WithParamInterface<GoneCase>
{
};

TEST_P(OutroWithoutTheFriendlyVisuals, LogsTheErrorAndFinishesWithoutTheCinematicOrACast)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    GiveFriendlyVisuals();
    m_runtime->Destroy(Friendly().VisualParentObject()->Owner());
    // The tick comes before the outcome, so that the destruction has gone through when the state
    // looks for the visuals.
    m_runtime->Tick();
    if (GetParam().Victory)
        Win();
    else
        Lose();
    // The same text is expected for both outcomes, so a defeat logs the word "victory" as well.
    EXPECT_EQ(log.Containing("Actor visuals was destroyed before the victory cinematic").size(), 1u);
    // The visuals are checked before the cast is published, so nobody is told to prepare an outro
    // that will not play.
    EXPECT_TRUE(m_outros.empty());
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_EQ(m_combatFinish[0].PlayerWon, GetParam().Victory);
    EXPECT_EQ(m_fightsFinished, 1);
}

INSTANTIATE_TEST_SUITE_P(Outros, OutroWithoutTheFriendlyVisuals,
                         testing::Values(GoneCase{"Victory", true}, GoneCase{"Defeat", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The victory's outro still loading when the fight is won.
class OutroStillLoading : public Outros
{
protected:
    std::shared_ptr<G::CombatCoreDataProto> PrepareFight() override
    {
        // This load neither succeeds nor fails until the test releases it with FinishHanging.
        m_content->Outcomes[VictoryState::COMBAT_VICTORY_CINE_ADDRESSABLE] = Outcome::Hang;
        m_loaderSlot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(m_content);
        return nullptr;
    }
    // Shared with the singleton and kept here as well, so that the test can still reach the
    // pending load; the slot below is filled later, in PrepareFight.
    std::shared_ptr<ScriptedContent> m_content = std::make_shared<ScriptedContent>();
    Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSlot;
};

TEST_F(OutroStillLoading, IsWaitedForFiveSecondsThenTheFightFinishesWithoutIt)
{
    PastTheFirstTurn();
    Ruvadi::Core::Testing::LogCapture log;
    Win();
    auto* victory = m_runner->GetState<VictoryState>(Id::VictoryState);
    // A pending load is told apart from a failed one: the state waits here, where a failure would
    // have finished the fight at once.
    EXPECT_TRUE(victory->IsWaitingForCinematic());
    // The two waits enclose the limit of 5 s: nothing may have happened after about 4.5 s, and
    // after about 5.5 s the fight must be over.
    FramesFor(CombatOutroState::kOutroLoadWaitSeconds - 0.5f);
    EXPECT_TRUE(m_combatFinish.empty());
    FramesFor(1.0f);
    EXPECT_EQ(log.Containing("The outro cine_Combat_Victory has not loaded after 5 s").size(), 1u);
    ASSERT_EQ(m_combatFinish.size(), 1u);
    EXPECT_EQ(m_fightsFinished, 1);
    m_content->FinishHanging(); // a load that ends after the fight touches nothing
    // Still one finish: the late load must not start the outro or end the fight a second time.
    EXPECT_EQ(m_combatFinish.size(), 1u);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
