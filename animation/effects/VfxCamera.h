#pragma once
// The camera look-up of the camera-following effect components: the cached camera while it is set, active and
// enabled, otherwise the scene's main camera, which becomes the cached one. Null without any camera. Main thread
// only.

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Animation::Effects
{

class VfxCamera
{
public:
    [[nodiscard]] Engine::Camera* Get(const Engine::Runtime& runtime)
    {
        if (Engine::Camera* cached = m_camera.Get(); cached != nullptr && cached->IsActiveAndEnabled())
            return cached;
        m_camera = Engine::MakeWeakRef(Engine::Camera::Main(runtime));
        return m_camera.Get();
    }
    void Set(Engine::Camera* camera) { m_camera = Engine::MakeWeakRef(camera); }

private:
    Engine::WeakRef<Engine::Camera> m_camera;
};

} // namespace Ruvadi::Animation::Effects
