#pragma once
// A fight's opening board on the app's road, without the runner (--combat-stage NAME). Once the signed-in game has
// landed it builds fight NAME as --fight does, loads the fight's environment scene, takes the combat settings the
// scene announces, makes the board and a presentation-mode simulation, and hands the simulation's spawn, new-wave,
// health, shield and energy events to the two sides up to the first EventNextInput, as the runner's event
// processing will. It sets up both sides' visuals as the new-wave state does, waits until every character is ready,
// then feeds a scripted tap and a swipe to the right through the toolkit's gestures. It prints
//   "combat stage: {team} actor {id} {name} at ({row}, {col}) -> ({x}, {y}, {z})" per actor placed,
//   "combat stage: {name} visuals ready ({avatar|model}), {state} {clip}" per character,
//   "combat input: {gesture} -> {command}" per gesture,
//   "combat stage: {name} at screen ({X}, {Y})" (its VFX_Spine2 point through the combat camera) per character,
//   "combat stage: ready".
// The stage answers the board's questions of its fight (ICombatBoardRunner) itself while it stands. A component on
// a persistent object, a step of the run's RoadSteps until it is ready or has failed. Main thread only.
//
//     CombatStageRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "combat/presentation/board/ActorVisuals.h" // CombatActor.h reads it inline
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/runner/CombatSideContent.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "engine/WeakRef.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Canvas;
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Core
{
class Event;
class IEntity;
class Session;
struct BuiltFight;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{
class CombatCharacter;
class CombatFriendlyPlayer;
class CombatInputManager;
class CombatOpponentPlayer;
class CombatVisualsSettings;
} // namespace Ruvadi::Combat::Presentation

namespace Ruvadi::App
{

class CombatStageRoad final : public Road, public Combat::Presentation::ICombatBoardRunner
{
public:
    static constexpr std::string_view kStep = "combat-stage";
    // The characters must be ready within this many frames of their set-up (their models' own time-out is shorter).
    static constexpr std::int64_t kReadyWithinFrames = 1200;
    // Frames between the scripted gestures, and the swipe's length in pixels and frames.
    static constexpr std::int64_t kGestureGapFrames = 4;
    static constexpr float kSwipePixels = 400.0f;
    static constexpr int kSwipeFrames = 4;

    CombatStageRoad();
    ~CombatStageRoad() override;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

    // What the characters ask of their fight.
    [[nodiscard]] Combat::Presentation::CombatBoard* Board() override { return m_board.get(); }
    [[nodiscard]] Combat::Presentation::CombatActor* FriendlyPlayer() override;
    [[nodiscard]] const Combat::Presentation::CombatBlendTimes* BlendTimes() const override { return m_blendTimes; }
    [[nodiscard]] const Animation::Events::PropCategoryToAnimKitMap* AnimKitMap() const override;
    void CheckAndRunCachedEvent() override {}

protected:
    void OnDestroy() override;

private:
    enum class Step
    {
        ForLanding,
        ForViews,
        ForReady,
        ForGestures,
    };

    // Prints "combat stage FIGHT: WHY" as an error and fails the step with that line.
    void Fail(const std::string& why);
    void Build();
    void StartFight();
    [[nodiscard]] bool StartScene(const Combat::Core::BuiltFight& fight);
    void Play(const Combat::Core::Event& event);
    void SetUpVisuals();
    [[nodiscard]] std::vector<Combat::Presentation::CombatActor*> Actors() const;
    [[nodiscard]] Combat::Presentation::CombatActor* ActorOf(const Combat::Core::IEntity* entity) const;
    // The entity's actor's character at that index, or none.
    [[nodiscard]] Combat::Presentation::CombatCharacter* CharacterOf(const Combat::Core::IEntity* entity,
                                                                     int index) const;
    [[nodiscard]] std::vector<Combat::Presentation::CombatCharacter*> Characters() const;
    void PrintPlaced() const;
    void PrintReady() const;
    void HideOtherInterfaces();
    void ScriptGestures();
    void PrintScreenPoints() const;
    void WatchCommands();

    Step m_step = Step::ForLanding;
    std::string m_fight;
    std::int64_t m_waitFrom = 0;
    std::int64_t m_gesturesEnd = 0;
    Ruvadi::Core::ChList m_subscriptions;
    Combat::Presentation::CombatVisualsSettings* m_settings = nullptr;
    const Combat::Presentation::CombatBlendTimes* m_blendTimes = nullptr;
    std::unique_ptr<Combat::Presentation::CombatBoard> m_board;
    std::unique_ptr<Combat::Core::Session> m_session;
    std::unique_ptr<Combat::Presentation::CombatFriendlyPlayer> m_friendly;
    std::unique_ptr<Combat::Presentation::CombatOpponentPlayer> m_opponents;
    Combat::Presentation::CombatInputManager* m_input = nullptr;
    std::size_t m_commandsSeen = 0;
    std::vector<std::string> m_gestures; // the gestures fed, oldest first, each printed with its command
    std::optional<Ruvadi::Core::Singleton<Combat::Presentation::ICombatBoardRunner>::Lease> m_lease;
    std::unique_ptr<Combat::Core::BuiltFight> m_built;
    Combat::Presentation::CombatSideContent m_content;
    int m_viewLoads = 0;
    std::vector<Engine::WeakRef<Engine::Canvas>> m_hiddenCanvases;
};

} // namespace Ruvadi::App
