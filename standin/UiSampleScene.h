#pragma once
// The UI sample's scene "UISample", until a feature's screen replaces it: the screen on which the binding demo shows
// view controls bound to elements (--ui-binding-demo). Its layout document (ui/scenes/UISample.layout) draws a
// backdrop, a row of three tabs, a locked tab and a portrait; the builder adds what a layout document cannot say: the
// scene root that registers the view controls, the two button groups "UISample_Controller.grp_tabs" (the three tabs,
// selected in yellow) and "UISample_Controller.grp_locked" (hidden by its kill switch while the player has not
// unlocked it), and the script that downloads the player's portrait into the picture. Main thread only.

#include "ui/framework/controls/ButtonGroup.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Image;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class UiSampleScene
{
public:
    static constexpr std::string_view kScene = "UISample";
    static constexpr std::string_view kScreenId = "uisample";
    static constexpr const char* kDocument = "ui/scenes/UISample.layout";
    static constexpr const char* kTabsPath = "grp_tabs";
    static constexpr const char* kLockedPath = "grp_locked";
    static constexpr const char* kPortraitPath = "Portrait";

    // Registers the scene's builder and its addressable name ("scene_UISample").
    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
