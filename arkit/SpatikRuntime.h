#pragma once
// The kit's state in one runtime (Runtime::Extension<SpatikRuntime>()): the device's answers that the control sets,
// the newest session and the session announcements. The kit's static operations (the factories, the camera feed
// and buffer helpers) read and write it; tests reach it through SpatikControl. Main thread only.

#include "arkit/ARKitEvent.h"
#include "arkit/ARTypes.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Spatik
{

class IARSession;

class SpatikRuntime
{
public:
    explicit SpatikRuntime(Ruvadi::Engine::Runtime& runtime) : m_runtime(runtime) {}
    SpatikRuntime(const SpatikRuntime&) = delete;
    SpatikRuntime& operator=(const SpatikRuntime&) = delete;

    // What the capability check answers: a device that cannot track the world unless the control says otherwise.
    ARHardwareCapability Capability = ARHardwareCapability::NotCapable;
    ARSoftwareSupport Support = ARSoftwareSupport::NotSupported;
    // The device camera that camera feeds report: frames per second and vertical field of view in degrees.
    float FeedFrameRate = 30.0f;
    float FeedFieldOfView = 63.0f;
    // How many capability checks have been answered.
    int CapabilityChecksAnswered = 0;
    // The device camera's latest image (ARCameraFeed::VideoFull), or none.
    std::shared_ptr<Ruvadi::Engine::Texture2D> CameraImage;

    // The newest session that is not disposed, or none.
    [[nodiscard]] std::shared_ptr<IARSession> CurrentSession() const;
    void SetCurrentSession(const std::shared_ptr<IARSession>& session) { m_current = session; }

    [[nodiscard]] ARKitEvent<const std::shared_ptr<IARSession>&, bool>& SessionInitialized()
    {
        return m_sessionInitialized;
    }
    [[nodiscard]] Ruvadi::Engine::Runtime& GetRuntime() const { return m_runtime; }

private:
    Ruvadi::Engine::Runtime& m_runtime;
    std::weak_ptr<IARSession> m_current;
    ARKitEvent<const std::shared_ptr<IARSession>&, bool> m_sessionInitialized;
};

} // namespace Corvane::Platform::Spatik
