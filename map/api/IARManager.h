#pragma once
// The client's one AR session: whether AR may be used (never, on every device), the player's AR preference, the
// session's life from the device's capability check to its disposal, and the AR camera actor through which the
// device camera's image and pose reach the screen. Installed at boot; cinematics and pack opening reach it here.
// Main thread only.
//
//     auto& ar = Core::Singleton<IARManager>::Require();
//     if (!ar.GetIsARPossible())
//         return PlayWithoutAR();

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::Spatik
{
class ARCameraFeed;
class IARSession;
} // namespace Corvane::Platform::Spatik

namespace Ruvadi::Map::AR
{
class ARCameraActor;
}

namespace Ruvadi::Map
{

class IARManager
{
public:
    // The session once it exists, or none as soon as the device answered that it cannot have one.
    using SessionCallback = std::function<void(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>&)>;

    virtual ~IARManager() = default;

    virtual void SetUserARMode(bool enabled) = 0;
    [[nodiscard]] virtual bool GetUserARMode() const = 0;
    [[nodiscard]] virtual bool GetIsARPossible() const = 0;
    [[nodiscard]] virtual bool IsArSessionInitialized() const = 0;
    virtual void InitializeSession() = 0;
    virtual void RunSession() = 0;
    virtual void InitAndRunSession() = 0;
    virtual void StopSession() = 0;
    [[nodiscard]] virtual std::shared_ptr<Corvane::Platform::Spatik::IARSession> GetARSession() const = 0;
    virtual AR::ARCameraActor& CreateARCamera(bool useComicFilter) = 0;
    // Null when none was created or its object is gone.
    [[nodiscard]] virtual AR::ARCameraActor* GetARCamera() const = 0;
    [[nodiscard]] virtual std::shared_ptr<Corvane::Platform::Spatik::ARCameraFeed> GetCameraFeed() const = 0;
    virtual void SetARCameraPosition(Engine::Vector3 position) = 0;
    virtual void SetARCameraRotation(Engine::Quaternion rotation) = 0;
    [[nodiscard]] virtual Engine::Vector3 GetARCameraPosition() const = 0;
    [[nodiscard]] virtual Engine::Quaternion GetARCameraRotation() const = 0;

    // For a caller that waits for the session: called at once when it exists; otherwise a capability check is
    // started if none is pending, and the callback runs once with its outcome (none for every negative answer).
    virtual void AwaitSession(SessionCallback callback) = 0;
};

} // namespace Ruvadi::Map
