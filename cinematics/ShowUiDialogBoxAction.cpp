/*
 * Writes a dialogue box's settings to the actor's attributes on each tick and decides when the box
 * ends. The constructor copies the authored look, Fixup binds the speaker and the target action to
 * the playback, and DoTick refreshes the speaker fields before it tests the end condition. A tap
 * does not end the action directly: the event handler clears _isWaitingForInput, and the next tick
 * sees that and finishes. Fixup has to run before the first tick, since a box without a context is
 * treated as simulated and shows no prompt.
 */
#include "cinematics/ShowUiDialogBoxAction.h"

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/CutsceneUiParent.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <any>

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> ShowUiDialogBoxAction::InstantiateAction() const
{
    return std::make_unique<ShowUiDialogBoxActionInstance>(*this);
}

std::string ShowUiDialogBoxAction::GetSpeakerIdFromAction() const
{
    if (!_speakerId.empty())
        return _speakerId;
    const AbstractActor* speaker = Speaker.Actor();
    return speaker != nullptr ? speaker->GetActorName(true) : std::string();
}

// The text and layout are copied once, so later edits to them do not reach a running box. The
// speaker, end condition and duration are still read through the reference, so the action must
// outlive its instance.
ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::ShowUiDialogBoxActionInstance(const ShowUiDialogBoxAction& action)
    : AbstractActionInstance(action), _action(action)
{
    _dialogSetting.Text = action._dialog;
    _dialogSetting.SpeakerId = action._speakerId;
    _dialogSetting.Template = action._prefab;
    _dialogSetting.UseAutomaticVerticalLayout = action._useAutomaticVerticalLayout;
    _dialogSetting.Alignment = action._alignment;
    _dialogSetting.ManualAnchor = action._manualAnchor;
    _dialogSetting.UseDialogBoxTail = action._useDialogBoxTail;
    _dialogSetting.Offset = Engine::Vector2{action.Offset.x, action.Offset.y};
}

Cutscene* ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::OwningCutscene() const
{
    return CutsceneOf(_action);
}

void ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _context = &context;
    // Without a speaker actor the id copied by the constructor stays, so a box can carry a speaker
    // id with nobody on stage.
    _dialogSetting.HasSpeaker = _action.Speaker.Actor() != nullptr;
    if (_dialogSetting.HasSpeaker)
    {
        _dialogSetting.SpeakerId = _action.GetSpeakerIdFromAction();
        _speakerTargetInstance = _action.Speaker.Instantiate(context);
    }
    // DoTick repeats this same pair of conditions before it asks the instance for its state; keep
    // the two in step.
    if (_action._endCondition == DialogPlayType::TargetAction && _action._targetAction.Action() != nullptr)
        _targetActionInstance = _action._targetAction.Instantiate(context);
}

void ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::UpdateSpeaker()
{
    if (!_dialogSetting.HasSpeaker)
    {
        _dialogSetting.SpeakerPos = Engine::Vector3{};
        _dialogSetting.SpeakerForward = Engine::Vector3{0.0f, 0.0f, 1.0f};
        return;
    }
    _dialogSetting.SpeakerId = _action.GetSpeakerIdFromAction();
    // The speaker's chest when its model has attach points, else where the target stands.
    _dialogSetting.SpeakerPos = _speakerTargetInstance.Position();
    const AbstractActorInstance* speaker = _speakerTargetInstance.Actor();
    // A missing link anywhere in this chain leaves the target's own position in place. Inactive
    // children are searched too, so a hidden model can still supply its chest.
    if (const Engine::GameObject* root = speaker != nullptr ? speaker->GetRootGameObject() : nullptr)
        if (auto* points =
                root->GetComponentInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::Yes))
            if (const Engine::Transform* chest =
                    points->QueryTransformComponent(Avatar::Mesh::AttachPoint::Prop_Spine3))
                _dialogSetting.SpeakerPos = chest->Position();
    _dialogSetting.SpeakerForward = _speakerTargetInstance.Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f};
}

ActionState ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::DoTick(IAttributeList& dest, float frame)
{
    // A simulated playback has nobody to tap, so a tap-to-continue box runs by its duration there.
    const bool simulation = _context == nullptr || _context->IsSimulation();
    // The negative start frame marks an instance that has not ticked yet, so the prompt is
    // requested once.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        if (!simulation && _action._endCondition == DialogPlayType::TapToContinue)
        {
            const Cutscene* cutscene = OwningCutscene();
            if (cutscene != nullptr && cutscene->HasTapToContinueUI())
                ShowTapToContinueUI();
            else
            {
                // Nothing on screen could be tapped: the box would hold the playback for ever.
                m_byDuration = true;
                Cutscene::Log().Warning(
                    "{0}: the cutscene has no tap-to-continue prompt; the box holds {1} frames instead",
                    _action.Owner().Name(), _action._duration);
            }
        }
    }
    UpdateSpeaker();
    dest.Set(Attribute::DialogSetting, std::any(_dialogSetting));

    bool running = false;
    // A target action decides first, even in simulation; an end condition of TargetAction that
    // names no action falls through to the duration. With _duration 45 and a first tick at frame
    // 10, the box runs while the frame is below 55 and ends at 55.
    if (_action._endCondition == DialogPlayType::TargetAction && _action._targetAction.Action() != nullptr)
        running = _targetActionInstance.State() != ActionState::Done;
    else if (simulation || m_byDuration || _action._endCondition != DialogPlayType::TapToContinue)
        running = frame - _startFrame < static_cast<float>(_action._duration);
    else
        running = _isWaitingForInput;
    if (running)
        return ActionState::Running;
    // The empty value replaces the setting written earlier in this same tick, so the finished box
    // does not linger on the canvas.
    dest.Set(Attribute::DialogSetting, std::any{});
    return ActionState::Done;
}

void ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::ShowTapToContinueUI()
{
    _isWaitingForInput = true;
    // The handler captures this, so the subscription must end before the instance does;
    // HideTapToContinueUI and OnDispose both see to that.
    _chList = Core::StaticCh<EvtTapToContinuePressed>::Subscribe([this](const EvtTapToContinuePressed&)
                                                                 { HideTapToContinueUI(); });
    if (Cutscene* cutscene = OwningCutscene())
        cutscene->ShowTapToContinueUI(_context != nullptr ? CutsceneUiParent(_action, Actor(), *_context) : nullptr);
}

void ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::HideTapToContinueUI()
{
    if (Cutscene* cutscene = OwningCutscene())
        cutscene->HideTapContinueUI();
    _chList.Dispose();
    _isWaitingForInput = false;
}

void ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance::OnDispose()
{
    // A playback that ends while the box waits for a tap leaves no prompt and no listener behind.
    if (_isWaitingForInput)
        HideTapToContinueUI();
    _chList.Dispose();
}

} // namespace Ruvadi::Cinematics
