#pragma once
// The player profile's scene "PlayerProfile": the screen's document (ui/scenes/PlayerProfile.layout), built by the
// app's stand-in scenes under a UI scene root, with the view controls of every element of the profile's controllers.
// The transition animator on "PlayerProfile" shows one state's panel per state trigger ("HeroProfile",
// "PlayerProfileAvatar") and on "Hide" plays its hide (kHideSeconds) and raises "hidden". The avatar editor's own
// document is a template inside the editor state (kEditorDocument). Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Social::Profile
{

class PlayerProfileView
{
public:
    static constexpr std::string_view kScene = "PlayerProfile";
    static constexpr const char* kDocument = "ui/scenes/PlayerProfile.layout";
    static constexpr const char* kHeroPanel = "PlayerProfile/HeroProfile";
    static constexpr const char* kEditorPanel = "PlayerProfile/AvatarState";
    // The editor's document inside the editor state (its root node).
    static constexpr const char* kEditorDocument = "PlayerProfile/AvatarState/AvatarEditor";
    // The preset window's list and the document of its rows, one per preset slot.
    static constexpr const char* kPresetList = "PlayerProfile/rect_window/Panel/list_preset";
    static constexpr const char* kPresetRowDocument = "ui/profile/PresetRow.layout";
    static constexpr float kHideSeconds = 0.25F;

    // The scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
    // The view controls on a built document; false (each miss logged) when a node is missing.
    static bool Bind(Engine::GameObject& document);
};

} // namespace Ruvadi::Social::Profile
