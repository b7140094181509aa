#pragma once
// An attach point provider over a model's named child objects: the point Prop_R_Hand is the first object below the
// component's own (depth first, in child order) named "Prop_R_Hand"; a point no object is named after is missing
// (null node, the root's pose). What tests, the demos and simple models use in place of an authored point list.
// Main thread only.
//
//     auto& points = model.AddComponent<ChildTransformAttachPoints>();
//     runtime.CreateObject("Prop_R_Hand").GetTransform().SetParent(&hand);
//     points.Has(AttachPoint::Prop_R_Hand);   // true

#include "avatar/mesh/AttachPointProvider.h"

#include <memory>

namespace Ruvadi::Avatar::Mesh
{

class ChildTransformAttachPoints final : public AttachPointProvider
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.ChildTransformAttachPoints";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";

    [[nodiscard]] Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Avatar::Mesh
