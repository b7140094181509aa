/*
 * Polls the map avatar systems once a frame and logs each milestone it has not reported yet. Awake
 * hooks callbacks into the avatar manager, which log whenever the manager calls them; LateUpdate
 * looks at the player's avatar first and at the team-mates after. The remembered entity pointers,
 * the set of mate ids and the next print time keep a state that lasts many frames from being
 * logged in each of them. The text builders are static and stateless, so a line's wording can be
 * had without a running component.
 */
#include "roads/map/AvatarRoadLines.h"

#include "app/common/AppLog.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "map/api/IMapAvatarManager.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "protocol/runtime/EnumNames.h"
#include "standin/AvatarAppContent.h"

#include <cmath>

namespace Ruvadi::App
{
namespace
{

std::string Metres(float value)
{
    // One decimal, and never "-0.0".
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    // A value of -0.04 rounds to -0.0, which compares equal to 0.0, so the plain zero is printed
    // in its place; 12.34 gives 12.3.
    return Core::Format("{0}", rounded == 0.0 ? 0.0 : rounded);
}

const char* StateName(Map::Avatar::AvatarLocomotorState state)
{
    switch (state)
    {
    case Map::Avatar::AvatarLocomotorState::Idle:
        return "Idle";
    case Map::Avatar::AvatarLocomotorState::GPSPatrol:
        return "GPSPatrol";
    case Map::Avatar::AvatarLocomotorState::MoveToTarget:
        return "MoveToTarget";
    }
    // The switch has no default, so a state outside the three named ones ends here and prints as a
    // question mark.
    return "?";
}

} // namespace

std::string AvatarRoadLines::SpawnedLine(const std::string& id, float x, float z)
{
    return Core::Format("avatar {0} spawned at {1}, {2}", id, Metres(x), Metres(z));
}

std::string AvatarRoadLines::AtLine(const std::string& id, float x, float z, const std::string& state)
{
    return Core::Format("avatar {0} at {1}, {2} ({3})", id, Metres(x), Metres(z), state);
}

std::string AvatarRoadLines::TorsoLine(const std::string& id, float x, float y)
{
    return Core::Format("avatar {0}: torso at screen ({1}, {2})", id, std::lround(x), std::lround(y));
}

std::optional<Engine::Vector3> AvatarRoadLines::TorsoOnScreen(const Map::Avatar::AvatarMapEntity& entity)
{
    const auto* cameras = Core::Singleton<Map::ICameraManager>::Get(); // absent in a run without the map
    const auto view = cameras != nullptr ? cameras->CurrentCameraInstance() : nullptr;
    const Engine::Camera* camera = view != nullptr ? view->GetRenderingCamera() : nullptr;
    // A camera that is switched off counts as none, which lets the main camera step in below.
    // Without a camera instance there is no such fallback and the result is empty.
    if (camera != nullptr && !camera->IsActiveAndEnabled())
        camera = nullptr;
    // While the camera manager's instance does not draw, the scene's main camera is the one that shows the map.
    if (camera == nullptr && view != nullptr)
        camera = Engine::Camera::Main(entity.GetRuntime());
    if (camera != nullptr && !camera->IsActiveAndEnabled())
        camera = nullptr;
    Engine::GameObject* model = entity.Data().avatarMesh != nullptr ? entity.Data().avatarMesh->Mesh() : nullptr;
    if (camera == nullptr || model == nullptr)
        return std::nullopt;
    const auto* avatar = Avatar::AvatarManager::Resolve(entity.Data().avatarMesh);
    Avatar::Mesh::IAttachPointProvider* points = avatar != nullptr ? avatar->AttachProvider() : nullptr;
    const Engine::Transform* chest =
        points != nullptr ? points->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Spine2) : nullptr;
    // The avatar, its attach provider and the chest transform may each be null; a break anywhere
    // in that chain gives no point, and the caller simply asks again next frame.
    if (chest == nullptr)
        return std::nullopt;
    return camera->WorldToScreenPoint(chest->Position());
}

std::string AvatarRoadLines::TeamUpSpawnedLine(const std::string& id)
{
    return Core::Format("team-up avatar {0} spawned", id);
}

void AvatarRoadLines::Awake()
{
    // The callbacks capture nothing, so they touch no member of this component and share no state
    // with LateUpdate.
    AvatarAppContent::ObserveManager(
        {.LookChecked = [](bool valid) { AppLog().Info("{0}", AvatarAppContent::LookLine(valid)); },
         .SaveAnswered =
             [](Protos::StatusCode status)
         {
             AppLog().Info("{0}", AvatarAppContent::SaveLine(status == Protos::StatusCode::STATUS_CODE_UNSET
                                                                 ? std::string_view("no reply")
                                                                 : Protocol::EnumName(status)));
         },
         .Baked =
             [](const Avatar::AvatarInstance& instance, std::size_t atlases)
         {
             AppLog().Info("{0}", AvatarAppContent::ReadyLine(instance.PlayerId(), instance.BuildInfo().Feature,
                                                              instance.PartSets().size(), atlases));
         }});
}

void AvatarRoadLines::LateUpdate()
{
    // Get: either system may be missing in a run without the map (a boot-only run).
    if (const auto* avatars = Core::Singleton<Map::IMapAvatarManager>::Get())
    {
        const Map::Avatar::AvatarMapEntity* entity = avatars->Entity();
        // The mesh is checked for null here because the id below is read through it.
        if (entity != nullptr && entity->IsModelReady() && entity->Data().avatarMesh != nullptr)
        {
            const std::string& id = entity->Data().avatarMesh->PlayerId();
            const auto at = entity->Owner().GetTransform().Position();
            // Entities are told apart by address, so a different entity gets a spawned line of its
            // own.
            if (m_spawned != entity)
            {
                m_spawned = entity;
                AppLog().Info("{0}", SpawnedLine(id, at.x, at.z));
            }
            // Tracked apart from the spawned line because the model can be ready before a camera
            // renders it; the attempt repeats each frame until a point is found.
            if (m_torso != entity)
                if (const auto torso = TorsoOnScreen(*entity))
                {
                    m_torso = entity;
                    AppLog().Info("{0}", TorsoLine(id, torso->x, torso->y));
                }
            const auto* motor = entity->getLocomotor();
            const double now = GetRuntime().GameTime();
            // The time limit starts at 0, so the first moving frame prints at once. A line at 12.3
            // s holds the next back until 13.3 s or later, and standing still does not push the
            // limit on.
            if (motor != nullptr && motor->AvatarSpeed().Magnitude() > 0.0f && motor->HasState() && now >= m_nextAtS)
            {
                m_nextAtS = now + 1.0;
                AppLog().Info("{0}", AtLine(id, at.x, at.z, StateName(motor->CurrentState())));
            }
        }
    }
    if (const auto* mates = Core::Singleton<Map::ITeamUpMapAvatarManager>::Get()) // Get: as above
    {
        for (const std::string& id : mates->Members())
        {
            const auto* mate = mates->Find(id);
            // The insert must stay last: it runs only for a ready model, so a mate still loading
            // is not marked as printed. Ids are not removed, so a mate who leaves and returns gets
            // no second line.
            if (mate != nullptr && mate->IsModelReady() && m_mates.insert(id).second)
                AppLog().Info("{0}", TeamUpSpawnedLine(id));
        }
    }
}

} // namespace Ruvadi::App
