#pragma once
// A canvas of stacked dialogue boxes in a cutscene: each DialogSetting written to it shows one more box (or, when
// an equal setting is already shown, cuts the stack back to it; none empties it). The canvas is a screen overlay,
// or rendered by a target camera object (a camera actor's live camera, handed over by the cutscene). Without a
// canvas template it keeps its settings and shows nothing. Main thread only.
//
//     auto& canvas = cutsceneObject.AddComponent<DialogCanvasActor>();
//     canvas._canvasTemplate = boxCanvasTemplate;
//     instance->Set(Attribute::DialogSetting, std::any(setting));

#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/AbstractActorInstance.h"
#include "engine/ObjectRef.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class DialogCanvasActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "DialogCanvasActor";

    // The canvas's stacking: Top 0, Middle 1, Bottom 2.
    enum class VerticalAlignment
    {
        Top = 0,
        Middle = 1,
        Bottom = 2,
    };

    std::shared_ptr<const Engine::ObjectTemplate> _canvasTemplate;
    // The object of the camera that renders the canvas when it is no overlay; the main camera when unset.
    Engine::ObjectRef _targetCamera;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Top;
    bool UseOverlayCanvas = true;

    [[nodiscard]] const Engine::ObjectRef& TargetCamera() const { return _targetCamera; }
    // The target camera's camera, else the engine's main camera.
    [[nodiscard]] Engine::Camera* GetTargetCamera() const;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;

    // The speaker's shown name: the player's codename for "PlayerAvatar", the id without "BOT_" for bots, else the
    // hero name the id maps to, else the id itself.
    [[nodiscard]] static std::string GetLocalizedSpeakerName(const std::string& speakerId);

    class Instance;
};

} // namespace Ruvadi::Cinematics::Actors
