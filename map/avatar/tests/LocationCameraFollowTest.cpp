// The location camera behind the player's own avatar: the locomotor's position reports carry the camera along the
// avatar's move toward a fix, so the view keeps the avatar in its middle all the way, with no jump at the start or
// the end of the move.

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/LocationCamera.h"
#include "map/avatar/tests/AvatarTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Avatar
{
namespace
{

TEST(LocationCameraFollow, KeepsTheMovingAvatarInTheMiddleOfTheView)
{
    Testing::AvatarWorld world;
    auto& avatar = world.Runtime().CreateObject("avatar");
    auto& motor = avatar.AddComponent<AvatarLocomotor>();
    motor.SetPublishesPosition(true);
    motor.DoFollowGPS();
    auto& object = world.Runtime().CreateObject("map camera");
    object.SetActive(false);
    auto& camera = object.AddComponent<Engine::Camera>();
    auto& view = object.AddComponent<LocationCamera>();
    view._locationOffset0 = {0.0f, 0.0f, -150.0f};
    view._locationOffset1 = {0.0f, 0.0f, -600.0f};
    object.SetActive(true);
    const Engine::Vector3 middle = camera.WorldToScreenPoint(view.Org());

    motor.OnLocationUpdated(Testing::FixAt(30, 40));
    float travelled = 0.0f;
    Engine::Vector3 last = avatar.GetTransform().Position();
    for (int step = 0; step < 220; ++step) // the first fix walks at the curve's slow pace
    {
        world.Run(1.0);
        const Engine::Vector3 at = avatar.GetTransform().Position();
        travelled += Engine::Vector3::Distance(at, last);
        last = at;
        // The camera follows the avatar's ground point; its screen point stays where it started.
        const Engine::Vector3 seen = camera.WorldToScreenPoint({at.x, 0.0f, at.z});
        EXPECT_NEAR(seen.x, middle.x, 0.5f) << "step " << step;
        EXPECT_NEAR(seen.y, middle.y, 0.5f) << "step " << step;
    }
    EXPECT_NEAR(travelled, 50.0f, 0.1f) << "the avatar walked to the fix, 50 m off";
    EXPECT_NEAR(view.Org().x, last.x, 1e-3f);
    EXPECT_NEAR(view.Org().z, last.z, 1e-3f);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
