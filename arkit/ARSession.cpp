/*
 * Carries a session from its creation to its end. Create records the new session in the runtime's
 * shared SpatikRuntime before announcing it, and SessionInitialized reads that record to serve
 * handlers that come late. Run, Pause and Dispose change the state first and raise their event
 * last, so handlers see the new state.
 */
#include "arkit/ARSession.h"

#include "arkit/SpatikRuntime.h"
#include "engine/Runtime.h"

#include <utility>

namespace Corvane::Platform::Spatik
{

std::shared_ptr<IARSession> SpatikRuntime::CurrentSession() const
{
    // The kit holds the session weakly: this record does not keep it alive, and one disposed while
    // its owner still holds it counts as none.
    auto session = m_current.lock();
    return session != nullptr && !session->IsDisposed() ? session : nullptr;
}

void ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport(Ruvadi::Engine::Runtime& runtime,
                                                                    CapabilityCallback callback)
{
    if (!callback)
        return;
    // A device answers after its check has run, never from within the call that asked.
    runtime.Post(
        [&runtime, callback = std::move(callback)]
        {
            // Read when the posted call runs, so an answer set after the request still counts.
            auto& kit = runtime.Extension<SpatikRuntime>();
            ++kit.CapabilityChecksAnswered;
            callback(kit.Capability, kit.Support);
        });
}

ARSession::ARSession(Ruvadi::Engine::Runtime& runtime, RuntimeEnvironment environment, std::string stageIdentifier)
    : m_runtime(runtime), m_environment(environment), m_stageIdentifier(std::move(stageIdentifier))
{
}

ARSession::~ARSession()
{
    Dispose();
}

void ARSession::Run(std::shared_ptr<ARConfiguration> configuration, ARSessionRunOptions options)
{
    // A running session is not refused: another Run replaces the configuration, adds to the count
    // and raises Ran again.
    if (m_disposed || configuration == nullptr)
        return;
    m_configuration = std::move(configuration);
    m_lastRunOptions = options;
    m_state = ARSessionState::Running;
    ++m_runs;
    m_ran.Raise();
}

void ARSession::Pause()
{
    if (m_disposed || m_state != ARSessionState::Running)
        return;
    m_state = ARSessionState::Paused;
    m_paused.Raise();
}

void ARSession::Dispose()
{
    if (m_disposed)
        return;
    // Set before the raise, so a handler that calls Dispose again returns at once and
    // Deinitialized is raised a single time.
    m_disposed = true;
    m_state = ARSessionState::None;
    m_deinitialized.Raise();
}

std::shared_ptr<IARSession> ARSessionFactory::Create(Ruvadi::Engine::Runtime& runtime, RuntimeEnvironment environment,
                                                     std::string_view stageIdentifier)
{
    auto session = std::make_shared<ARSession>(runtime, environment, std::string(stageIdentifier));
    auto& kit = runtime.Extension<SpatikRuntime>();
    kit.SetCurrentSession(session);
    std::shared_ptr<IARSession> announced = session;
    kit.SessionInitialized().Raise(announced, true);
    return announced;
}

ARSubscription ARSessionFactory::SessionInitialized(Ruvadi::Engine::Runtime& runtime, SessionHandler handler)
{
    if (!handler)
        return {};
    auto& kit = runtime.Extension<SpatikRuntime>();
    const auto current = kit.CurrentSession();
    // The event gets a copy, so the handler can still be called below. If that call throws, the
    // subscription is destroyed on the way out and the handler is removed again.
    ARSubscription subscription = kit.SessionInitialized().Add(handler);
    if (current != nullptr)
        handler(current, true);
    return subscription;
}

} // namespace Corvane::Platform::Spatik
