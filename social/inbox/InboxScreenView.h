#pragma once
// The inbox screen's template: the view controls of "InboxController" on the scene's document
// (ui/scenes/Inbox.layout): the back and vault buttons and the detail panel (its rect, title, description, close and
// collect buttons). The tab lists are not bound: their rows in the document are sample content. A document without a
// node the view names goes on without that control, with one error naming the node. The stand-in scene "Inbox"
// builds it. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Social::Inbox
{

class InboxScreenView
{
public:
    static constexpr const char* kDocument = "ui/scenes/Inbox.layout";

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Social::Inbox
