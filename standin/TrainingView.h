#pragma once
// The training screen's stand-in scene "Training" on its document (ui/training/Training.layout): the view controls
// of "Training_Controller" for one node button ("node_0"), one rank row ("rank_0") with its progress meter cells
// ("meter_0" ... "meter_2"), two node tier panels ("tier_0", "tier_1") and one avatar collectable card ("card_0"),
// bound by the components' element ids; the training road fills them. A document
// without a node the view names goes on without that control, with one error naming the node. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class TrainingView
{
public:
    static constexpr const char* kDocument = "ui/training/Training.layout";
    static constexpr const char* kSceneName = "Training";
    // The progress meter cells the document holds.
    static constexpr int kMeterCells = 3;

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::App
