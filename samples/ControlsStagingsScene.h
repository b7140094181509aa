#pragma once
// The stagings sample's scene "ControlsStagings" (--controls-sample stagings): its layout document
// (ui/scenes/ControlsStagings.layout, canvas units of a 540 x 1170 reference) draws the screen (a title; the reward
// overview with its plate and portrait, quantity, star row, result line and two grids of three sub-rewards; the
// carousel's five items in their five slots between two gutters; the door's two leaves with their open and closed
// markers and the flash between them; each with its label); the builder adds the sequences and the tween controls
// over them, bound to the controller's elements. Main thread only.

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsStagingsScene
{
public:
    static constexpr std::string_view kScene = "ControlsStagings";
    static constexpr std::string_view kScreenId = "controls_stagings";
    static constexpr const char* kDocument = "ui/scenes/ControlsStagings.layout";
    static constexpr const char* kCanvas = "ControlsStagingsCanvas";
    static constexpr const char* kReveal = "Reveal";
    static constexpr const char* kResultLine = "Reveal/MoveGroup/ResultLine";
    static constexpr const char* kStarContent = "Reveal/MoveGroup/StarContent";
    static constexpr const char* kCarousel = "Carousel";
    static constexpr const char* kDoor = "Door";
    static constexpr int kCarouselItems = 5;
    static constexpr float kCarouselSeconds = 0.5f;
    // A sub-reward's show animation.
    static constexpr float kItemShowSeconds = 0.2f;

    // The name of the carousel's front item (the one in the selected mode) under the node; empty when none is.
    [[nodiscard]] static std::string FrontItem(Engine::GameObject& carousel);

    static void Register(Engine::Runtime& runtime);
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
