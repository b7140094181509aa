#pragma once
// The toast's motion: slides the content panel and then the button panel from where they rest to their shown
// markers, holds them for the display time and slides them back to their hidden markers, then reports the finish.
// All timings and eases come from the toasts' settings asset. A play builds its timeline afresh; an earlier one
// still running is killed first (without its finish), so the panels end where the latest play puts them. It reads no
// contextual values. Main thread only.
//
//     auto& toast = toastObject.AddComponent<ToastTweener>();
//     toast.SetContentGroup(&content, &contentHidden, &contentShown);
//     toast.SetButtonGroup(&buttons, &buttonsHidden, &buttonsShown);
//     toast.SetConfig(config);
//     (void)toast.Play([] { /* the toast is out again */ });

#include "engine/ObjectRef.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/ToastsConfig.h"

#include <optional>
#include <string>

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

class ToastTweener : public AbstractTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.toasts_controller.toast_entry_tweener";

    // The panels and their markers, set before a play; the objects are not kept alive by the tweener.
    void SetContentGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                         Engine::GameObject* targetPosition);
    void SetButtonGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                        Engine::GameObject* targetPosition);
    void SetConfig(const Controls::Tweens::ToastsConfig& config) { _config = config; }

    // Builds the timeline for the next play: the content panel in at 0, the button panel in at D, the content out
    // at D + L, the button out at 2D + L, the finish at its end (2D + L + S). Kills any earlier timeline first.
    // Without a settings asset, a panel or a marker it fails, with an error on its log group, and builds nothing.
    [[nodiscard]] SequenceResult Setup() override;
    [[nodiscard]] SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override
    {
        return SequenceResult::Ok();
    }
    // Keeps the callback, builds and plays; when nothing could be built it fails as Setup does, and no finish comes.
    [[nodiscard]] SequenceResult Play(SequenceFinished onSequenceFinished) override;
    // Both kill the timeline without its finish; the panels stay where they are.
    [[nodiscard]] SequenceResult Stop() override;
    [[nodiscard]] SequenceResult Reset() override;
    void Kill();

    [[nodiscard]] bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override { Kill(); }

private:
    [[nodiscard]] static const Core::LogGroup& Log();
    // The failure of a build, logged.
    [[nodiscard]] SequenceResult Refuse(const std::string& why) const;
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
    std::optional<Controls::Tweens::ToastsConfig> _config;
    SequenceFinished _onSequenceFinished;

    Engine::SequenceHandle _masterSequence;
    Engine::SequenceHandle _contentEntrance;
    Engine::SequenceHandle _contentExit;
    Engine::SequenceHandle _buttonEntrance;
    Engine::SequenceHandle _buttonExit;
};

} // namespace Ruvadi::UI::Controls::Tweens
