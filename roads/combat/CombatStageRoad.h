#pragma once
// A fight's opening board on the app's road (--combat-stage NAME), played by the fight's own code. Once the
// signed-in game has landed it prepares fight NAME in the combat visuals manager with the player's line-up and
// starts it without a report to the server (as the developer's test fight does): the runner loads the combat screen
// and the environment scene and its new-wave and intro states set up and place both sides. At the first idle state
// the stage prints the board and the characters' visuals, then feeds a scripted tap through the toolkit's gestures,
// and a swipe to the right at the player's next idle state (the input is off while the tap's attack plays; a swipe
// the turn's end swallows is fed again at the next one), and prints the command the runner takes for each. It prints
//   "combat stage: {team} actor {id} {name} at ({row}, {col}) -> ({x}, {y}, {z})" per actor placed,
//   "combat stage: {name} visuals ready ({avatar|model}), {state} {clip}" per character,
//   "combat input: {gesture} -> {command}" per gesture,
//   "combat stage: {name} at screen ({X}, {Y})" (its VFX_Spine2 point through the combat camera) per character,
//   "combat stage: ready",
// and then quits the fight, which nothing reports. A component on a persistent object, a step of the run's RoadSteps
// until it is ready or has failed. Main thread only.
//
//     CombatStageRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Presentation
{
class CombatCharacter;
class CombatRunner;
} // namespace Ruvadi::Combat::Presentation

namespace Ruvadi::App
{

class CombatStageRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "combat-stage";
    // The fight must reach its first idle state within this many frames of its start, with every character ready.
    static constexpr std::int64_t kReadyWithinFrames = 1200;
    // Frames between the scripted gestures, and the swipe's length in pixels and frames.
    static constexpr std::int64_t kGestureGapFrames = 4;
    static constexpr float kSwipePixels = 400.0f;
    static constexpr int kSwipeFrames = 4;
    // The runner takes the swipe's command at the player's next idle state: frames it may take to come back.
    static constexpr std::int64_t kCommandsWithinFrames = 600;

    CombatStageRoad();
    ~CombatStageRoad() override;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Step
    {
        ForLanding,
        ForIdle,
        ForCommands,
    };
    enum class Gesture
    {
        Tap,
        SwipeRight,
    };

    // Prints "combat stage FIGHT: WHY" as an error and fails the step with that line.
    void Fail(const std::string& why);
    void StartFight();
    void OnIdle();
    [[nodiscard]] Combat::Presentation::CombatRunner* Runner() const;
    [[nodiscard]] std::vector<Combat::Presentation::CombatCharacter*> Characters() const;
    void PrintPlaced() const;
    void PrintReady() const;
    void ScriptGesture(Gesture gesture);
    void PrintScreenPoints() const;

    Step m_step = Step::ForLanding;
    std::string m_fight;
    std::int64_t m_waitFrom = 0;
    bool m_idle = false;
    // The swipe waits for the player's next idle state after the tap's command.
    bool m_swipePending = false;
    Ruvadi::Core::ChList m_subscriptions;
    std::vector<std::string> m_commands; // the commands the runner took since the gestures began, oldest first
};

} // namespace Ruvadi::App
