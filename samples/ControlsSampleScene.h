#pragma once
// The controls sample's scene "ControlsSample" (--controls-sample): its layout document
// (ui/scenes/ControlsSample.layout) draws the screen (a title, a button, a press-and-hold button with its fill, a
// name input in its box, a panel); the builder adds what a layout document cannot say: the scene root that registers
// the view controls when the UI manager shows the scene, the controls on their nodes with their fields, the title's
// and the button label's text riders, an orthographic camera and a particle system of one second. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsSampleScene
{
public:
    static constexpr std::string_view kScene = "ControlsSample";
    static constexpr std::string_view kScreenId = "controls_sample";
    static constexpr const char* kDocument = "ui/scenes/ControlsSample.layout";
    static constexpr const char* kCanvas = "ControlsSampleCanvas";
    static constexpr double kBurstSeconds = 1.0;
    static constexpr float kBurstCallbackSeconds = 0.5f;
    static constexpr float kHoldDecay = 0.5f; // the hold's progress lost per second once released

    // Registers the scene's builder and its addressable name ("scene_ControlsSample").
    static void Register(Engine::Runtime& runtime);
    // What every sample's scene is: a root with the scene root that registers the view controls, holding the layout
    // document, to which addControls adds what a document cannot say. Registers the builder of the scene and its
    // addressable name ("scene_" + scene).
    using AddControlsStep = void (*)(Engine::GameObject& document);
    static void RegisterDocumentScene(Engine::Runtime& runtime, std::string_view scene, const char* document,
                                      AddControlsStep addControls);
    // Adds the controls and the engine parts to a built document (the scene's builder calls it; so do tests that
    // show the document alone).
    static void AddControls(Engine::GameObject& document);
    // The node at the path inside the canvas of the loaded scene, or null before the scene is built.
    [[nodiscard]] static Engine::GameObject* FindNode(Engine::Runtime& runtime, std::string_view scene,
                                                      const char* canvas, const char* path);
};

} // namespace Ruvadi::App
