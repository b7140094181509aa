#pragma once
// Turns the avatar editor's model with the finger that selected the gesture selectable on the same object: each
// frame the model turns about its own up axis by minus the finger's screen delta x times the sensitivity, in
// degrees. Enabling it puts the model back to no rotation when told to recentre on touch. Main thread only.
//
//     auto& turner = stage.AddComponent<AvatarEditorGestures>();   // beside a FingerSelectable
//     turner.SetAvatarRoot(model.GetTransform());
//     turner.SetSensitivityMultiplier(0.5f);

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class FingerSelectable;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class AvatarEditorGestures final : public Engine::Component
{
public:
    static constexpr float kDefaultSensitivity = 1.0f;

    // The template's values; the model is held weakly (a model that is destroyed is not turned).
    void SetAvatarRoot(Engine::Transform& avatarRoot);
    void SetSensitivityMultiplier(float multiplier) { _sensitivityMultiplier = multiplier; }
    [[nodiscard]] float SensitivityMultiplier() const { return _sensitivityMultiplier; }
    void SetRecenterOnTouch(bool recenter) { _recenterOnTouch = recenter; }
    [[nodiscard]] bool RecenterOnTouch() const { return _recenterOnTouch; }

    // With recentring on, the model's world rotation becomes the identity.
    void StopAndRecenter();
    // Turns the model by the selecting finger's delta of this frame; nothing without one.
    void HandleControl();

protected:
    void OnEnable() override { StopAndRecenter(); }
    void Start() override;
    void Update() override { HandleControl(); }

private:
    [[nodiscard]] Engine::Transform* AvatarRoot() const;

    // The model's object by instance id (0: none), looked up each time so that a destroyed one reads as none.
    std::uint64_t _avatarRoot = 0;
    float _sensitivityMultiplier = kDefaultSensitivity;
    bool _recenterOnTouch = false;
    Engine::WeakRef<Engine::FingerSelectable> _selectable;
};

} // namespace Ruvadi::UI::Controls
