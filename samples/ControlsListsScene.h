#pragma once
// The lists sample's scene "ControlsLists" (--controls-sample lists): its layout document
// (ui/scenes/ControlsLists.layout, canvas units of a 1080 x 2340 reference) draws the screen (a title, the rows'
// and the news' viewports, the grid's rect, the requirements' viewport, the gauge's ring, the spinner and the cards'
// viewport, each with its label); the builder adds what a document cannot say: the list controls on their nodes
// with their row templates (the rows' pool object "SampleRow"), the grid's layout and its seven cells, the
// requirements control with its row template, the gauge with its divider template and the spinner. Main thread only.

#include "engine/Color.h"
#include "engine/Vector2.h"

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsListsScene
{
public:
    static constexpr std::string_view kScene = "ControlsLists";
    static constexpr std::string_view kScreenId = "controls_lists";
    static constexpr const char* kDocument = "ui/scenes/ControlsLists.layout";
    static constexpr const char* kCanvas = "ControlsListsCanvas";
    // The nodes the sample reads, inside the canvas.
    static constexpr const char* kRowsContent = "Rows/Viewport/Content";
    static constexpr const char* kCardsContent = "Cards/Viewport/Content";
    static constexpr const char* kNewsContent = "News/Viewport/Content";
    static constexpr const char* kGrid = "Grid";
    static constexpr const char* kRequirementsContent = "Requirements/Viewport/Content";
    static constexpr const char* kDividers = "Stability/Dividers";
    // The pool type of the rows' pooled objects.
    static constexpr const char* kRowPoolType = "SampleRow";
    static constexpr int kWindowSize = 10;
    static constexpr int kGridCells = 7;
    static constexpr float kRowHeight = 100.0f;
    static constexpr float kSnappingSpeed = 10.0f;
    static constexpr float kSpinnerSpeed = 90.0f; // degrees a second, clockwise
    static constexpr float kGaugeTweenSeconds = 0.5f;

    // The copies of the rows' pool object made in a runtime (each counted as it wakes).
    struct RowCopies
    {
        explicit RowCopies(Engine::Runtime& /*runtime*/) {}
        int Made = 0;
    };

    // A row object of the samples' lists (a root of the active scene): its rect of `size` (a height alone when x is
    // 0), its image the row's graphic (the control "Image") and its label the text "Label" over it, each control
    // bound to the row's sub-controller once the list registers it.
    static Engine::GameObject& MakeRow(Engine::Runtime& runtime, const char* name, Engine::Color color,
                                       Engine::Vector2 size);

    // Registers the scene's builder and its addressable name ("scene_ControlsLists").
    static void Register(Engine::Runtime& runtime);
    // Adds the controls to a built document (the scene's builder calls it; so do tests that show the document alone).
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
