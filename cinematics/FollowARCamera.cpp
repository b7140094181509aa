#include "cinematics/FollowARCamera.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/api/IARManager.h"

namespace Ruvadi::Cinematics
{

void FollowARCamera::Update()
{
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: without an AR manager there is no pose to follow
    if (ar == nullptr || !ar->IsArSessionInitialized())
        return;
    Owner().GetTransform().SetPositionAndRotation(ar->GetARCameraPosition(), ar->GetARCameraRotation());
}

} // namespace Ruvadi::Cinematics
