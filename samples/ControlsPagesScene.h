#pragma once
// The pages sample's scene "ControlsPages" (--controls-sample pages): its layout document
// (ui/scenes/ControlsPages.layout, canvas units of a 540 x 1170 reference) draws the screen (a title, a tab view of
// five coloured pages with one canvas each, a volume slider with its minus and plus buttons and its value, two
// count-downs, the animator's state, the loader's panel, each with its label); the builder adds what a document
// cannot say: the tab view and the engine slider, the animator with its states, and the controls on their nodes.
// Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsPagesScene
{
public:
    static constexpr std::string_view kScene = "ControlsPages";
    static constexpr std::string_view kScreenId = "controls_pages";
    static constexpr const char* kDocument = "ui/scenes/ControlsPages.layout";
    static constexpr const char* kCanvas = "ControlsPagesCanvas";
    static constexpr int kPages = 5;
    static constexpr float kSnapTime = 0.3f;
    static constexpr int kMaxPagesPerSwipe = 1;
    // The animator: "Hidden" until the bool "Visibility" holds, then "Shown" for a second; the notifier's point of
    // "Shown" in normalised time.
    static constexpr const char* kHiddenState = "Hidden";
    static constexpr const char* kShownState = "Shown";
    static constexpr float kStateSeconds = 1.0f;
    static constexpr float kNotifierPoint = 0.5f;

    // Registers the scene's builder and its addressable name ("scene_ControlsPages").
    static void Register(Engine::Runtime& runtime);
    // Adds the controls and the engine parts to a built document (the scene's builder calls it; so do tests that
    // show the document alone).
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
