#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

Camera* Camera::Main(const Runtime& runtime)
{
    GameObject* object = runtime.Find(kMainCameraName);
    if (object == nullptr || !object->ActiveInHierarchy())
        return nullptr;
    auto* camera = object->GetComponent<Camera>();
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

std::shared_ptr<Camera> Camera::MainShared(const Runtime& runtime)
{
    GameObject* object = runtime.Find(kMainCameraName);
    if (object == nullptr || !object->ActiveInHierarchy())
        return nullptr;
    auto camera = object->GetComponentShared<Camera>();
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

float Camera::Aspect() const
{
    if (m_aspectPinned)
        return m_aspect;
    const float height = ViewportRect.height * 9.0f;
    return height > 0.0f ? ViewportRect.width * 16.0f / height : 16.0f / 9.0f;
}

void Camera::SetAspect(float aspect)
{
    m_aspect = aspect;
    m_aspectPinned = true;
}

} // namespace Ruvadi::Engine
