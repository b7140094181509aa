/*
 * Moves a text object to its target with a tween, then lowers the text's alpha from a per-frame
 * routine and calls the stored callback. Play runs Setup, which discards whatever is still running
 * and nests an entrance sequence in a master sequence; the entrance ends in FadeAndEnd, which
 * starts the fade or finishes at once. SetHits turns the one-hit times into the times a play uses,
 * so it belongs after SetPopupDuration and SetFadeTime. Stop and Reset share Kill and leave the
 * callback uncalled.
 */
#include "ui/controls/tweens/PopupTweener.h"

#include "core/ErrorCode.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <cstdint>
#include <utility>

namespace Ruvadi::UI::Controls::Tweens
{
const Core::LogGroup& PopupTweener::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

Engine::TweenLibrary& PopupTweener::Tweens() const
{
    return SequenceTweens(*this);
}

void PopupTweener::Awake()
{
    Tweens().Init();
    // Without this host FadeAndEnd can't fade: it hides the popup and finishes at once.
    m_routines = Engine::MakeWeakRef(&Owner().AddComponent<Engine::RoutineHost>());
}

void PopupTweener::OnDestroy()
{
    // The flight goes with the tweener; the popup object is left as it is.
    KillSequence(_masterSequence);
    // Setup inserted the entrance into the master sequence, so just its handle is dropped here.
    _popupEntrance = {};
}

void PopupTweener::SetPopupText(Engine::GameObject* popupText)
{
    _popupText = popupText;
    _textComponent = {};
    // The text is looked up once, here; one added to the object later is not seen until this is
    // called again.
    if (popupText != nullptr)
        _textComponent = Engine::MakeWeakRef(popupText->GetComponent<Engine::Text>());
}

void PopupTweener::SetPositions(Engine::GameObject* sourcePosition, Engine::GameObject* targetPosition)
{
    _popupSourcePosition = sourcePosition;
    _popupTargetPosition = targetPosition;
}

void PopupTweener::SetHits(int hits)
{
    // The hits divide both phases: none or fewer would make them endless or negative.
    if (hits < 1)
    {
        Log().Warning("Popup tweener on {0} was given {1} hits; showing it as one hit", Owner().Name(), hits);
        hits = 1;
    }
    // With a 0.25 s flight, a 1 s fade and 5 hits, a play gets 0.05 s of flight and 0.2 s of fade.
    popupDurationPerHit = _popupduration / static_cast<float>(hits);
    fadeTimePerHit = _fadeTime / static_cast<float>(hits);
}

SequenceResult PopupTweener::SetContextualData(const ContextualData& contextualData)
{
    auto hits = FindContextualValue<std::int32_t>(contextualData, ContextKeys::HITS_KEY);
    // An error means a value of the wrong type; a null pointer inside a good result means the key
    // is absent, and the current times stay.
    if (!hits)
        return hits.Error();
    if (*hits != nullptr)
        SetHits(**hits);
    return SequenceResult::Ok();
}

void PopupTweener::KillSequences()
{
    KillSequence(_masterSequence);
    KillSequence(_popupEntrance);
    // A fade under way belongs to the play being discarded: it must neither go on dimming the next play's text nor
    // report that play's finish early.
    if (m_fade != 0)
    {
        if (Engine::RoutineHost* routines = m_routines.Get())
            routines->StopRoutine(m_fade);
        m_fade = 0;
        if (Engine::Text* text = _textComponent.Get())
        {
            // DoFadeAndEnd counts down from the text's current alpha, so a half-faded text would
            // start the next play dim and fade out too soon.
            Engine::Color color = text->Color();
            color.a = 1.0f;
            text->SetColor(color);
        }
    }
}

SequenceResult PopupTweener::Setup()
{
    KillSequences();
    // Zero means that no hit count has been set yet: the flight then takes its one-hit time.
    if (popupDurationPerHit == 0.0f)
        popupDurationPerHit = _popupduration;
    Engine::GameObject* popup = _popupText.Get();
    Engine::GameObject* target = _popupTargetPosition.Get();
    if (popup == nullptr || target == nullptr)
    {
        std::string message = "Popup tweener on " + Owner().Name() + " has no popup text or target position";
        Log().Error("{0}", message);
        return SequenceResult::Fail(Core::ErrorCode::NotFound, std::move(message));
    }
    Engine::TweenLibrary& tweens = Tweens();
    // The target's position is read once, at build time. The flight starts from where the popup
    // stands, and Kill is what puts it back at the source, so a replay from there needs a Stop or
    // Reset first.
    auto flight = Engine::Move(tweens, popup->GetTransform(), target->GetTransform().Position(),
                               Seconds(popupDurationPerHit));
    flight.SetEase(_easeMode);
    _popupEntrance = tweens.CreateSequence().SetHeld();
    _popupEntrance.Append(flight).AppendCallback([this] { FadeAndEnd(); });
    _masterSequence = tweens.CreateSequence().SetHeld();
    _masterSequence.Insert(0.0, _popupEntrance);
    return SequenceResult::Ok();
}

SequenceResult PopupTweener::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    // A failed Setup returns its error with the popup not shown and the callback not called.
    SequenceResult built = Setup();
    if (!built)
        return built;
    // Setup has just found this object, hence no null check.
    _popupText.Get()->SetActive(true);
    _masterSequence.Play();
    return SequenceResult::Ok();
}

SequenceResult PopupTweener::Stop()
{
    Kill();
    return SequenceResult::Ok();
}

SequenceResult PopupTweener::Reset()
{
    Kill();
    return SequenceResult::Ok();
}

void PopupTweener::Kill()
{
    if (Engine::GameObject* popup = _popupText.Get())
    {
        popup->SetActive(false);
        if (const Engine::GameObject* source = _popupSourcePosition.Get())
        {
            Engine::Transform& transform = popup->GetTransform();
            // The position comes from the source, while the popup keeps its own rotation. Without
            // a source it is hidden where it is.
            transform.SetPositionAndRotation(source->GetTransform().Position(), transform.Rotation());
        }
    }
    KillSequences();
}

void PopupTweener::FadeAndEnd()
{
    // This also keeps a zero time out of the division in DoFadeAndEnd.
    if (!(fadeTimePerHit > 0.0f))
    {
        // No fade: the popup stays where it landed.
        Finish();
        return;
    }
    Engine::RoutineHost* routines = m_routines.Get();
    if (routines == nullptr || _textComponent.Get() == nullptr)
    {
        Log().Error("Popup tweener on {0} has no text to fade; ending at once", Owner().Name());
        if (Engine::GameObject* popup = _popupText.Get())
            popup->SetActive(false);
        Finish();
        return;
    }
    m_fade = routines->StartRoutine([this] { return DoFadeAndEnd(); });
}

Engine::RoutineWait PopupTweener::DoFadeAndEnd()
{
    Engine::Text* text = _textComponent.Get();
    if (text == nullptr)
        return Engine::RoutineWait::Finish();
    Engine::Color color = text->Color();
    if (color.a > 0.0f)
    {
        // The step is the frame's share of the fade time: at 0.5 s and frames of 0.125 s alpha
        // falls by 0.25, reaches 0 after four frames, and the fifth call hides the popup.
        color.a -= static_cast<float>(GetRuntime().DeltaSeconds() / Seconds(fadeTimePerHit));
        text->SetColor(color);
        return Engine::RoutineWait::NextFrame();
    }
    if (Engine::GameObject* popup = _popupText.Get())
        popup->SetActive(false);
    // The popup is already hidden, so full alpha can be restored for the next play without a
    // flash.
    color.a = 1.0f;
    text->SetColor(color);
    // Cleared before the callback runs, so that a replay or stop from inside it doesn't treat this
    // ended fade as one still under way.
    m_fade = 0;
    Finish();
    return Engine::RoutineWait::Finish();
}

void PopupTweener::Finish() const
{
    if (_onSequenceFinished)
        _onSequenceFinished();
}

} // namespace Ruvadi::UI::Controls::Tweens
