#pragma once
// The scale assist at the top of a character model: an animated scale joint ("Root/ScaleJoint") scales the whole
// model by having its local scale copied to "Root" after every frame's updates, raising ScaleChanged once per
// change; and every material of the model gets the model's forward and right directions ("_HeadForward",
// "_HeadRight") for its head-direction shading. Main thread only.
//
//     auto& assist = model.AddComponent<AnimScaleAssistCharacterBase>();
//     assist.ScaleChanged.push_back([] { /* the model's scale changed */ });

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class AnimScaleAssistCharacterBase final : public Engine::Component
{
public:
    static constexpr const char* kScaleNodePath = "Root";
    static constexpr const char* kScaleJointPath = "Root/ScaleJoint";
    // Squared distance between the two local scales beyond which the joint's scale is copied.
    static constexpr float kScaleChangeThreshold = 0.0001f;

    // Found when the component first runs; borrowed from the model's tree.
    Engine::Transform* scaleNode = nullptr;
    Engine::Transform* scaleJoint = nullptr;
    // Raised after the model's scale changed, once per change.
    std::vector<std::function<void()>> ScaleChanged;
    // The material instances of every renderer below the component, renderer by renderer. Held weakly: a material
    // whose renderer went is dropped when the list is rebuilt.
    std::vector<std::weak_ptr<Engine::Material>> materials;

    // Rebuilds the material list.
    void UpdateMaterials();

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace Ruvadi::Animation::Playback
