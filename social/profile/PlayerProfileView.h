#pragma once
// The player profile's scene "PlayerProfile": a root (authored inactive, a UI scene root) holding the screen's
// document (ui/scenes/PlayerProfile.layout) with the view controls of every element of the profile's controllers.
// The transition animator on "PlayerProfile" shows one state's panel per state trigger ("HeroProfile",
// "PlayerProfileAvatar") and on "Hide" plays its hide (kHideSeconds) and raises "hidden". The avatar editor's own
// document is a template inside the editor state (kEditorDocument). Registered from the app, which owns the runtime's
// content. Main thread only.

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
    static constexpr float kHideSeconds = 0.25F;

    // The scene's builder and its addressable name ("scene_PlayerProfile").
    static void Register(Engine::Runtime& runtime);
    // The view controls on a built document; false (each miss logged) when a node is missing.
    static bool Bind(Engine::GameObject& document);
};

} // namespace Ruvadi::Social::Profile
