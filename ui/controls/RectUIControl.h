#pragma once
// The view of a rect element: gives its object's rect transform the record's size and its object the record's world
// rotation, on every record; the record type's default size and the identity rotation leave them as the screen
// template placed them. Registered by the scene root; main thread only.
//
//     auto& panel = object.AddComponent<RectUIControl>();   // on an object with a RectTransform
//     panel.SetId("Store_Controller.rect_details");
//     panel.Register(/*registerFromList*/ false);

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/framework/elements/RectElement.h"

#include <memory>

namespace Ruvadi::UI::Controls
{

class RectUIControl final : public BoundUIControl<Engine::Component, Framework::RectElementData,
                                                  BoundControlTraits{.Channels = kCharacterInfo}>
{
public:
    static constexpr const char* kLogGroup = "ui.rect_ui_control";

    // The default size (999999, 999999) changes nothing.
    void SetRectTransformSize(Engine::Vector2 size);
    // The identity rotation, compared exactly, changes nothing.
    void SetRectTransformRotation(Engine::Quaternion rotation);

    // A copy for a copy of the object: the template's id and control type.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return NewCopy<RectUIControl>(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    // Size and rotation on every record, not only on change.
    void Render(const Framework::RectElementData& record) override;
};

} // namespace Ruvadi::UI::Controls
