#pragma once
// The settings screen's scene "Settings": a root (authored inactive, a UI scene root) holding the screen's document
// (ui/scenes/Settings.layout) with the view controls of every element of "Settings_Controller". The two sliders get
// the engine's slider on their nodes (the document reader has none); "settings_animator" (on the screen) and
// "settings_animator_prompt" (on the canvas, so that it is there while the prompt is hidden) show while "Visible"
// is set and raise "settings-hide" and "prompt-hide" once their hide (kHideSeconds) has played. The e-mail and
// StrideLink state texts show their text keys through the text tables. Registered from the app, which owns the
// runtime's content. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class SettingsView
{
public:
    static constexpr std::string_view kScene = "Settings";
    static constexpr const char* kDocument = "ui/scenes/Settings.layout";
    static constexpr float kHideSeconds = 0.3F;

    // The scene's builder and its addressable name ("scene_Settings").
    static void Register(Engine::Runtime& runtime);
    // The view controls on a built document; false (each miss logged) when a node is missing.
    static bool Bind(Engine::GameObject& document);
};

} // namespace Ruvadi::UI::Screens
