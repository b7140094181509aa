#pragma once
// A fight on the board as the app's road shows it and plays it. It prints
//   "combat state {id}" each time the runner's machine enters a state (the state id's name),
//   "combat board: {name} at screen ({X}, {Y})" for every character on the board (its VFX_Spine2 point through the
//   combat camera) the first time the machine enters IdleState in a fight,
// with the combat screen's "hud: ..." lines (CombatHudRoadLines), and plays as a player would, on the combat screen,
// through the toolkit's scripted input: whenever the runner listens for the player's command it taps the melee
// button's point (--fight-input taps, the default); with --fight-input abilities it first holds a ready ability
// button for kHoldFrames (targeting) and releases it, and when no button is ready but the leading hero, who has no
// button, is charged, triggers that hero's ability (EvtTriggerCharacterAbility); without the screen's melee button
// it taps the first enemy. --fight-input none leaves the fight to --input FILE. A component on a persistent object
// for the run's life; main thread only.
//
//     CombatFightRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "combat/presentation/runner/CombatVisualStateId.h"
#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "roads/combat/CombatHudRoadLines.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Combat::Presentation
{
class CombatCharacter;
class CombatRunner;
} // namespace Ruvadi::Combat::Presentation

namespace Ruvadi::App
{

class CombatFightRoad final : public Engine::Component
{
public:
    enum class Play
    {
        Taps,
        Abilities,
        None,
    };

    static constexpr std::string_view kStep = "combat-fight";
    // A command not taken after this many frames of listening is given again (a tap that met no enemy).
    static constexpr std::int64_t kRetryFrames = 30;
    // How long an ability button is held before its release fires the ability.
    static constexpr int kHoldFrames = 30;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void SetPlay(Play play) { m_play = play; }
    // Where the lines go: the app's log by default; a test takes them.
    void SetPrint(std::function<void(const std::string&)> print) { m_print = std::move(print); }

    // A fight is being played, or its encounter has not ended yet.
    [[nodiscard]] bool FightPending();

    void Start() override;
    void LateUpdate() override;

    // The screen point of a character's VFX_Spine2 attach point through the combat camera; none without a model,
    // the point or the camera.
    [[nodiscard]] static std::optional<Engine::Vector2> ScreenPoint(const Combat::Presentation::CombatRunner& runner,
                                                                    const Combat::Presentation::CombatCharacter& who);

protected:
    void OnDestroy() override;

private:
    void OnStateEntered(Combat::Presentation::CombatVisualStateId id);
    void PrintBoard(const Combat::Presentation::CombatRunner& runner) const;
    void PlayCommand(Combat::Presentation::CombatRunner& runner);
    // Holds a ready ability button of the combat screen; false when none is ready or shown.
    bool HoldReadyAbility();
    void Print(const std::string& line) const;

    Play m_play = Play::Taps;
    std::function<void(const std::string&)> m_print;
    std::unique_ptr<CombatHudRoadLines> m_hud;
    Ruvadi::Core::ChList m_subscriptions;
    const void* m_boardPrintedFor = nullptr; // the runner whose board was printed
    std::int64_t m_commandFrame = -1;        // the frame a command was last given; -1: none since the last listen
    bool m_sawFight = false;
};

} // namespace Ruvadi::App
