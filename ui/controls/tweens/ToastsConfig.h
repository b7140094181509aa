#pragma once
// The settings asset of the toast system ("toasts_config"): how long a toast shows, the pauses between toasts and
// between checks for popups, and the timing and eases of a toast's slides. Plain values, loaded once by the toasts
// controller and read by the toast tweener; main thread only.
//
//     ToastsConfig config{.ToastDisplayLengthS = 2.0f, .ToastSlideTimeS = 0.3f, .ToastElementDelayTimeS = 0.1f};

#include "engine/tween/Ease.h"

namespace Ruvadi::UI::Controls::Tweens
{

struct ToastsConfig
{
    static constexpr const char* kAssetKey = "toasts_config";

    // Seconds between the start of the content panel's entrance and the start of its exit, less the delay between
    // the panels.
    float ToastDisplayLengthS = 0.0f;
    // Seconds between one toast leaving and the next one starting.
    float TimeBetweenToastsS = 0.0f;
    // Seconds between two checks whether a popup holds the toasts back.
    float TimeBetweenCheckingPopupsS = 0.0f;
    // Seconds of every slide, in or out.
    float ToastSlideTimeS = 0.0f;
    // Seconds between the content panel's slide and the button panel's.
    float ToastElementDelayTimeS = 0.0f;
    Engine::Ease ToastAnimationEntranceEase = Engine::Ease::Unset;
    Engine::Ease ToastAnimationExitEase = Engine::Ease::Unset;
};

} // namespace Ruvadi::UI::Controls::Tweens
