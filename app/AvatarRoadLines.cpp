/*
 * Watches the map's avatars each frame and logs when one first appears and where the player's is
 * while it moves. LateUpdate reads the managers and remembers what it has already told; the line
 * builders only format text, so the same wording can be had without a running map.
 */
#include "app/AvatarRoadLines.h"

#include "app/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/avatar/MapAvatarManager.h"
#include "map/avatar/TeamUpMapAvatarManager.h"

#include <cmath>

namespace Ruvadi::App
{
namespace
{

// Turns 12.34 into 12.3. For -0.04 the rounding gives a negative zero, which equals 0.0 and is
// replaced by the plain one.
std::string Metres(float value)
{
    // One decimal, and never "-0.0".
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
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
    // Reached only by a value outside the named states.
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

std::string AvatarRoadLines::TeamUpSpawnedLine(const std::string& id)
{
    return Core::Format("team-up avatar {0} spawned", id);
}

void AvatarRoadLines::LateUpdate()
{
    // Either system may be missing in a run without the map (a boot-only run).
    if (const auto* avatars = Core::Singleton<Map::Avatar::MapAvatarManager>::Get())
    {
        const Map::Avatar::AvatarMapEntity* entity = avatars->Entity();
        // Nothing is logged until the model is ready and has its mesh instance, as the id is read
        // from that instance.
        if (entity != nullptr && entity->IsModelReady() && entity->Data().avatarMesh != nullptr)
        {
            const std::string& id = entity->Data().avatarMesh->PlayerId();
            const auto at = entity->Owner().GetTransform().Position();
            // The entity is remembered by address, so a new one is announced again while the same
            // one is told once.
            if (m_spawned != entity)
            {
                m_spawned = entity;
                AppLog().Info("{0}", SpawnedLine(id, at.x, at.z));
            }
            const auto* motor = entity->getLocomotor();
            const double now = GetRuntime().GameTime();
            // While the avatar moves, at most one line is written per second of game time: after
            // one at 10.2 the next comes at 11.2 or later. Standing still does not push the time
            // back.
            if (motor != nullptr && motor->AvatarSpeed().Magnitude() > 0.0f && motor->HasState() && now >= m_nextAtS)
            {
                m_nextAtS = now + 1.0;
                AppLog().Info("{0}", AtLine(id, at.x, at.z, StateName(motor->CurrentState())));
            }
        }
    }
    if (const auto* mates = Core::Singleton<Map::Avatar::TeamUpMapAvatarManager>::Get())
    {
        for (const std::string& id : mates->Members())
        {
            const auto* mate = mates->Find(id);
            // The insert comes last, so a mate that is not ready is not marked and is tried again
            // next frame. Its result is true only the first time, which gives one line per id.
            if (mate != nullptr && mate->IsModelReady() && m_mates.insert(id).second)
                AppLog().Info("{0}", TeamUpSpawnedLine(id));
        }
    }
}

} // namespace Ruvadi::App
