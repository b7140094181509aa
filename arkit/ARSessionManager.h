#pragma once
// The AR scene's session component: Initialize creates the scene's AR session (announced on
// ARSessionFactory::SessionInitialized), EnableFeatures runs it with world tracking, horizontal and vertical plane
// detection and light estimation, and turns room meshing on in the scene's meshing component when one is set.
// The component owns its session: destroying it disposes the session (which raises Deinitialized). Main thread only.
//
//     auto& sessions = object.AddComponent<ARSessionManager>();
//     sessions.Meshing = &kitMeshing;
//     sessions.Initialize();
//     sessions.EnableFeatures();

#include "arkit/ARTypes.h"
#include "engine/Component.h"

#include <memory>

namespace Corvane::Platform::Spatik
{

class ARMeshManager;
class IARSession;

class ARSessionManager final : public Ruvadi::Engine::Component
{
public:
    // The scene's meshing component, switched on by EnableFeatures; none: the session scans no room.
    ARMeshManager* Meshing = nullptr;

    // Creates the session when the component has none (or only a disposed one); a second call keeps the first.
    void Initialize();
    // Runs the session (Initialize first when needed) and turns meshing on. Running a running session again
    // changes nothing.
    void EnableFeatures();
    // Pauses the session and turns meshing off; the session is kept for the next EnableFeatures.
    void DisableFeatures();

    // The session, or null before Initialize and after it was disposed.
    [[nodiscard]] std::shared_ptr<IARSession> Session() const;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<IARSession> m_session;
};

} // namespace Corvane::Platform::Spatik
