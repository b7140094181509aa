#pragma once
// The combat screens' picture controls on authored nodes: the control becomes the node's one picture. The document's
// own image is put out of sight for good rather than only disabled, because its picture arrives a frame after the
// document is built and that arrival enables it again, where it would draw its authored whole fill over the control's
// (a health bar at any health looked full). Main thread only.
//
//     if (auto* fill = document.Add<BasicImageUIControl>("health_bar/fill", controllerId, "fill"))
//         TakeOverCombatImage(*fill);

namespace Ruvadi::UI::Controls
{
class BasicImageUIControl;
}

namespace Ruvadi::App
{

void TakeOverCombatImage(UI::Controls::BasicImageUIControl& control);

} // namespace Ruvadi::App
