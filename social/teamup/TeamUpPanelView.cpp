/*
 * Builds the panel's layout document under the map's panel node and gives each element of the
 * controller a view control, tied to it by controller id and element id. Nodes are found by their
 * path inside the document, so the scanner's rect leaves the document only after the binding. A
 * missing panel node or a failed document build ends in null.
 */
#include "social/teamup/TeamUpPanelView.h"

#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutPaths.h"
#include "social/teamup/TeamUpScreenController.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/QRCodeScannerUIControl.h"
#include "ui/controls/QRCodeUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::Social::TeamUp
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.team_up_panel_view", Core::LogLevel::Warning);
    return s_log;
}

// The node's last path segment, the element it shows.
std::string_view ElementOf(std::string_view path)
{
    // "rect_join/btn_join" gives "btn_join"; a path without a slash is returned whole. The view
    // points into the argument.
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A missing node is skipped, and a node that already has a rider gets no second one.
void AddRider(const UI::Screens::PopupDocument& panel, const std::string& path)
{
    if (Engine::GameObject* node = panel.Node(path))
        if (node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
}

void Bind(const UI::Screens::PopupDocument& panel)
{
    constexpr const char* kId = TeamUpScreenController::_controllerId;
    for (const char* rect : {"rect_join", "rect_scanner"})
        panel.Add<UI::Controls::RectUIControl>(rect, kId, rect);
    for (const char* text : {"txt_team_up_not_found", "txt_team_up_info"})
    {
        AddRider(panel, text);
        panel.Add<UI::Controls::BasicTextUIControl>(text, kId, text);
    }
    // Path and element id differ for nested buttons, and the rider goes on the "Label" child, not
    // on the button.
    for (const char* button :
         {"btn_create", "rect_join/btn_join", "btn_leave", "btn_disband", "rect_scanner/btn_scanner_close"})
    {
        AddRider(panel, std::string(button) + "/Label");
        panel.AddButton(button, kId, ElementOf(button));
    }
    panel.Add<UI::Controls::QRCodeUIControl>("QRRow/qr_img_team_up_id", kId, "qr_img_team_up_id");
    panel.Add<UI::Controls::QRCodeScannerUIControl>("rect_scanner/Viewfinder/qr_scanner_img", kId, "qr_scanner_img");
}

} // namespace

Engine::GameObject* TeamUpPanelView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* host = Engine::LayoutPaths::FindObject(canvas, kPanelPath);
    if (host == nullptr)
    {
        Log().Error("the map has no team-up panel {0}: the team-up panel is not built", kPanelPath);
        return nullptr;
    }
    Engine::GameObject* document = Boot::BuiltInScenes::BuildDocument(runtime, *host, kDocument);
    if (document == nullptr)
        return nullptr;
    // Between the panel's title and its close button.
    Engine::Transform& transform = document->GetTransform();
    // With the title at 0, the close button at 1 and the document at 2, the document takes 1.
    transform.SetSiblingIndex(transform.GetSiblingIndex() - 1);
    Bind(UI::Screens::PopupDocument(*document, kDocument));
    // The camera's scanner covers the whole team-up panel, the map's screen-wide veil, not only the document.
    if (Engine::GameObject* scanner = Engine::LayoutPaths::FindObject(*document, "rect_scanner"))
        if (Engine::Transform* veil = host->GetTransform().Parent())
            (void)scanner->GetTransform().SetParent(veil);
    // Without a scanner node or a parent to take it, the document is still returned.
    return document;
}

} // namespace Ruvadi::Social::TeamUp
