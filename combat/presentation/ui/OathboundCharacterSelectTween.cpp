/*
 * Slides the panels in with one tween sequence that is built first and started later. The panel
 * count has to arrive through SetContextualData before Setup, since the initial 0 is refused, and
 * Setup has to succeed before Play. Setup and Reset share _offsetsAdded, which records whether the
 * two-panel raise is currently applied.
 */
#include "combat/presentation/ui/OathboundCharacterSelectTween.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace T = UI::Controls::Tweens;

const Ruvadi::Core::LogGroup& OathboundCharacterSelectTween::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat_visuals.ui.ob_char_select_sequence", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

void OathboundCharacterSelectTween::Awake()
{
    (void)T::SequenceTweens(*this).Init();
}

T::SequenceResult OathboundCharacterSelectTween::SetContextualData(const T::ContextualData& contextualData)
{
    return T::ReadContextualValue(contextualData, NUM_PANELS_KEY, _numPanels);
}

// The first panel is left out because the two-panel layout hides it. Reset passes the negative
// offset to undo the raise.
void OathboundCharacterSelectTween::RaiseOffsets(float by)
{
    for (Engine::Transform* panel : {panel2, panel3})
        if (panel != nullptr)
            panel->LocalPosition.y += by;
}

void OathboundCharacterSelectTween::AddFlyIn(Engine::Transform* panel, Engine::Vector2 move, float duration, bool first)
{
    if (panel == nullptr)
        return;
    // The target is relative to where the panel stands now, so any raise must be done before this.
    // From (10, 5, 0) a move of (100, 0) ends at (110, 5, 0).
    const Engine::Vector3 from = panel->LocalPosition;
    const Engine::Vector3 to{from.x + move.x, from.y + move.y, from.z};
    auto flyIn = Engine::LocalMove(T::SequenceTweens(*this), *panel, to, T::Seconds(duration)).SetEase(ease);
    // Every fly-in starts where the waits end, so they move together.
    if (first)
        _seq.Append(flyIn);
    else
        _seq.Insert(m_flyInsAt, flyIn);
}

T::SequenceResult OathboundCharacterSelectTween::Setup()
{
    // The old sequence goes before the count is checked, so a refused count leaves nothing for
    // Play to start.
    T::KillSequence(_seq);
    if (_numPanels < 1 || _numPanels > 3)
    {
        Log().Error(kPanelCountError);
        return T::SequenceResult::Fail(Ruvadi::Core::ErrorCode::InvalidInput, kPanelCountError);
    }
    _seq = T::SequenceTweens(*this).CreateSequence().SetHeld();
    if (panel1 != nullptr)
        panel1->Owner().SetActive(_numPanels == 3);
    if (panel3 != nullptr)
        panel3->Owner().SetActive(_numPanels > 1);
    // With a wait of 0.5 the first fly-in is appended at 0.5 and the others are inserted at 0.5.
    // They keep that start even if the first panel is null and adds nothing.
    _seq.AppendInterval(T::Seconds(waitBeforeMove)).AppendInterval(0.0);
    m_flyInsAt = T::Seconds(waitBeforeMove);
    switch (_numPanels)
    {
    case 3:
        AddFlyIn(panel1, panel1Move, panel1MoveDuration, true);
        AddFlyIn(panel2, panel2Move, panel2MoveDuration, false);
        AddFlyIn(panel3, panel3Move, panel3MoveDuration, false);
        break;
    case 2:
        // Without the flag a second Setup before Reset would raise again: a yOffset of 20 would
        // become 40.
        if (!_offsetsAdded)
        {
            RaiseOffsets(yOffset);
            _offsetsAdded = true;
        }
        AddFlyIn(panel2, panel2Move, panel2MoveDuration, true);
        AddFlyIn(panel3, panel3Move, panel3MoveDuration, false);
        break;
    default:
        AddFlyIn(panel2, panel2Move, panel2MoveDuration, true);
        break;
    }
    _seq.OnComplete(
        [this]
        {
            // Once per play: the callback is taken.
            if (auto finished = std::exchange(_onSequenceFinished, nullptr))
                finished();
        });
    return T::SequenceResult::Ok();
}

T::SequenceResult OathboundCharacterSelectTween::Play(T::SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (!_seq.IsActive())
        return T::SequenceResult::Fail(Ruvadi::Core::ErrorCode::NotFound, "no fly-in was set up");
    _seq.Play();
    return T::SequenceResult::Ok();
}

T::SequenceResult OathboundCharacterSelectTween::Stop()
{
    return T::SequenceResult::Ok();
}

T::SequenceResult OathboundCharacterSelectTween::Reset()
{
    // Rewinding comes first because it returns the panels to their raised start. Lowering them
    // earlier would be overwritten by the rewind.
    if (_seq.IsActive())
        _seq.Rewind();
    if (_offsetsAdded)
    {
        RaiseOffsets(-yOffset);
        _offsetsAdded = false;
    }
    return T::SequenceResult::Ok();
}

void OathboundCharacterSelectTween::OnDestroy()
{
    // The completion callback captures this, so the sequence must not outlive the component.
    T::KillSequence(_seq);
}

} // namespace Ruvadi::Combat::Presentation
