#pragma once
// The pictures sample's scene "ControlsPictures" (--controls-sample pictures): its layout document
// (ui/scenes/ControlsPictures.layout, canvas units of a 540 x 1170 reference) draws the screen (a title, a badge, a
// missing picture, a portrait, an arc, a backdrop, a QR code and a scanner, each with its label); the builder adds
// the picture controls on their nodes. Main thread only.

#include "engine/Color.h"

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ControlsPicturesScene
{
public:
    static constexpr std::string_view kScene = "ControlsPictures";
    static constexpr std::string_view kScreenId = "controls_pictures";
    static constexpr const char* kDocument = "ui/scenes/ControlsPictures.layout";
    static constexpr const char* kCanvas = "ControlsPicturesCanvas";
    // The arc fills clockwise from 90 to 270 degrees of a radial image.
    static constexpr float kArcStartAngle = 90.0f;
    static constexpr float kArcEndAngle = 270.0f;
    static constexpr Engine::Color kArcColor{0.902f, 0.318f, 0.0f, 1.0f}; // (230, 81, 0)

    // Registers the scene's builder and its addressable name ("scene_ControlsPictures").
    static void Register(Engine::Runtime& runtime);
    // Adds the controls to a built document (the scene's builder calls it; so do tests that show the document alone).
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
