#pragma once
// The tweens sample's scene "ControlsTweens" (--controls-sample tweens): its layout document
// (ui/scenes/ControlsTweens.layout, canvas units of a 540 x 1170 reference) draws the screen (a title; a toast track
// that clips the toast's content and button panels, with the markers of their hidden and shown places; three
// squares that fade; a dot with the two markers it moves to; a fill bar; the hit popup's text between its two
// markers; each with its label); the builder adds the sequences and the tween controls over them, bound to the
// controller's tween elements. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Controls::Tweens
{
struct ToastsConfig;
}

namespace Ruvadi::App
{

class ControlsTweensScene
{
public:
    static constexpr std::string_view kScene = "ControlsTweens";
    static constexpr std::string_view kScreenId = "controls_tweens";
    static constexpr const char* kDocument = "ui/scenes/ControlsTweens.layout";
    static constexpr const char* kCanvas = "ControlsTweensCanvas";
    // The nodes the controls sit on, and their sequences' targets, inside the canvas.
    static constexpr const char* kToastTrack = "ToastTrack";
    static constexpr const char* kFades = "Fades";
    static constexpr const char* kSteps = "Steps";
    static constexpr const char* kFillTrack = "FillTrack";
    static constexpr const char* kFillBar = "FillTrack/FillBar";
    static constexpr const char* kHitArea = "HitArea";
    static constexpr const char* kPopup = "HitArea/Popup";
    // The fades' lengths, shortest first (the group finishes with the longest).
    static constexpr float kFadeSeconds[] = {0.2f, 0.4f, 0.6f};
    // Each of the two moves of the steps.
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kFillSeconds = 1.0f;
    // The hit popup for one hit: its flight and its fade.
    static constexpr float kPopupSeconds = 0.25f;
    static constexpr float kPopupFadeSeconds = 1.0f;
    // The toast's timings: every slide, the button panel's offset, the time shown.
    static constexpr float kToastSlideSeconds = 0.3f;
    static constexpr float kToastDelaySeconds = 0.1f;
    static constexpr float kToastDisplaySeconds = 2.0f;

    // The toast's settings asset: the timings above, the library's default eases.
    [[nodiscard]] static UI::Controls::Tweens::ToastsConfig ToastConfig();

    // Registers the scene's builder and its addressable name ("scene_ControlsTweens").
    static void Register(Engine::Runtime& runtime);
    // Adds the sequences and the controls to a built document (the scene's builder calls it; so do tests that show
    // the document alone).
    static void AddControls(Engine::GameObject& document);
};

} // namespace Ruvadi::App
