#pragma once
// The fixed stage of a talking-head cinematic, a component on the root of the stage template: the foreground
// camera that frames the speakers, the canvas with the container the dialogue boxes are made under, the
// tap-to-continue indicator, the skip button and the two anchors (left and right) a speaker stands at. The script
// player makes one stage per playback and destroys it (with the boxes under it) when it is disposed. Main thread
// only.
//
//     auto& stage = stageObject.AddComponent<THCinematicStage>();
//     stage._anchorPoints = {&left, &right};
//     stage.SetSpeakerMesh(speaker.GetTransform(), StageSide::Right, {0, 0, 0}, {0, 180, 0});

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

#include <array>
#include <cstdint>

namespace Ruvadi::Engine
{
class Camera;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

enum class StageSide : std::int32_t
{
    Left = 0,
    Right = 1,
};

[[nodiscard]] constexpr const char* StageSideName(StageSide side)
{
    return side == StageSide::Right ? "right" : "left";
}

class THCinematicStage final : public Engine::Component
{
public:
    // The objects of the stage, set by the template's builder. Each may be missing: what needs it then does nothing.
    Engine::ObjectRef _foregroundCamera;
    Engine::ObjectRef _canvas;
    Engine::ObjectRef _dialogContainer;
    Engine::ObjectRef _tapToContinueUI;
    Engine::ObjectRef _skipCinematicUI;
    std::array<Engine::ObjectRef, 2> _anchorPoints;

    // The camera component of the foreground camera object; null without one.
    [[nodiscard]] Engine::Camera* ForegroundCamera() const;
    // Where dialogue boxes are made; the stage itself when the template names no container.
    [[nodiscard]] Engine::Transform& DialogContainerTransform() const;
    // Activates or deactivates the tap-to-continue indicator.
    void ShowTapToContinue(bool show) const;
    // The anchor of that side; null for a side the template has no anchor for (or a value outside the two).
    [[nodiscard]] Engine::Transform* GetAnchorPoint(StageSide side) const;
    // Puts the speaker under the anchor of side at offsetPos, turned by the Euler angles offsetRot (degrees), and
    // activates it. Without that anchor the speaker stays where it is and is only activated.
    void SetSpeakerMesh(Engine::Transform& speakerTransform, StageSide side, Engine::Vector3 offsetPos,
                        Engine::Vector3 offsetRot) const;
};

} // namespace Ruvadi::Cinematics
