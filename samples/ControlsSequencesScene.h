#pragma once
// The sequences sample's scene "ControlsSequences" (--controls-sample sequences): its layout document
// (ui/scenes/ControlsSequences.layout, canvas units of a 1080 x 2340 reference) draws a grid of cells, one for each
// staging sequence a screen of the game plays (the basic tweens that fade, scale, fill, scroll and slide; the home,
// message, highlight and crime-scene transitions; the pedestal and the incident hero scrolls; the level-up,
// unlock, roster and popup stagings; the reward reveals without a main reward or stars), each with its name and
// the objects its sequence moves. The builder puts the sequence and its tween control on each cell, bound to the
// controller's tween element of the cell's name. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsSequencesScene
{
public:
    static constexpr std::string_view kScene = "ControlsSequences";
    static constexpr std::string_view kScreenId = "controls_sequences";
    static constexpr const char* kDocument = "ui/scenes/ControlsSequences.layout";
    static constexpr const char* kCanvas = "ControlsSequencesCanvas";
    // The cells' parent inside the canvas, and the pedestal's cell.
    static constexpr const char* kGrid = "Grid";
    static constexpr const char* kPedestalCell = "Grid/Pedestal";

    // Registers the scene's builder and its addressable name ("scene_ControlsSequences").
    static void Register(Engine::Runtime& runtime);
    // Lays the pedestal out for the target its control selected: the pedestal plays only what its owner built.
    static void BuildPedestal(Engine::GameObject& document);
    // Adds the sequences and the controls to a built document (the scene's builder calls it; so do tests that show
    // the document alone).
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
