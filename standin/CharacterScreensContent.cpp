/*
 * Puts the character info screen's camera into the content table as a template that a builder
 * lambda fills in. The table keeps it under a GUID key, and the screen's address is then attached
 * to that key as a label. Address and look-at tag both come from the screen controller's
 * constants, so content and screen cannot drift apart in their names.
 */
#include "standin/CharacterScreensContent.h"

#include "avatar/ui/CharacterInfoScreenController.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/CameraBehaviors.h"
#include "map/cameras/CameraComponentData.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

// The content GUID the asset loader finds the address through.
constexpr const char* kCameraGuid = "0c0de000000000000000000000000c01";
constexpr int kLookAtPriority = 10;

} // namespace

void RegisterCharacterInfoCamera(Engine::Runtime& runtime)
{
    using Avatar::UI::CharacterInfoScreenController;
    const std::string address = CharacterInfoScreenController::kCameraAddress;
    // The builder captures its own copy of the address, because it can run after this function's
    // local string is gone.
    auto camera = std::make_shared<Engine::ObjectTemplate>(
        address,
        [address](Engine::Runtime& engine) -> Engine::GameObject&
        {
            auto& root = engine.CreateObject(address);
            // Drawn over by the screen's canvas: the camera clears to a solid colour behind the models.
            auto& description = root.AddComponent<Map::Cameras::CameraComponentData>();
            description._foregroundOnly = false;
            description._clearFlags = 2;
            auto& lookAt = engine.CreateObject("LookAtCamera");
            lookAt.GetTransform().SetParent(&root.GetTransform());
            // Local to the root, so the offset holds wherever an instance is placed.
            lookAt.GetTransform().LocalPosition = Engine::Vector3{0.0F, 1.4F, -5.0F};
            auto& behaviour = lookAt.AddComponent<Map::Cameras::LookatCameraBehavior>();
            behaviour.Priority = kLookAtPriority;
            behaviour.Tags = {CharacterInfoScreenController::kLookAtTag};
            return root;
        });
    runtime.Content().Register(kCameraGuid, camera);
    runtime.Content().AddLabel(address, kCameraGuid);
}

} // namespace Ruvadi::App
