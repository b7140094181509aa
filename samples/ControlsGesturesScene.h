#pragma once
// The gestures sample's scene "ControlsGestures" (--controls-sample gestures): its layout document
// (ui/scenes/ControlsGestures.layout, canvas units of a 1080 x 2340 reference) draws the screen (a swipe pad, a
// turntable with its model, an outer view whose content holds a horizontal card list above filler plates, the
// full-screen roster and the map point's function list, each with its label); the builder adds what a document
// cannot say: the pad's multi-finger drag and direction events, the turntable's selectable and model turner, the
// outer view's scroll view, the three list controls with their row templates (the roster's and the functions' rows
// lay themselves out as the game's screens derive them). Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsGesturesScene
{
public:
    static constexpr std::string_view kScene = "ControlsGestures";
    static constexpr std::string_view kScreenId = "controls_gestures";
    static constexpr const char* kDocument = "ui/scenes/ControlsGestures.layout";
    static constexpr const char* kCanvas = "ControlsGesturesCanvas";
    static constexpr const char* kPad = "Pad";
    static constexpr const char* kTurntable = "Turntable";
    static constexpr const char* kModel = "Turntable/Model";
    static constexpr const char* kOuter = "Outer";
    static constexpr const char* kCards = "Outer/Viewport/Content/Cards";
    static constexpr const char* kRoster = "Roster";
    static constexpr const char* kFunctions = "Functions";
    // The pad's repeat interval and threshold, and the turntable's degrees per screen pixel.
    static constexpr float kPadInterval = 0.15f;
    static constexpr float kPadThreshold = 20.0f;
    static constexpr float kTurnSensitivity = 0.5f;
    // The roster's row scale: 1 - factor x rows, kept within the bounds.
    static constexpr float kRosterScaleFactor = 0.1f;
    static constexpr float kRosterMinScale = 0.5f;
    static constexpr float kRosterMaxScale = 1.0f;

    // Registers the scene's builder and its addressable name ("scene_ControlsGestures").
    static void Register(Engine::Runtime& runtime);
    // Adds the controls to a built document (the scene's builder calls it; so do tests that show the document alone).
    static void AddControls(Engine::GameObject& document);
    // The sides the rows of the roster or of the function list put their label on ("left", "right"), in row order.
    [[nodiscard]] static std::vector<std::string> RowSides(Engine::GameObject& list);
};

} // namespace Ruvadi::App
