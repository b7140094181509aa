#include "social/inbox/InboxScreenView.h"

#include "engine/GameObject.h"
#include "social/inbox/InboxController.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::Social::Inbox
{

Engine::GameObject* InboxScreenView::Build(Engine::Runtime& /*runtime*/, Engine::GameObject& document)
{
    constexpr const char* kId = InboxController::_controllerId;
    const UI::Screens::PopupDocument screen(document, kDocument);
    screen.AddButton("Content/Header/inbox_back_button", kId, "inbox_back_button");
    screen.AddButton("Content/Header/inbox_vault_button", kId, "inbox_vault_button");
    const std::string panel = "Content/inbox_selected_msg_rect";
    screen.Add<UI::Controls::RectUIControl>(panel, kId, "inbox_selected_msg_rect");
    for (const char* text : {"inbox_selected_msg_title", "inbox_selected_msg_desc"})
    {
        if (Engine::GameObject* node = screen.Node(panel + "/" + text))
            if (node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
                node->AddComponent<UI::Framework::Text::TextRider>();
        screen.Add<UI::Controls::BasicTextUIControl>(panel + "/" + text, kId, text);
    }
    for (const char* button : {"inbox_selected_msg_close_button", "inbox_selected_msg_collect_button"})
        screen.AddButton(panel + "/Buttons/" + button, kId, button);
    return &document;
}

} // namespace Ruvadi::Social::Inbox
