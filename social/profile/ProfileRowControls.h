#pragma once
// The view controls of a row document that a list of the profile screen shows (the avatar editor's items and
// category buttons, the preset window's slots): each control takes the name of its node as its id, and the list
// gives it the row's id when it binds the row. A name the row has no node for adds nothing. Main thread only.
//
//     ProfileRowControls::Button(row, "button");
//     ProfileRowControls::KeyText(row, "slot");

#include "engine/GameObject.h"
#include "engine/ui/LayoutContent.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RowControls.h"
#include "ui/framework/text/TextRider.h"

namespace Ruvadi::Social::Profile
{

class ProfileRowControls
{
public:
    ProfileRowControls() = delete;

    // A control on the row's node of that name, with the name as its id.
    template <typename Control> static Control* Add(Engine::GameObject& row, const char* name)
    {
        return UI::Controls::RowControls::Add<Control>(row, name);
    }

    // A button whose target graphic is its node's own image.
    static void Button(Engine::GameObject& row, const char* name) { UI::Controls::RowControls::Button(row, name); }

    // A label that shows a text key reads it through the text tables: its rider comes before its control.
    static void KeyText(Engine::GameObject& row, const char* name)
    {
        if (Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name))
            node->AddComponent<UI::Framework::Text::TextRider>();
        Add<UI::Controls::BasicTextUIControl>(row, name);
    }
};

} // namespace Ruvadi::Social::Profile
