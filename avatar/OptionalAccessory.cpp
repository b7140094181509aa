#include "avatar/OptionalAccessory.h"

#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Ruvadi::Avatar
{

void OptionalAccessory::Awake()
{
    _skinnedMeshRenderer = Owner().GetComponent<Engine::SkinnedMeshRenderer>();
}

void OptionalAccessory::LateUpdate()
{
    // The renderer may have gone with its object's other components; look again rather than trust the first one.
    _skinnedMeshRenderer = Owner().GetComponent<Engine::SkinnedMeshRenderer>();
    if (_skinnedMeshRenderer != nullptr && _skinnedMeshRenderer->Enabled() != _visible)
        _skinnedMeshRenderer->SetEnabled(_visible);
}

std::shared_ptr<Engine::Component> OptionalAccessory::Clone() const
{
    auto copy = std::make_shared<OptionalAccessory>();
    copy->RegionData = RegionData;
    copy->_visible = _visible;
    return copy;
}

} // namespace Ruvadi::Avatar
