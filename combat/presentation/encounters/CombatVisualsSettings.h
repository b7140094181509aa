#pragma once
// The settings component of the combat scene: the scene objects the fight is built under and drawn with (state
// machine, input, boards, actor roots and view templates, runner, blend times, camera, target effect, the combat
// interface's canvas), the end-of-round slow motion and time scales, the bars' segment data and the colours of procs
// and turns. Every reference is set in the scene. When it is enabled it announces itself with
// EvtCombatVisualsSettings, and the runner waiting for the combat scene takes it. Main thread only.
//
//     auto settings = Core::StaticCh<EvtCombatVisualsSettings>::Subscribe([&](const auto& e) { Use(*e.Settings); });

#include "boot/content/AssetReference.h"
#include "core/ChList.h"
#include "engine/Color.h"
#include "engine/Component.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatVisualsSettings;

// The combat scene's settings component was enabled; it stays valid while its scene is loaded.
struct EvtCombatVisualsSettings
{
    CombatVisualsSettings* Settings = nullptr;
};

class CombatVisualsSettings final : public Engine::Component
{
public:
    // Scene references; not owned.
    Engine::GameObject* ActiveStateMachine = nullptr;
    Engine::GameObject* InputManager = nullptr;
    Engine::GameObject* OpponentBoardView = nullptr;
    Engine::GameObject* FriendlyBoardView = nullptr;
    Engine::GameObject* FriendlyActorRoot = nullptr;
    Engine::GameObject* OpponentActorRoot = nullptr;
    Boot::Content::AssetReference EnemyActorViewModel;    // model template
    Boot::Content::AssetReference FriendlyActorViewModel; // model template
    Engine::GameObject* Runner = nullptr;
    Engine::GameObject* BlendTimes = nullptr;
    Engine::GameObject* CombatMainCamera = nullptr;
    std::vector<std::string> CombatCameraStateTags;
    Engine::GameObject* CombatTargetVFX = nullptr;
    bool EnableSlowMoEndOfRound = false;
    float EndOfCombatTimeScale = 1.0f;
    float EndOfWaveTimeScale = 1.0f;
    Boot::Content::AssetReference healthUISegmentData;
    Boot::Content::AssetReference shieldUISegmentData;
    Engine::Color BuffProcBg{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color BuffProcIcon{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color DebuffProcBg{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color DebuffProcIcon{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::GameObject* CombatUICanvas = nullptr;
    Engine::Color EnemyTurnColor{};
    Engine::Color PlayerTurnColor{};

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    Ruvadi::Core::ChList _chList;
    std::vector<std::string> _logs;
};

} // namespace Ruvadi::Combat::Presentation
