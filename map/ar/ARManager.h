#pragma once
// IARManager on the AR kit: the player's preference under "ARModeEnabled", the capability check that creates the
// one session, running, pausing and disposing it, and the AR camera actors. GetIsARPossible answers no, so the
// road never starts AR; the rest serves the callers that reach the AR steps directly. Created at boot and installed
// as IARManager; not a named system. Main thread only.
//
//     ARManager::Create();                                             // the boot row
//     Core::Singleton<IARManager>::Require().InitAndRunSession();

#include "arkit/ARAnchor.h"
#include "arkit/ARKitEvent.h"
#include "arkit/ARTypes.h"
#include "core/ISystem.h"
#include "map/api/IARManager.h"

#include <memory>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Map::AR
{

class ARManager final : public IARManager, public Core::ISystem
{
public:
    static constexpr const char* kLogGroup = "ar.ar_manager";
    static constexpr const char* kPreferenceKey = "ARModeEnabled";
    static constexpr const char* kCameraObjectName = "ARCameraActor";
    // The platform store's page of the device's AR services, opened when they need an update.
    static constexpr const char* kArServicesStorePage = "market://details?id=com.google.ar.core";

    explicit ARManager(Engine::Runtime& runtime);
    ~ARManager() override;
    ARManager(const ARManager&) = delete;
    ARManager& operator=(const ARManager&) = delete;

    // The boot row: installs a new manager as IARManager and turns the preference on when it was never stored.
    static void Create();

    void SetUserARMode(bool enabled) override;
    [[nodiscard]] bool GetUserARMode() const override;
    [[nodiscard]] bool GetIsARPossible() const override { return false; }
    [[nodiscard]] bool IsArSessionInitialized() const override;
    void InitializeSession() override;
    void RunSession() override;
    void InitAndRunSession() override;
    void StopSession() override;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::IARSession> GetARSession() const override
    {
        return m_session;
    }
    ARCameraActor& CreateARCamera(bool useComicFilter) override;
    [[nodiscard]] ARCameraActor* GetARCamera() const override;
    [[nodiscard]] std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> GetCameraFeed() const override;
    void SetARCameraPosition(Engine::Vector3 position) override;
    void SetARCameraRotation(Engine::Quaternion rotation) override;
    [[nodiscard]] Engine::Vector3 GetARCameraPosition() const override;
    [[nodiscard]] Engine::Quaternion GetARCameraRotation() const override;
    void AwaitSession(SessionCallback callback) override;

    // The system operations; never stepped, since the manager is not registered by name.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // Capability checks asked and not yet answered.
    [[nodiscard]] int PendingChecks() const { return m_pendingChecks; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void OnCapabilityAnswered(Corvane::Platform::Spatik::ARHardwareCapability capability,
                              Corvane::Platform::Spatik::ARSoftwareSupport support);
    void OnAnchorsAdded(const Corvane::Platform::Spatik::ARAnchorBatch& anchors) const;
    void ForgetSession();
    void AnswerWaiters(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session);

    Engine::Runtime& m_runtime;
    std::shared_ptr<Corvane::Platform::Spatik::IARSession> m_session;
    Corvane::Platform::Spatik::ARSubscription m_planeHandler;
    ARCameraActor* m_camera = nullptr;
    std::weak_ptr<const void> m_cameraLife;
    bool m_runImmediately = false;
    int m_pendingChecks = 0;
    std::vector<SessionCallback> m_waiters;
    // Expires with the manager: a capability answer that arrives after it is dropped.
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Ruvadi::Map::AR
