#pragma once
// The AR hero reveal's state machine, a component of the scene "ARHeroReveal". It registers with the
// IPackOpeningManager while enabled, moves along Init, CapabilityCheck, WaitingForMesh, AutoPositioning, PlaySequence
// and SequenceComplete (forward only; SequenceComplete is final), keeps exactly the current state's object active,
// follows the AR session the kit announces, and plays the reveal cutscene at the beacon. Log group
// "PackOpening.SequenceRunner". Main thread only.
//
//     auto& runner = root.AddComponent<SequenceRunner>(settings);   // the scene's objects
//     Core::Singleton<IPackOpeningManager>::Require().LoadSequence(hero, stage, cutscene);

#include "arkit/ARKitEvent.h"
#include "core/LogGroup.h"
#include "economy/packopening/SequenceState.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

#include <memory>
#include <vector>

namespace Corvane::Platform::Spatik
{
class ARSessionManager;
class IARSession;
} // namespace Corvane::Platform::Spatik
namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}
namespace Ruvadi::Cinematics
{
class Cutscene;
}

namespace Ruvadi::Economy::PackOpening
{

class GameMeshController;
class MainState;

// What the scene sets on the runner.
struct SequenceRunnerSettings
{
    std::weak_ptr<Corvane::Platform::Spatik::ARSessionManager> SessionManager;
    Engine::ObjectRef Beacon;
    Engine::ObjectRef WallPlane;
    std::weak_ptr<GameMeshController> MeshController;
    // The state objects; the first one serving a state is that state's object.
    std::vector<std::weak_ptr<MainState>> States;
};

class SequenceRunner final : public Engine::Component
{
public:
    using StateEvent = Corvane::Platform::Spatik::ARKitEvent<SequenceState, SequenceState>;

    explicit SequenceRunner(SequenceRunnerSettings settings = {});
    ~SequenceRunner() override;

    [[nodiscard]] static const Core::LogGroup& Log();

    // The scene's objects; states added later are given this runner at the next Start or change.
    [[nodiscard]] SequenceRunnerSettings& Settings() { return m_settings; }

    [[nodiscard]] SequenceState State() const { return m_State; }
    [[nodiscard]] Engine::GameObject* Beacon() const { return m_settings.Beacon.Get(); }
    [[nodiscard]] Engine::GameObject* WallPlane() const { return m_settings.WallPlane.Get(); }
    [[nodiscard]] GameMeshController* GetGameMeshController() const;
    [[nodiscard]] bool WallPlaneIsInAir() const { return m_WallPlaneIsInAir; }
    void SetWallPlaneIsInAir(bool inAir) { m_WallPlaneIsInAir = inAir; }
    // The session the kit announced last, until it ends; null otherwise.
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::IARSession> ARSession() const
    {
        return m_ARSession.lock();
    }
    // Raised with (previous, new) on every change, after the old state's object was deactivated and before the new
    // one's is activated.
    [[nodiscard]] StateEvent& EventStateChanged() { return m_eventStateChanged; }

    // Stores the models and the cutscene, then AdvanceState.
    void Load(Avatar::Mesh::IMeshAssembler* hero, Avatar::Mesh::IMeshAssembler* stage, Cinematics::Cutscene* cutscene);
    // One step along the fixed order; from CapabilityCheck it first starts the AR session. Nothing in
    // SequenceComplete.
    void AdvanceState();
    // Enters newState (which may skip steps, as a failed capability check does); a request for the current state is
    // logged and ignored.
    void ChangeState(SequenceState newState);
    // The first state object serving `state`, or null.
    [[nodiscard]] MainState* GetState(SequenceState state) const;
    // Plays the cutscene at the beacon's pose; OnCutsceneComplete runs when it ends.
    void PlaySequence();
    void OnCutsceneComplete();
    void OnSessionInitialized(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);
    void OnSessionDeinitialized();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void GiveStatesRunner();

    SequenceRunnerSettings m_settings;
    SequenceState m_State = SequenceState::Init;
    std::weak_ptr<MainState> m_active; // the current state's object
    bool m_WallPlaneIsInAir = false;
    Avatar::Mesh::IMeshAssembler* m_hero = nullptr;
    Avatar::Mesh::IMeshAssembler* m_stage = nullptr;
    Cinematics::Cutscene* m_cutscene = nullptr;
    bool m_cutscenePlaying = false;
    std::weak_ptr<Corvane::Platform::Spatik::IARSession> m_ARSession;
    Corvane::Platform::Spatik::ARSubscription m_sessionInitialized;
    Corvane::Platform::Spatik::ARSubscription m_sessionDeinitialized;
    StateEvent m_eventStateChanged;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true); // read by the cutscene's completion
};

} // namespace Ruvadi::Economy::PackOpening
