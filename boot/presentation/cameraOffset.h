#pragma once
// Keeps an object where its anchor appears on screen but a set depth nearer to (or farther from) the camera: a
// camera-facing depth offset for effects drawn in front of what they belong to. The anchor is the object's start
// position, relative to its parent's world position when it has a parent. Runs after the frame's ordinary work, so
// it sees where the parent moved. Main thread only.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Boot::Presentation
{

class cameraOffset final : public Engine::Component
{
public:
    float _depth = -1.0f; // world units along the view; negative is nearer the camera
    Engine::Vector3 _initialposition;
    // The camera to follow; when unset, or inactive or disabled, the main camera is taken when enabled.
    Engine::WeakRef<Engine::Camera> _visibleCamera;

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
};

} // namespace Ruvadi::Boot::Presentation
