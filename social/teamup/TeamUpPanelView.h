#pragma once
// The team-up panel's view: its layout document (kDocument) built into the map screen's team-up panel, in place of
// nothing but the panel's own title and close button (the document goes between them), with a view control on each
// node of TeamUpScreenController's elements: the rects, the texts (text keys resolved), the buttons, the QR code
// image and the camera's scanner. The scanner's rect is then moved up to the panel's screen-wide veil
// ("rect_team_up"), which it covers while the camera scans. Called by the map scene's builder after the map screen's
// document is built and before the scene root registers its controls. Main thread only.
//
//     MapScreensView::BuildOverMap(runtime, canvas);
//     TeamUpPanelView::Build(runtime, canvas);   // null, the error logged, when the map has no team-up panel

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Social::TeamUp
{

class TeamUpPanelView
{
public:
    static constexpr std::string_view kDocument = "ui/map/TeamUpPanel.layout";
    // The map screen's panel node the document goes into, from the map scene's canvas.
    static constexpr std::string_view kPanelPath = "MapScreen/map_rect_parent/rect_team_up/Panel";

    // The built document's root, or null.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
};

} // namespace Ruvadi::Social::TeamUp
