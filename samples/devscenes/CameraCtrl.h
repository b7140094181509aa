#pragma once
// The navigation scene's follow camera: after the frame's ordinary work it stands 3 units above and 5 behind its
// target and looks at a point 2 units above it. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::App
{

class CameraCtrl final : public Engine::Component
{
public:
    // The followed object, borrowed from the scene.
    void SetTarget(Engine::GameObject* target);
    [[nodiscard]] Engine::GameObject* Target() const;

protected:
    void LateUpdate() override;

private:
    Engine::GameObject* _Target = nullptr;
    std::weak_ptr<const void> m_targetLife;
};

} // namespace Ruvadi::App
