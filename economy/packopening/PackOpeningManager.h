#pragma once
// The one IPackOpeningManager, the system "packopening_manager" (no dependencies, up at once): holds the AR scene's
// registered SequenceRunner and raises StateChanged for each of its state changes. Lives from boot to shutdown;
// log group "manager.packopening". Main thread only.

#include "arkit/ARKitEvent.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "economy/packopening/IPackOpeningManager.h"
#include "engine/ObjectRef.h"

#include <map>

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningManager final : public IPackOpeningManager, public Core::ISystem
{
public:
    static constexpr std::string_view kSystemName = "packopening_manager";

    PackOpeningManager();
    PackOpeningManager(const PackOpeningManager&) = delete;
    PackOpeningManager& operator=(const PackOpeningManager&) = delete;
    ~PackOpeningManager() override;

    // The boot method: installs a manager as Singleton<IPackOpeningManager>.
    static void Create();
    [[nodiscard]] static const Core::LogGroup& Log();

    HandlerId AddStateChanged(StateChangedHandler handler) override;
    void RemoveStateChanged(HandlerId id) override;
    [[nodiscard]] Engine::GameObject* Beacon() const override;
    [[nodiscard]] Engine::GameObject* WallPlane() const override;
    [[nodiscard]] GameMeshController* GetGameMeshController() const override;
    void SetPackOpeningSequenceRunner(SequenceRunner& runner) override;
    void UnloadPackOpeningSequenceRunner() override;
    bool LoadSequence(Avatar::Mesh::IMeshAssembler* hero, Avatar::Mesh::IMeshAssembler* stage,
                      Cinematics::Cutscene* cutscene) override;

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

private:
    // The stored runner while its object lives; null otherwise.
    [[nodiscard]] SequenceRunner* Runner() const;

    Engine::ObjectRef m_runnerObject;
    SequenceRunner* m_runner = nullptr; // valid only while m_runnerObject reads as live
    Corvane::Platform::Spatik::ARSubscription m_runnerChanged;
    Corvane::Platform::Spatik::ARKitEvent<SequenceState, SequenceState> m_stateChanged;
    std::map<HandlerId, Corvane::Platform::Spatik::ARSubscription> m_handlers;
    HandlerId m_nextId = 1;
};

} // namespace Ruvadi::Economy::PackOpening
