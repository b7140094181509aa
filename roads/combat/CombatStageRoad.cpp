/*
 * Stages one named fight as a small state machine stepped once a frame: wait for the landing, wait
 * for the first idle state, then wait for the commands of two scripted gestures. Event handlers
 * subscribed in StartFight record what the fight does in m_idle, m_commands and m_swipePending,
 * and LateUpdate acts on those fields. Both waits are counted in frames from m_waitFrom and end in
 * Fail when they run out. Runner and Characters look the fight's objects up anew at each use, so
 * no pointer to them is kept between frames.
 */
#include "roads/combat/CombatStageRoad.h"

#include "app/common/AppLog.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IMeshInstance.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/AnimationClip.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/combat/FightRoad.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace Ruvadi::App
{

namespace
{

using namespace Combat::Presentation;

constexpr const char* kObjectName = "[combat-stage]";

// Rounds to two decimals for the log, so 1.256 prints as 1.26.
std::string Fixed(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Gives null when any link of the chain is missing, so the caller has a single pointer to test.
Engine::GameObject* ModelOf(const CombatCharacter& character)
{
    const CharacterVisuals* visuals = character.Visuals();
    const Avatar::Mesh::IMeshInstance* instance = visuals != nullptr ? visuals->MeshInstance() : nullptr;
    return instance != nullptr ? instance->Mesh() : nullptr;
}

} // namespace

CombatStageRoad::CombatStageRoad() : Road(kStep) {}

CombatStageRoad::~CombatStageRoad() = default;

// Without the option no object is made and the road does not exist. The fight's name is set after
// AddComponent returns, so the constructor cannot use it. The persistent scene keeps the object
// apart from the scenes a fight loads.
void CombatStageRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.CombatStage.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CombatStageRoad>();
    road.m_fight = options.CombatStage;
}

// The handlers capture this, so they have to be gone before the component is.
void CombatStageRoad::OnDestroy()
{
    m_subscriptions.Dispose();
}

// The first outcome stands: once the road has finished, a later failure is neither logged nor
// passed on. Success calls Finish without a line.
void CombatStageRoad::Fail(const std::string& why)
{
    if (Finished())
        return;
    const std::string line = Ruvadi::Core::Format("combat stage {0}: {1}", Ruvadi::Core::Echo(m_fight), why);
    AppLog().Error("{0}", line);
    Finish(line);
}

void CombatStageRoad::LateUpdate()
{
    if (Finished())
        return;
    Engine::Runtime& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::ForLanding:
        if (Landed())
            StartFight();
        return;
    case Step::ForIdle:
    {
        if (m_idle)
        {
            // Idle can be entered before the characters are ready. m_idle then stays set and
            // readiness is tested again each frame until it holds or the time runs out. With a
            // runner but no characters the test passes.
            bool ready = Runner() != nullptr;
            for (const CombatCharacter* character : Characters())
                ready = ready && character->IsCharacterReady();
            if (ready)
                return OnIdle();
        }
        // The limit itself still waits: a fight started at frame 100 may become ready up to frame
        // 1300 and fails at 1301.
        if (runtime.FrameCount() - m_waitFrom > kReadyWithinFrames)
            Fail(
                Ruvadi::Core::Format("the fight did not stand ready at its first idle state {0} frames after its start",
                                     kReadyWithinFrames));
        return;
    }
    case Step::ForCommands:
        if (m_commands.size() < 2)
        {
            // The clock starts in OnIdle and is not restarted for the swipe, so the limit covers
            // both gestures together. The number of commands recorded tells which gesture went
            // unanswered.
            if (runtime.FrameCount() - m_waitFrom > kCommandsWithinFrames)
                return Fail(m_commands.empty() ? "the scripted gestures gave no commands"
                                               : "the scripted swipe gave no command");
            // m_swipePending stays set until a second command arrives, so a swipe that yields none
            // is fed again at a later idle state. An idle state outside the player's turn leaves
            // m_idle set, and the test repeats on the next frame.
            if (m_swipePending && m_idle)
            {
                const CombatRunner* runner = Runner();
                if (runner != nullptr && runner->IsPlayerTurn())
                {
                    // Cleared before the swipe is fed, so each idle state gets one swipe;
                    // otherwise every following frame would script another.
                    m_idle = false;
                    ScriptGesture(Gesture::SwipeRight);
                }
            }
            return;
        }
        // Has to come before QuitCombat, because the characters and the camera are reached through
        // the fight's runner.
        PrintScreenPoints();
        AppLog().Info("combat stage: ready");
        Finish();
        // Nothing reports the staged fight; quitting it gives the screens back.
        Ruvadi::Core::StaticCh<QuitCombat>::Send({});
        return;
    }
}

void CombatStageRoad::StartFight()
{
    // The name as --fight takes it: a fight that cannot be built fails with the builder's reason.
    const auto built = FightRoad::BuildFight(m_fight);
    if (!built)
        return Fail(built.Error().Message);
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none in a boot without fights
    if (visuals == nullptr)
        return Fail("no combat visuals manager");
    visuals->SetActiveCombatData(m_fight, nullptr, nullptr, nullptr);
    // This query is how a refused fight is noticed, as the call above gives no result that is
    // checked.
    if (!visuals->HasActiveCombat())
        return Fail("the fight was not prepared");
    visuals->SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));

    // Both subscriptions, and the change of m_step below, come before StartCombat, so an idle
    // state entered during that call is not missed.
    m_subscriptions.Move(Ruvadi::Core::StaticCh<EvtCombatVisualStateEntered>::Subscribe(
        [this](const EvtCombatVisualStateEntered& e)
        {
            if (e.State == CombatVisualStateId::IdleState)
                m_idle = true;
        }));
    m_subscriptions.Move(Ruvadi::Core::StaticCh<EvtCombatCommandTaken>::Subscribe(
        [this](const EvtCombatCommandTaken& e)
        {
            // Commands taken before the gestures begin, or after the second, are not recorded. The
            // gesture is told from the order alone: the first command is the tap's, the second the
            // swipe's.
            if (m_step != Step::ForCommands || m_commands.size() >= 2)
                return;
            const char* gesture = m_commands.empty() ? "tap" : "swipe right";
            AppLog().Info("combat input: {0} -> {1}", gesture, e.CommandName);
            m_commands.push_back(e.CommandName);
            // The next idle state of the player's is the swipe's.
            m_idle = false;
            // True after the tap's command, when one is recorded, and false after the swipe's,
            // when there are two.
            m_swipePending = m_commands.size() == 1;
        }));
    m_waitFrom = GetRuntime().FrameCount();
    m_step = Step::ForIdle;
    visuals->StartCombat(std::nullopt, nullptr, false);
}

// Runs once, since it moves the road on to ForCommands. The command list and the clock are reset
// before the tap is scripted, so both belong to the gestures alone.
void CombatStageRoad::OnIdle()
{
    PrintPlaced();
    PrintReady();
    m_commands.clear();
    m_waitFrom = GetRuntime().FrameCount();
    m_step = Step::ForCommands;
    ScriptGesture(Gesture::Tap);
}

// Null when there is no manager, when it has no runner, or when the runner is of another type;
// callers have to test for it.
CombatRunner* CombatStageRoad::Runner() const
{
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none once the run is over
    return visuals != nullptr ? dynamic_cast<CombatRunner*>(visuals->Runner()) : nullptr;
}

// The friendly side gives all its characters, the enemy side only the selected one of each actor,
// and an actor with none selected is left out. The pointers are borrowed from the two players and
// are meant for use at once.
std::vector<CombatCharacter*> CombatStageRoad::Characters() const
{
    std::vector<CombatCharacter*> characters;
    const CombatRunner* runner = Runner();
    if (runner == nullptr)
        return characters;
    if (const CombatFriendlyPlayer* friendly = runner->FriendlyActorPlayer())
        for (const auto& character : friendly->CombatCharacters())
            characters.push_back(character.get());
    if (const CombatOpponentPlayer* opponents = runner->OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            if (CombatCharacter* selected = enemy->SelectedCharacter())
                characters.push_back(selected);
    return characters;
}

// Prints actors, not characters: the friendly player is itself one actor and gives one line
// however many characters it holds, while each enemy gives its own.
void CombatStageRoad::PrintPlaced() const
{
    CombatRunner* runner = Runner();
    const CombatBoard* board = runner != nullptr ? runner->Board() : nullptr;
    if (board == nullptr)
        return;
    const auto placed = [board](const char* team, const CombatActor& actor)
    {
        const BoardPosition position = actor.Position();
        const Engine::Vector3 world = board->GetPosition(actor);
        const CombatCharacter* selected = actor.SelectedCharacter();
        AppLog().Info("combat stage: {0} actor {1} {2} at ({3}, {4}) -> ({5}, {6}, {7})", team, actor.Id(),
                      selected != nullptr ? selected->Name : std::string("(none)"), position.row, position.col,
                      Fixed(world.x), Fixed(world.y), Fixed(world.z));
    };
    if (const CombatFriendlyPlayer* friendly = runner->FriendlyActorPlayer())
        placed("friendly", *friendly);
    if (const CombatOpponentPlayer* opponents = runner->OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            placed("enemy", *enemy);
}

void CombatStageRoad::PrintReady() const
{
    for (CombatCharacter* character : Characters())
    {
        CharacterVisuals* visuals = character->Visuals();
        if (visuals == nullptr)
        {
            AppLog().Info("combat stage: {0} visuals ready (none), fights unseen", character->Name);
            continue;
        }
        const Engine::AnimationClip* idle = visuals->GetIdleAnimation();
        AppLog().Info("combat stage: {0} visuals ready ({1}), RestingIdle {2}", character->Name,
                      character->IsAvatarBuilt() ? "avatar" : "model",
                      idle != nullptr ? idle->Name() : std::string("(no clip)"));
    }
}

void CombatStageRoad::ScriptGesture(Gesture gesture)
{
    Engine::Runtime& runtime = GetRuntime();
    // In the board's middle, clear of the interface.
    const Engine::Vector2 centre{static_cast<float>(runtime.Screen().Width) * 0.5f,
                                 static_cast<float>(runtime.Screen().Height) * 0.5f};
    // The gesture starts a few frames ahead of the current one. On a 1920 by 1080 screen the tap
    // lands at (960, 540), and the swipe runs from there to (1360, 540) over 4 frames.
    const std::int64_t at = runtime.FrameCount() + kGestureGapFrames;
    Engine::InputScript script;
    if (gesture == Gesture::Tap)
        script.Tap(at, centre);
    else
        script.Drag(at, 0, centre, {centre.x + kSwipePixels, centre.y}, kSwipeFrames);
    runtime.Extension<Engine::InputState>().Play(std::move(script));
}

void CombatStageRoad::PrintScreenPoints() const
{
    const CombatRunner* runner = Runner();
    const CombatVisualsSettings* settings = runner != nullptr ? runner->CombatSettings() : nullptr;
    const Engine::GameObject* rig = settings != nullptr ? settings->CombatMainCamera : nullptr;
    // Only an active camera is accepted here, whereas the search for attach points below also
    // takes inactive objects.
    const Engine::Camera* camera =
        rig != nullptr ? rig->GetComponentInChildren<Engine::Camera>(Engine::IncludeInactive::No) : nullptr;
    for (CombatCharacter* character : Characters())
    {
        Engine::GameObject* model = ModelOf(*character);
        auto* points =
            model != nullptr
                ? model->GetComponentInChildren<Avatar::Mesh::AttachPointProvider>(Engine::IncludeInactive::Yes)
                : nullptr;
        const Engine::Transform* spine =
            points != nullptr ? points->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Spine2) : nullptr;
        // A missing camera gives this line for every character, a missing model or attach point
        // only for the one concerned; neither fails the road.
        if (camera == nullptr || spine == nullptr)
        {
            AppLog().Info("combat stage: {0} has no VFX_Spine2 point on screen", character->Name);
            continue;
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(spine->Position());
        AppLog().Info("combat stage: {0} at screen ({1}, {2})", character->Name, std::lround(screen.x),
                      std::lround(screen.y));
    }
}

} // namespace Ruvadi::App
