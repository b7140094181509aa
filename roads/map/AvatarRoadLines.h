#pragma once
// The map avatars' lines on the app's road:
//
//     avatar ID spawned at X, Z          once the player's avatar model is built (scene metres, one decimal)
//     avatar ID at X, Z (STATE)          every second of game time while the player's avatar moves; STATE is the
//                                        locomotor's mode (GPSPatrol, MoveToTarget, Idle)
//     team-up avatar ID spawned          once each team-mate's avatar model is built
//     avatar ID: torso at screen (X, Y)  once the location camera renders the player's avatar: its chest point
//                                        (VFX_Spine2) in screen pixels
//
// and the avatar manager's (their texts are the stand-in content's, AvatarAppContent):
//
//     avatar: look valid|repaired        the first inventory's check of the look
//     avatar: UPDATE_AVATAR -> STATUS    every save's answer ("no reply" in transport)
//     avatar PLAYER: FEATURE instance ready, N part sets, baked into A atlases
//
// A component on the road's persistent object; it observes the avatar manager from its attachment and looks at the
// two map avatar systems once a frame, after every update. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <optional>
#include <set>
#include <string>

namespace Ruvadi::Map::Avatar
{
class AvatarMapEntity;
}

namespace Ruvadi::App
{

class AvatarRoadLines final : public Engine::Component
{
public:
    [[nodiscard]] static std::string SpawnedLine(const std::string& id, float x, float z);
    [[nodiscard]] static std::string AtLine(const std::string& id, float x, float z, const std::string& state);
    [[nodiscard]] static std::string TeamUpSpawnedLine(const std::string& id);
    [[nodiscard]] static std::string TorsoLine(const std::string& id, float x, float y);
    // The avatar's chest point through the current camera while it renders; nothing otherwise.
    [[nodiscard]] static std::optional<Engine::Vector3> TorsoOnScreen(const Map::Avatar::AvatarMapEntity& entity);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    const void* m_spawned = nullptr; // the player's avatar entity printed spawned
    const void* m_torso = nullptr;   // the one whose torso line is printed
    double m_nextAtS = 0;
    std::set<std::string> m_mates;
};

} // namespace Ruvadi::App
