#pragma once
// The tutorial overlay's screen template "prefab_tutorial": an object template of the content table that the
// tutorial manager instantiates once after start-up and keeps for the whole run. It is a canvas drawn above the
// screens and popups, scaled as the screens' canvas is, holding the layout document "ui/tutorial/Tutorial.layout"
// with the view controls of "Tutorial_Controller": the parent, the input blocker and its button, the highlight
// layer in front of the blocker, the dialogue box (portrait, speaker, body, next button) and the arrow with its float.
// A missing or damaged document leaves the canvas empty with one error. Registered from the app, which owns the
// runtime's content. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Progression::Tutorial
{

class TutorialTemplate
{
public:
    static constexpr std::string_view kTemplate = "prefab_tutorial";
    static constexpr std::string_view kDocument = "ui/tutorial/Tutorial.layout";
    // Above the popups' canvases, so that a step shows over a popup it points into.
    static constexpr int kSortingOrder = 200;

    // Registers the template in the runtime's content.
    static void Register(Engine::Runtime& runtime);
    // The canvas with the document and its controls; a run without a content folder builds the canvas alone.
    static Engine::GameObject& Build(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Progression::Tutorial
