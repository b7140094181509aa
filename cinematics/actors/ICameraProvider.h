#pragma once
// Finds the live camera of a cutscene camera actor (CameraActor): what the dialogue canvas actor and other features
// use to render through the camera of a playback. Main thread only.

namespace Ruvadi::Engine
{
class Camera;
}

namespace Ruvadi::Cinematics::Actors
{

class ICameraProvider
{
public:
    virtual ~ICameraProvider() = default;
    // The camera made by the actor's latest running instance; null before one, or once it is gone.
    [[nodiscard]] virtual Engine::Camera* GetForegroundCamera() const = 0;
};

} // namespace Ruvadi::Cinematics::Actors
