#pragma once
// The view of the map's key panel: its layout document (ui/map/KeyPanel.layout) built under the map's canvas, with
// a view control on each node that shows one of the key panel controller's elements (the node's name is the
// element's). The map's badge shows whether free keys wait and how many; the panel above the map ("rect_main")
// shows the keys held against the capacity, the warnings, the countdown and the four buttons. The scene root of the
// map registers the controls, so the controller's elements drive them from then on. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class KeyPanelView
{
public:
    static constexpr std::string_view kDocument = "ui/map/KeyPanel.layout";

    // Builds the panel under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
};

} // namespace Ruvadi::App
