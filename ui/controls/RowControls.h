#pragma once
// The view controls a list's row document carries: each control takes the name of its node as its id, and the list
// gives it the row's id when it binds the row. A name the row has no node for adds nothing (the caller says so if it
// must). Main thread only.
//
//     if (RowControls::Add<BasicTextUIControl>(row, "label") == nullptr)
//         Log().Error("the row {0} has no label", row.Name());
//     RowControls::Button(row, "button");

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "ui/controls/BasicButtonUIControl.h"

namespace Ruvadi::UI::Controls
{

class RowControls
{
public:
    RowControls() = delete;

    // A control on the row's node of that name (at any depth), with the name as its id; null without the node.
    template <typename Control> static Control* Add(Engine::GameObject& row, const char* name)
    {
        Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name);
        if (node == nullptr)
            return nullptr;
        auto& control = node->AddComponent<Control>();
        control.SetId(name);
        return &control;
    }

    // A button whose target graphic is its node's own image; null without the node.
    static BasicButtonUIControl* Button(Engine::GameObject& row, const char* name)
    {
        auto* button = Add<BasicButtonUIControl>(row, name);
        if (button != nullptr)
            button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
        return button;
    }
};

} // namespace Ruvadi::UI::Controls
