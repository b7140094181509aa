#pragma once
// A popup text such as a damage number: flies from its source marker to its target marker, then fades out frame by
// frame and hides, and reports the finish. The number of hits a play covers (the contextual "Hits", an int) shortens
// both phases, so that several hits fit the time of one; a hit count below 1 counts as 1. Stop and Reset hide the
// popup back at its source at once. Main thread only.
//
//     auto& popup = hitObject.AddComponent<PopupTweener>();
//     popup.SetPopupText(&numberObject);
//     popup.SetPositions(&source, &target);
//     popup.SetFadeTime(1.0f);
//     (void)popup.SetContextualData({{"Hits", std::int32_t{5}}});
//     (void)popup.Play([] { /* hidden again */ });

#include "engine/ObjectRef.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Text.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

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

class PopupTweener : public AbstractTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.popup_tweener";

    // The popup's object, which must carry a text: its colour is what the fade lowers.
    void SetPopupText(Engine::GameObject* popupText);
    void SetPositions(Engine::GameObject* sourcePosition, Engine::GameObject* targetPosition);
    // Flight and fade seconds for one hit.
    void SetPopupDuration(float seconds) { _popupduration = seconds; }
    void SetFadeTime(float seconds) { _fadeTime = seconds; }
    void SetEaseMode(Engine::Ease ease) { _easeMode = ease; }
    // The number of hits of the next plays: both phases become their one-hit time divided by it. A count below 1
    // counts as 1, with a warning.
    void SetHits(int hits);

    // Builds the flight for the next play (an earlier unplayed or running flight is discarded first); fails without
    // a popup object or a target.
    [[nodiscard]] SequenceResult Setup() override;
    // "Hits" sets the hit count; without it the times of the last count stay. A value that is not an int fails and
    // changes nothing.
    [[nodiscard]] SequenceResult SetContextualData(const ContextualData& contextualData) override;
    // Keeps the callback, builds, shows the popup and plays the flight.
    [[nodiscard]] SequenceResult Play(SequenceFinished onSequenceFinished) override;
    // Both hide the popup at its source and discard the flight; a fade already running goes on.
    [[nodiscard]] SequenceResult Stop() override;
    [[nodiscard]] SequenceResult Reset() override;
    void Kill();

    [[nodiscard]] float PopupDurationPerHit() const { return popupDurationPerHit; }
    [[nodiscard]] float FadeTimePerHit() const { return fadeTimePerHit; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static const Core::LogGroup& Log();
    [[nodiscard]] Engine::TweenLibrary& Tweens() const;
    void KillSequences();
    void FadeAndEnd();
    // One frame of the fade; finishes once the alpha has reached 0.
    Engine::RoutineWait DoFadeAndEnd();
    void Finish() const;

    Engine::ObjectRef _popupText;
    float _popupduration = 0.25f;
    float _fadeTime = 0.0f;
    Engine::ObjectRef _popupSourcePosition;
    Engine::ObjectRef _popupTargetPosition;
    Engine::Ease _easeMode = Engine::Ease::InExpo;
    float popupDurationPerHit = 0.0f;
    float fadeTimePerHit = 0.0f;
    Engine::WeakRef<Engine::Text> _textComponent;
    SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle _masterSequence;
    Engine::SequenceHandle _popupEntrance;
    // The host of the fade routine, on the tweener's own object.
    Engine::WeakRef<Engine::RoutineHost> m_routines;
};

} // namespace Ruvadi::UI::Controls::Tweens
