/*
 * Turns the built layout document into a playable screen by adding tween sequences to named nodes
 * and, over them, controls that carry the full ids of the controller's elements. Register hands
 * AddControls to the scene's builder, and AddControls calls one helper for each of the five nodes
 * it finds, so a missing node leaves out only its own part. Each helper gives its sequences their
 * targets and lengths before it adds the control.
 */
#include "samples/ControlsTweensScene.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsTweensController.h"
#include "ui/controls/tweens/ImageFadeTween.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/MoveToTween.h"
#include "ui/controls/tweens/ParallelTweensUIControl.h"
#include "ui/controls/tweens/PopupTweener.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/ToastTweener.h"
#include "ui/controls/tweens/ToastsConfig.h"
#include "ui/controls/tweens/TweenUIControl.h"

#include <cstddef>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Tweens = UI::Controls::Tweens;

// The squares of the fades, in the order of their lengths.
constexpr const char* kFadeSquares[] = {"FadeShort", "FadeMiddle", "FadeLong"};
// The markers the dot moves to, in playing order.
constexpr const char* kStepMarkers[] = {"StepMiddle", "StepEnd"};

Engine::GameObject* At(Engine::GameObject& from, const char* path)
{
    return Engine::LayoutPaths::FindObject(from, path);
}

// A path that leads nowhere gives null instead of a dereference, so the result can be stored as a
// target directly.
Engine::Transform* TransformAt(Engine::GameObject& from, const char* path)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(from, path);
    return node != nullptr ? &node->GetTransform() : nullptr;
}

// The single control over the one sequence on the node, which it finds there.
void AddTweenControl(Engine::GameObject& node, const char* name)
{
    node.AddComponent<Tweens::TweenUIControl>().SetId(ControlsTweensController::FullId(name));
}

// Each square carries its own fade, while the group node carries the one control that plays them
// together.
void AddFades(Engine::GameObject& group)
{
    std::vector<Tweens::AbstractTweenSequence*> fades;
    // The index ties a name to its length: FadeShort gets 0.2 s, FadeMiddle 0.4 s and FadeLong 0.6
    // s. The loop is bounded by the names, so a fourth square needs a fourth entry in
    // kFadeSeconds. A square that is not found is skipped without shifting the lengths of the
    // others.
    for (std::size_t n = 0; n < std::size(kFadeSquares); ++n)
        if (Engine::GameObject* square = Engine::LayoutPaths::FindObject(group, kFadeSquares[n]))
        {
            auto& fade = square->AddComponent<Tweens::ImageFadeTween>();
            fade.fadeImage = square->GetComponent<Engine::Image>();
            fade.fadeDuration = ControlsTweensScene::kFadeSeconds[n];
            fades.push_back(&fade);
        }
    auto& control = group.AddComponent<Tweens::ParallelTweensUIControl>();
    control.SetTweenSequences(fades);
    control.SetId(ControlsTweensController::FullId(ControlsTweensController::kFades));
}

void AddSteps(Engine::GameObject& steps)
{
    // Both moves share this one dot.
    Engine::Transform* dot = TransformAt(steps, "Dot");
    std::vector<Tweens::AbstractTweenSequence*> moves;
    for (const char* markerName : kStepMarkers)
        if (Engine::GameObject* marker = Engine::LayoutPaths::FindObject(steps, markerName))
        {
            // The move sits on its marker, which is thus both the owner of the sequence and the
            // place the dot goes to. The list keeps the order of kStepMarkers, so the dot reaches
            // StepMiddle after 0.5 s and StepEnd after another 0.5 s.
            auto& move = marker->AddComponent<Tweens::MoveToTween>();
            move.objectToMove = dot;
            move.target = &marker->GetTransform();
            move.duration = ControlsTweensScene::kStepSeconds;
            moves.push_back(&move);
        }
    auto& control = steps.AddComponent<Tweens::SeriesTweensUIControl>();
    control.SetTweenSequences(moves);
    control.SetId(ControlsTweensController::FullId(ControlsTweensController::kSteps));
}

void AddFill(Engine::GameObject& track)
{
    // The sequence goes on the track, next to its control, because the control looks on its own
    // node; the image it fills is the child. The start and end amounts are not set here: they come
    // with the controller's element as contextual values.
    auto& fill = track.AddComponent<Tweens::ImageFillTween>();
    fill.fillImage = Engine::LayoutPaths::Find<Engine::Image>(track, "FillBar");
    fill.fillDuration = ControlsTweensScene::kFillSeconds;
    AddTweenControl(track, ControlsTweensController::kFill);
}

void AddToast(Engine::GameObject& track)
{
    auto& toast = track.AddComponent<Tweens::ToastTweener>();
    // Both panels take their nodes in the same order: the panel that moves, its source marker, its
    // target marker.
    toast.SetContentGroup(At(track, "Content"), At(track, "ContentSource"), At(track, "ContentTarget"));
    toast.SetButtonGroup(At(track, "Buttons"), At(track, "ButtonSource"), At(track, "ButtonTarget"));
    toast.SetConfig(ControlsTweensScene::ToastConfig());
    AddTweenControl(track, ControlsTweensController::kToast);
}

void AddHit(Engine::GameObject& area)
{
    auto& popup = area.AddComponent<Tweens::PopupTweener>();
    popup.SetPopupText(At(area, "Popup"));
    popup.SetPositions(At(area, "HitSource"), At(area, "HitTarget"));
    // These are the lengths for a single hit; the hit count that scales them comes with the
    // controller's element.
    popup.SetPopupDuration(ControlsTweensScene::kPopupSeconds);
    popup.SetFadeTime(ControlsTweensScene::kPopupFadeSeconds);
    AddTweenControl(area, ControlsTweensController::kHit);
}

} // namespace

UI::Controls::Tweens::ToastsConfig ControlsTweensScene::ToastConfig()
{
    // Only the three timings are assigned; the other fields, the eases among them, keep the values
    // the struct starts with.
    UI::Controls::Tweens::ToastsConfig config;
    config.ToastSlideTimeS = kToastSlideSeconds;
    config.ToastElementDelayTimeS = kToastDelaySeconds;
    config.ToastDisplayLengthS = kToastDisplaySeconds;
    return config;
}

// Call it once for a document: it adds components without looking for earlier ones, so a second
// call would put a second set on the same nodes.
void ControlsTweensScene::AddControls(Engine::GameObject& document)
{
    if (Engine::GameObject* track = Engine::LayoutPaths::FindObject(document, kToastTrack))
        AddToast(*track);
    if (Engine::GameObject* group = Engine::LayoutPaths::FindObject(document, kFades))
        AddFades(*group);
    if (Engine::GameObject* steps = Engine::LayoutPaths::FindObject(document, kSteps))
        AddSteps(*steps);
    if (Engine::GameObject* track = Engine::LayoutPaths::FindObject(document, kFillTrack))
        AddFill(*track);
    if (Engine::GameObject* area = Engine::LayoutPaths::FindObject(document, kHitArea))
        AddHit(*area);
}

void ControlsTweensScene::Register(Engine::Runtime& runtime)
{
    // The function is only handed over here; it runs later, when the scene is built and its nodes
    // exist.
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
