/*
 * Ties one session to the life of a scene component. EnableFeatures goes through Initialize, so a
 * missing or disposed session is replaced before it is run, while DisableFeatures pauses the same
 * session for later use.
 */
#include "arkit/ARSessionManager.h"

#include "arkit/ARConfiguration.h"
#include "arkit/ARMeshManager.h"
#include "arkit/ARSession.h"

namespace Corvane::Platform::Spatik
{

void ARSessionManager::Initialize()
{
    if (m_session != nullptr && !m_session->IsDisposed())
        return;
    // Handlers of the announcement run inside Create, before m_session is assigned, so Session()
    // still gives them null.
    m_session = ARSessionFactory::Create(GetRuntime(), RuntimeEnvironment::Default, "");
}

void ARSessionManager::EnableFeatures()
{
    Initialize();
    // A paused session is run again with a new configuration; a running one is left alone, which
    // keeps Ran from being raised again.
    if (m_session->State() != ARSessionState::Running)
    {
        auto configuration = ARWorldTrackingConfigurationFactory::Create();
        configuration->WorldAlignment = WorldAlignment::Gravity;
        configuration->IsLightEstimationEnabled = true;
        // The values are bits: 1 | 2 gives 3, which has no enumerator of its own, hence the casts.
        configuration->PlaneDetection =
            static_cast<PlaneDetection>(static_cast<std::uint32_t>(PlaneDetection::Horizontal) |
                                        static_cast<std::uint32_t>(PlaneDetection::Vertical));
        configuration->IsAutoFocusEnabled = true;
        m_session->Run(std::move(configuration), ARSessionRunOptions::None);
    }
    if (Meshing != nullptr && !Meshing->IsDestroyed())
        Meshing->SetGenerateMeshes(true);
}

void ARSessionManager::DisableFeatures()
{
    if (m_session != nullptr && !m_session->IsDisposed())
        m_session->Pause();
    if (Meshing != nullptr && !Meshing->IsDestroyed())
        Meshing->SetGenerateMeshes(false);
}

std::shared_ptr<IARSession> ARSessionManager::Session() const
{
    return m_session != nullptr && !m_session->IsDisposed() ? m_session : nullptr;
}

void ARSessionManager::OnDestroy()
{
    // Disposed explicitly because others may hold shares from Session(); dropping this one alone
    // would not end the session for them.
    if (m_session != nullptr)
        m_session->Dispose();
    m_session.reset();
}

} // namespace Corvane::Platform::Spatik
