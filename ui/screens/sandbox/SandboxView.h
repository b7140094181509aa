#pragma once
// The developer sandbox's screen template (the screen "sandbox", its scene kScene on the layout document kDocument):
// the view controls of "Sandbox_Controller" on the document's nodes. A grid of the ten section buttons sits over the
// area where the ten section rects lie on each other, the main one shown as authored. The three scroll view sections
// show the same two row lists ("sandbox_vert_list", "sandbox_horiz_list") as a plain list, as a recycling window over
// pooled rows (the rows' template is a dressed row whose controls copy themselves into each pooled copy) and as a
// snapping list; the nested lists' rows (kNestedRowDocument) each hold a list of item buttons (kItemDocument); the
// tween section's tween control plays a TestTweenSequence on the two tween pictures; the tab view section pages
// through three pages. A node the view names and the document lacks leaves out that control, with one error naming
// the node. Development builds only. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens::Sandbox
{

class SandboxView
{
public:
    static constexpr std::string_view kScreenId = "sandbox";
    static constexpr const char* kScene = "Sandbox";
    static constexpr const char* kDocument = "ui/scenes/Sandbox.layout";
    static constexpr const char* kRowDocument = "ui/sandbox/SandboxRow.layout";
    static constexpr const char* kNestedRowDocument = "ui/sandbox/SandboxNestedRow.layout";
    static constexpr const char* kItemDocument = "ui/sandbox/SandboxItem.layout";
    // Where the section rects lie, below the document's root.
    static constexpr const char* kArea = "Content/Area";
    static constexpr const char* kSectionGrid = "Content/Sections";
    // The recycling lists' windows of pooled rows, and their pool types.
    static constexpr int kVerticalWindow = 6;
    static constexpr int kHorizontalWindow = 5;
    static constexpr const char* kVerticalPoolType = "SandboxVertRow";
    static constexpr const char* kHorizontalPoolType = "SandboxHorizRow";
    // The pictures the tween section shows and the image section changes to, as the controller names them.
    static constexpr std::string_view kPictures[] = {"vs_ui_vormack", "vs_ui_nyxmere3", "vs_ui_buttonbg1",
                                                     "vs_ui_buttonbg2"};

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::UI::Screens::Sandbox
