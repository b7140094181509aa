#pragma once
// The toast's motion: slides the content panel and then the button panel from where they rest to their shown
// markers, holds them for the display time and slides them back to their hidden markers, then reports the finish.
// All timings and eases come from the toasts' settings asset. A play builds its timeline afresh; an earlier one
// still running is killed first (without its finish), so the panels end where the latest play puts them. Main
// thread only.
//
//     auto& toast = toastObject.AddComponent<ToastTweener>();
//     toast.SetContentGroup(&content, &contentHidden, &contentShown);
//     toast.SetButtonGroup(&buttons, &buttonsHidden, &buttonsShown);
//     toast.SetConfig(config);
//     toast.Play([] { /* the toast is out again */ });

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/screens/api/ToastsConfig.h"

#include <functional>
#include <optional>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class TweenLibrary;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ToastTweener : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "ui.toasts_controller.toast_entry_tweener";

    // The panels and their markers, set before a play; the objects are not kept alive by the tweener.
    void SetContentGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                         Engine::GameObject* targetPosition);
    void SetButtonGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                        Engine::GameObject* targetPosition);
    void SetConfig(const Screens::ToastsConfig& config) { _config = config; }

    // Builds the timeline for the next play: the content panel in at 0, the button panel in at D, the content out
    // at D + L, the button out at 2D + L, the finish at its end (2D + L + S). Kills any earlier timeline first.
    // Without a settings asset or a panel it logs an error and builds nothing.
    void Setup();
    // Keeps callback, builds and plays. Nothing built means nothing plays and no finish is reported.
    void Play(std::function<void()> onSequenceFinished);
    // Both kill the timeline without its finish; the panels stay where they are.
    void Stop() { Kill(); }
    void Reset() { Kill(); }
    void Kill();

    [[nodiscard]] bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override { Kill(); }

private:
    [[nodiscard]] static const Core::LogGroup& Log();
    [[nodiscard]] Engine::TweenLibrary& Tweens() const;
    // A held sequence of one slide of a panel to a marker's local position, or nothing when either is gone.
    [[nodiscard]] std::optional<Engine::SequenceHandle> Slide(const Engine::ObjectRef& panel,
                                                              const Engine::ObjectRef& marker, Engine::Ease ease);
    void Finish() const;

    Engine::ObjectRef _contentGroup;
    Engine::ObjectRef _contentGroupSourcePosition;
    Engine::ObjectRef _contentGroupTargetPosition;
    Engine::ObjectRef _buttonGroup;
    Engine::ObjectRef _buttonGroupSourcePosition;
    Engine::ObjectRef _buttonGroupTargetPosition;
    std::optional<Screens::ToastsConfig> _config;
    std::function<void()> _onSequenceFinished;

    Engine::SequenceHandle _masterSequence;
    Engine::SequenceHandle _contentEntrance;
    Engine::SequenceHandle _contentExit;
    Engine::SequenceHandle _buttonEntrance;
    Engine::SequenceHandle _buttonExit;
};

} // namespace Ruvadi::UI::Controls::Tweens
