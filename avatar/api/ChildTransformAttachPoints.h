#pragma once
// An attach point provider over a model's named child objects: the point Prop_R_Hand is the first object below the
// component's own (depth first, in child order) named "Prop_R_Hand". What tests, the demos and simple models use
// until assembled characters bring their authored point lists. Main thread only.
//
//     auto& points = model.AddComponent<ChildTransformAttachPoints>();
//     runtime.CreateObject("Prop_R_Hand").GetTransform().SetParent(&hand);
//     points.Has(AttachPoint::Prop_R_Hand);   // true

#include "avatar/api/AttachPointProviderBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Avatar
{

class ChildTransformAttachPoints final : public Engine::Component, public AttachPointProviderBase
{
public:
    [[nodiscard]] Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) override
    {
        if (!IsJoint(attachPoint))
            return nullptr;
        return FindBelow(Owner().GetTransform(), AttachPointName(attachPoint));
    }

protected:
    [[nodiscard]] Engine::Transform* RootTransform() override { return &Owner().GetTransform(); }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<ChildTransformAttachPoints>();
    }

private:
    [[nodiscard]] static Engine::Transform* FindBelow(Engine::Transform& parent, std::string_view name)
    {
        for (Engine::Transform* child : parent.Children())
        {
            if (child->Owner().IsDestroyed())
                continue;
            if (child->Owner().Name() == name)
                return child;
            if (Engine::Transform* found = FindBelow(*child, name))
                return found;
        }
        return nullptr;
    }
};

} // namespace Ruvadi::Avatar
