#pragma once
// The view of a scene object element: when the element asks, switches every behaviour on its object and on the
// object's active descendants (itself included) on or off. The element raises its request only during one
// immediate notification, so a later binding does not repeat it. It caches no canvas camera: its object need not
// be under a canvas. Registered by the scene root; main thread only.
//
//     auto& effects = object.AddComponent<GameObjectUIControl>();
//     effects.SetId("Map_Controller.go_effects");
//     effects.Register(/*registerFromList*/ false);

#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/GameObjectElement.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

class GameObjectUIControl : public Framework::AbstractUIControl<Framework::GameObjectElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.game_object_control";

    // Every behaviour on the object and its active descendants; rect transforms, renderers, colliders, cloth and
    // particle systems are not behaviours and keep their state.
    static void SetChildrenEnabled(Engine::GameObject& object, bool enabled);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}
    void CacheWorldCamera() override;

private:
    void Apply();
};

} // namespace Ruvadi::UI::Controls
