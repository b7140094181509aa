#pragma once
// The view of the quest giver's offer: its layout document (ui/map/QuestGiver.layout) built under the map's canvas,
// over the map's modals, with a view control on each node that shows one of the controller's elements (the node's
// name is the element's id, under "QuestGiver_Controller."). The animator "qg_animator" on the document's root plays
// "Show" and "Hide" (MapScreensView::kTransitionSeconds each); the end of the hiding raises "qg-hide". The reward
// preview's rows are the reward overview's rows. The map's scene root registers the controls. Main thread only.
//
//     QuestGiverView::Build(runtime, canvas);   // after the map's modals

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::QuestGiver
{

class QuestGiverView
{
public:
    static constexpr std::string_view kDocument = "ui/map/QuestGiver.layout";
    static constexpr std::string_view kShownNotification = "qg-shown";

    // Builds the offer under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
};

} // namespace Ruvadi::Activities::QuestGiver
