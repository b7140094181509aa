/*
 * Binds the two placeholder screens, which share one layout scheme: a background image, a caption
 * and a back button. Both public methods pass their controller's id and screen name to one shared
 * Build, which derives node paths and control ids from them. A screen is usable only when all
 * three nodes are found.
 */
#include "standin/PlaceholderScreensView.h"

#include "app/common/AppLog.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/screens/PlaceholderScreenControllers.h"

#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;

template <typename Control>
Control* AddControl(Engine::GameObject& document, std::string_view controllerId, const std::string& path)
{
    // The path finds the node, but the id uses only the node's name: for a screen named "x",
    // "Footer/x_btn_back" is bound as the controller id followed by ".x_btn_back".
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
    if (node == nullptr)
    {
        AppLog().Error("placeholder screen: the document {0} has no node {1}", document.Name(), path);
        return nullptr;
    }
    auto& control = node->AddComponent<Control>();
    control.SetId(std::string(controllerId) + "." + node->Name());
    return &control;
}

// The three controls are added before the result is judged, so a document lacking several nodes
// logs each of them in one pass. Controls already added stay when the result is null.
Engine::GameObject* Build(Engine::GameObject& document, std::string_view controllerId, const std::string& screen)
{
    const bool background =
        AddControl<Controls::BasicImageUIControl>(document, controllerId, "Backdrop/" + screen + "_img_background");
    const bool caption =
        AddControl<Controls::BasicTextUIControl>(document, controllerId, "Content/" + screen + "_txt_scenename");
    auto* back = AddControl<Controls::BasicButtonUIControl>(document, controllerId, "Footer/" + screen + "_btn_back");
    if (back != nullptr)
        back->SetTargetGraphic(back->Owner().GetComponent<Engine::Image>());
    return background && caption && back != nullptr ? &document : nullptr;
}

} // namespace

// The runtime goes unused: the controls are added to nodes the document already has.
Engine::GameObject* PlaceholderScreensView::BuildMissionStatus(Engine::Runtime&, Engine::GameObject& document)
{
    return Build(document, UI::Screens::MissionStatusScreenController::kId,
                 UI::Screens::MissionStatusScreenController::kScreen);
}

Engine::GameObject* PlaceholderScreensView::BuildStoryArchive(Engine::Runtime&, Engine::GameObject& document)
{
    return Build(document, UI::Screens::StoryArchiveScreenController::kId,
                 UI::Screens::StoryArchiveScreenController::kScreen);
}

} // namespace Ruvadi::App
