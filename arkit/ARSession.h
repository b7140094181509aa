#pragma once
// An AR session: runs with a configuration, pauses, and raises its frame, run-state and anchor events on the main
// thread. The session's owner disposes it (Dispose, or dropping the last share); a disposed session raises
// Deinitialized once and nothing after. Sessions come from ARSessionFactory, which announces each new one.
//
//     auto session = ARSessionFactory::Create(runtime, RuntimeEnvironment::Default, "");
//     session->Run(ARWorldTrackingConfigurationFactory::Create(), ARSessionRunOptions::None);

#include "arkit/ARAnchor.h"
#include "arkit/ARConfiguration.h"
#include "arkit/ARFrame.h"
#include "arkit/ARKitEvent.h"
#include "arkit/ARTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Spatik
{

class IARSession
{
public:
    virtual ~IARSession() = default;

    virtual void Run(std::shared_ptr<ARConfiguration> configuration, ARSessionRunOptions options) = 0;
    virtual void Pause() = 0;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual ARSessionState State() const = 0;
    // The configuration of the last Run; none before.
    [[nodiscard]] virtual std::shared_ptr<const ARConfiguration> Configuration() const = 0;
    [[nodiscard]] virtual bool IsDisposed() const = 0;
    [[nodiscard]] virtual const std::string& StageIdentifier() const = 0;
    // The runtime the session was made in, whose frames it follows.
    [[nodiscard]] virtual Ruvadi::Engine::Runtime& GetRuntime() const = 0;

    [[nodiscard]] virtual ARKitEvent<const IARFrame&>& FrameUpdated() = 0;
    [[nodiscard]] virtual ARKitEvent<>& Ran() = 0;
    [[nodiscard]] virtual ARKitEvent<>& Paused() = 0;
    [[nodiscard]] virtual ARKitEvent<>& Deinitialized() = 0;
    [[nodiscard]] virtual ARKitEvent<const ARAnchorBatch&>& AnchorsAdded() = 0;
    [[nodiscard]] virtual ARKitEvent<const ARAnchorBatch&>& AnchorsUpdated() = 0;
    [[nodiscard]] virtual ARKitEvent<const ARAnchorBatch&>& AnchorsRemoved() = 0;
};

// The stand-in's session. Run raises Ran and Pause raises Paused within the call, as the kit does once the device
// has answered; frames and anchors arrive only through the kit's control (SpatikControl).
class ARSession final : public IARSession
{
public:
    ARSession(Ruvadi::Engine::Runtime& runtime, RuntimeEnvironment environment, std::string stageIdentifier);
    ~ARSession() override;
    ARSession(const ARSession&) = delete;
    ARSession& operator=(const ARSession&) = delete;

    void Run(std::shared_ptr<ARConfiguration> configuration, ARSessionRunOptions options) override;
    void Pause() override;
    void Dispose() override;
    [[nodiscard]] ARSessionState State() const override { return m_state; }
    [[nodiscard]] std::shared_ptr<const ARConfiguration> Configuration() const override { return m_configuration; }
    [[nodiscard]] bool IsDisposed() const override { return m_disposed; }
    [[nodiscard]] const std::string& StageIdentifier() const override { return m_stageIdentifier; }
    [[nodiscard]] Ruvadi::Engine::Runtime& GetRuntime() const override { return m_runtime; }
    [[nodiscard]] RuntimeEnvironment Environment() const { return m_environment; }
    [[nodiscard]] ARSessionRunOptions LastRunOptions() const { return m_lastRunOptions; }
    [[nodiscard]] int RunCount() const { return m_runs; }

    [[nodiscard]] ARKitEvent<const IARFrame&>& FrameUpdated() override { return m_frameUpdated; }
    [[nodiscard]] ARKitEvent<>& Ran() override { return m_ran; }
    [[nodiscard]] ARKitEvent<>& Paused() override { return m_paused; }
    [[nodiscard]] ARKitEvent<>& Deinitialized() override { return m_deinitialized; }
    [[nodiscard]] ARKitEvent<const ARAnchorBatch&>& AnchorsAdded() override { return m_anchorsAdded; }
    [[nodiscard]] ARKitEvent<const ARAnchorBatch&>& AnchorsUpdated() override { return m_anchorsUpdated; }
    [[nodiscard]] ARKitEvent<const ARAnchorBatch&>& AnchorsRemoved() override { return m_anchorsRemoved; }

private:
    Ruvadi::Engine::Runtime& m_runtime;
    RuntimeEnvironment m_environment;
    std::string m_stageIdentifier;
    ARSessionState m_state = ARSessionState::None;
    std::shared_ptr<const ARConfiguration> m_configuration;
    ARSessionRunOptions m_lastRunOptions = ARSessionRunOptions::None;
    int m_runs = 0;
    bool m_disposed = false;
    ARKitEvent<const IARFrame&> m_frameUpdated;
    ARKitEvent<> m_ran;
    ARKitEvent<> m_paused;
    ARKitEvent<> m_deinitialized;
    ARKitEvent<const ARAnchorBatch&> m_anchorsAdded;
    ARKitEvent<const ARAnchorBatch&> m_anchorsUpdated;
    ARKitEvent<const ARAnchorBatch&> m_anchorsRemoved;
};

class ARSessionFactory
{
public:
    using SessionHandler = std::function<void(const std::shared_ptr<IARSession>& session, bool isLocal)>;

    // A new session, announced on SessionInitialized before it is returned.
    [[nodiscard]] static std::shared_ptr<IARSession>
    Create(Ruvadi::Engine::Runtime& runtime, RuntimeEnvironment environment, std::string_view stageIdentifier);
    // Announces every new session; a handler added while a session that is not disposed exists is handed the
    // newest such session at once, within this call.
    static ARSubscription SessionInitialized(Ruvadi::Engine::Runtime& runtime, SessionHandler handler);
};

} // namespace Corvane::Platform::Spatik
