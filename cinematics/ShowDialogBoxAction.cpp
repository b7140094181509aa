/*
 * Runs a dialogue tick by tick: the first tick sets the start frame and, where needed, the tap
 * prompt and its listener. Later steps of each tick create missing boxes, choose which one shows,
 * fill in the current line and decide whether to move on or end. Boxes, prompt and listener are
 * kept in mutable members of the authored action, while the line index and frame counters belong
 * to the instance. Both a normal end and an early disposal go through ClearDialogReference, which
 * releases what the action holds.
 */
#include "cinematics/ShowDialogBoxAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/CutsceneUiParent.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/ui/DialogControllers.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Cinematics
{

namespace
{

// Below this length a direction is treated as zero, which avoids dividing by almost nothing.
constexpr float kMinDirectionLength = 0.00001f;

// The text of a key as the boxes show it: the key itself when it does not resolve.
std::string Shown(const std::string& key)
{
    // An empty name, as when the actor's name is not to be shown, stays empty and is not looked
    // up.
    if (key.empty())
        return {};
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // absent: the key shows
    std::string text;
    if (texts == nullptr || !texts->TryResolveString(key, text))
        return key;
    return text;
}

// The centre of a box in screen pixels: its rectangle's corners through the camera that draws it (none for a
// canvas over the screen), or its position without a rectangle.
Engine::Vector2 ScreenCentre(const Engine::GameObject& box, const Engine::Camera* camera)
{
    Engine::Vector3 centre = box.GetTransform().Position();
    if (const Engine::RectTransform* rect = Engine::RectTransform::Of(box))
    {
        // Corners 0 and 2 are diagonal opposites, so their average is the middle: (100, 50) and
        // (300, 150) give (200, 100).
        const auto corners = rect->GetWorldCorners();
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
}

} // namespace

const Core::LogGroup& ShowDialogBoxAction::Log()
{
    // Created on the first call and shared by all later ones.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

ShowDialogBoxAction::~ShowDialogBoxAction()
{
    // The listener captures a running instance, so the subscription must not outlive the action
    // that holds it.
    _chList.Dispose();
}

std::unique_ptr<AbstractActionInstance> ShowDialogBoxAction::InstantiateAction() const
{
    return std::make_unique<DialogBoxInstance>(*this);
}

UI::TapToContinueUI* ShowDialogBoxAction::TapToContinue() const
{
    return _tapToContinueUI.Get();
}

// Compares the camera's forward axis with the direction to the box's position; the box's size and
// anything standing in between play no part.
bool ShowDialogBoxAction::CanSeeDialogBox(const Engine::Transform& camera) const
{
    const Engine::GameObject* box = _dialogBox3DGO.Get();
    if (box == nullptr)
        return false;
    Engine::Vector3 direction = box->GetTransform().Position() - camera.Position();
    const float length = direction.Magnitude();
    // A box at the camera's own position gets a zero direction. The dot product is then 0, the
    // angle 90 degrees, and the box counts as not seen.
    direction = length <= kMinDirectionLength ? Engine::Vector3{} : direction * (1.0f / length);
    const Engine::Vector3 forward = camera.Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f};
    const float dot = Engine::Vector3::Dot(forward, direction);
    // More than 90 degrees off the axis is behind the camera, so the angle need not be worked out.
    if (dot < 0.0f)
        return false;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN. A dot of 0.5 gives 60 degrees, which is too wide; 0.9 gives about 26, which is
    // seen.
    const float degrees = std::acos(std::clamp(dot, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // A small tolerance, so that a camera turned exactly the limit away still counts as seeing the box.
    return degrees <= kMaxViewAngleDegrees + 1e-3f;
}

// Called on every tick that has a parent. Each box is made only while its reference is empty, so
// repeated calls do nothing more, and a box destroyed from elsewhere is made again.
void ShowDialogBoxAction::CheckAndCreateDialogueBox(Engine::Transform& parent, const Cutscene* cutscene,
                                                    const std::shared_ptr<Engine::Camera>& camera) const
{
    Engine::Runtime& runtime = Owner().GetRuntime();
    const int layer = cutscene != nullptr ? cutscene->LayerMaskToLayerIndex(_layers) : 0;
    if (_dialogBox3DGO.Get() == nullptr && _dialogPrefab3D != nullptr)
    {
        Engine::GameObject& box = _dialogPrefab3D->Instantiate(runtime, &parent);
        // A box on a canvas is placed through its rectangle, which drives its transform's position.
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(box))
            (void)rect->SetAnchoredPosition3D(_worldSpacePos);
        else
            box.GetTransform().LocalPosition = _worldSpacePos;
        box.GetTransform().LocalRotation = Engine::Quaternion::Euler(_worldSpaceRot);
        box.GetTransform().LocalScale = _worldSpaceScale;
        _dialogBox3DGO = Engine::ObjectRef(&box);
        // The search includes inactive objects because the box is switched on only at the end of
        // this block.
        _dialog3DController =
            Engine::MakeWeakRef(box.GetComponentInChildren<UI::Dialog3DController>(Engine::IncludeInactive::Yes));
        // A box drawn on a canvas in the scene is drawn by the camera that should see it.
        if (auto* canvas = box.GetComponent<Engine::Canvas>(); canvas != nullptr && camera != nullptr)
            canvas->SetWorldCamera(camera);
        Core::MiscHelper::SetLayerRecursively(&box, layer);
        box.SetActive(true);
    }
    if (_dialogBox2DGO.Get() == nullptr && _dialogPrefab2D != nullptr)
    {
        // The flat box gets no parent, unlike the scene's box, which goes under the given one.
        Engine::GameObject& box = _dialogPrefab2D->Instantiate(runtime, nullptr);
        _dialogBox2DGO = Engine::ObjectRef(&box);
        _dialog2DController =
            Engine::MakeWeakRef(box.GetComponentInChildren<UI::Dialog2DController>(Engine::IncludeInactive::Yes));
        // The flat box starts hidden: through its controller, which EvaluateDialogMethod later
        // uses to show it, or by switching off the object when it has none.
        if (UI::Dialog2DController* controller = _dialog2DController.Get())
            controller->SetVisibility(0.0f);
        else
            box.SetActive(false);
        Core::MiscHelper::SetLayerRecursively(&box, layer);
    }
}

// Safe to repeat: references that are already empty are passed over. Runs when the dialogue ends,
// when a started playback is disposed early, and when the cutscene is saved.
void ShowDialogBoxAction::ClearDialogReference() const
{
    for (Engine::ObjectRef* box : {&_dialogBox3DGO, &_dialogBox2DGO, &m_tapToContinueObject})
    {
        if (Engine::GameObject* object = box->Get())
        {
            object->SetActive(false);
            object->GetRuntime().Destroy(*object);
        }
        // Reset even when the object is already gone, so that the next playback creates a new one.
        box->Reset();
    }
    _dialog3DController.Reset();
    _dialog2DController.Reset();
    _tapToContinueUI.Reset();
    // Ends the tap listener, whose callback writes to the instance that subscribed and must not
    // run after that instance is destroyed.
    _chList.Dispose();
}

// The effective play type is stored on the action, not the instance, and is worked out afresh for
// each new instance, so a prompt template assigned later is taken into account by the next one.
ShowDialogBoxAction::DialogBoxInstance::DialogBoxInstance(const ShowDialogBoxAction& action)
    : AbstractActionInstance(action), _data(action)
{
    // Without a prompt to tap a tap-to-continue dialogue would never move on.
    _data.m_effectivePlayType =
        action._playType == DialogPlayType::TapToContinue && action._tapToContinueUIPrefab == nullptr
            ? DialogPlayType::Duration
            : action._playType;
}

DialogPlayType ShowDialogBoxAction::DialogBoxInstance::PlayType() const
{
    return _data.m_effectivePlayType.value_or(_data._playType);
}

void ShowDialogBoxAction::DialogBoxInstance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    // Kept for the ticks: DoTick finishes at once without a context, so Fixup has to come before
    // the first tick.
    _ctx = &context;
    FixupTargets(context);
}

void ShowDialogBoxAction::DialogBoxInstance::FixupTargets(IPlaybackContext& context)
{
    _targetCamera = _data._camera.Instantiate(context);
    _actionInstance = _data._targetAction.Instantiate(context);
}

const Engine::Transform* ShowDialogBoxAction::DialogBoxInstance::CameraTransform() const
{
    // Null when no camera actor was resolved; EvaluateDialogMethod then treats the scene's box as
    // seen.
    return _targetCamera.Actor() != nullptr ? _targetCamera.Transform() : nullptr;
}

std::shared_ptr<Engine::Camera> ShowDialogBoxAction::DialogBoxInstance::SceneCamera() const
{
    // The camera actor's own camera, else the scene's main camera.
    if (const Engine::Transform* camera = CameraTransform())
        if (auto found = camera->Owner().GetComponentShared<Engine::Camera>())
            return found;
    return Engine::Camera::MainShared(_data.Owner().GetRuntime());
}

bool ShowDialogBoxAction::DialogBoxInstance::TargetActionDone() const
{
    return _actionInstance.State() == ActionState::Done;
}

// True once the line has had its frames and another follows. The comparison is strict: a line
// begun at frame 100 with 30 frames per line still holds at 130 and moves on at 131.
bool ShowDialogBoxAction::DialogBoxInstance::ShouldMoveToNextLine(float frame) const
{
    return _data._placementType == DialogPlacementType::WorldSpaceStatic &&
           _currentLineIdx + 1 < static_cast<int>(_data._dialogueLines.size()) &&
           _lastLineStartFrame + static_cast<float>(_data._durationPerLines) < frame;
}

// The counterpart of ShouldMoveToNextLine for the last line; the index tests exclude each other,
// so both are never true on one tick.
bool ShowDialogBoxAction::DialogBoxInstance::IsEnded(float frame) const
{
    return _data._placementType == DialogPlacementType::WorldSpaceStatic &&
           _currentLineIdx + 1 >= static_cast<int>(_data._dialogueLines.size()) &&
           _lastLineStartFrame + static_cast<float>(_data._durationPerLines) < frame;
}

void ShowDialogBoxAction::DialogBoxInstance::MoveToNextLines(float frame)
{
    if (_currentLineIdx + 1 >= static_cast<int>(_data._dialogueLines.size()))
        return;
    ++_currentLineIdx;
    // The next line counts from the tick that moved on, not from the planned frame. With 30 frames
    // per line and a tick per frame, a line begun at 100 gives way at 131 and the next one at 162.
    _lastLineStartFrame = frame;
    // Uses up the tap, so that one press moves on by one line only.
    _isMoveToNextLine = false;
    if (UI::TapToContinueUI* tap = _data._tapToContinueUI.Get())
        tap->SetVisibility(false);
}

void ShowDialogBoxAction::DialogBoxInstance::EvaluateDialogMethod() const
{
    UI::Dialog3DController* box3D = _data._dialog3DController.Get();
    UI::Dialog2DController* box2D = _data._dialog2DController.Get();
    // Switching needs both boxes, since hiding one without the other would leave the line unseen.
    // A simulation leaves the visibility as it is.
    if (box3D == nullptr || box2D == nullptr || _ctx == nullptr || _ctx->IsSimulation())
        return;
    const Engine::Transform* camera = CameraTransform();
    const bool seen = camera == nullptr || _data.CanSeeDialogBox(*camera);
    box3D->SetVisibility(seen ? 1.0f : 0.0f);
    box2D->SetVisibility(seen ? 0.0f : 1.0f);
}

void ShowDialogBoxAction::DialogBoxInstance::UpdateDialogBox(const std::string& actorName, const std::string& modelName)
{
    if (_data._dialogBox3DGO.Get() == nullptr)
        return;
    // The boxes are filled when their line changes: filling them again every frame would restart the portrait load.
    if (m_setUpLine == _currentLineIdx)
        return;
    m_setUpLine = _currentLineIdx;
    const std::string key = std::string("Cinematic.") + _data._dialogueLines[static_cast<std::size_t>(_currentLineIdx)];
    if (UI::Dialog3DController* box = _data._dialog3DController.Get())
        box->SetupBox(actorName, key, modelName);
    if (UI::Dialog2DController* box = _data._dialog2DController.Get())
        box->SetupBox(actorName, key, modelName);
}

void ShowDialogBoxAction::DialogBoxInstance::ReportLine(const std::string& actorName)
{
    ICutscenePlayerObserver* observer = CutscenePlayer::Observer();
    if (observer == nullptr || m_setUpLine < 0)
        return;
    // The boxes as the controllers show and hide them (the controller may sit below the template's root).
    const UI::Dialog3DController* controller3D = _data._dialog3DController.Get();
    const UI::Dialog2DController* controller2D = _data._dialog2DController.Get();
    const Engine::GameObject* box3D = controller3D != nullptr ? &controller3D->Owner() : _data._dialogBox3DGO.Get();
    const Engine::GameObject* box2D = controller2D != nullptr ? &controller2D->Owner() : _data._dialogBox2DGO.Get();
    // The flat box decides: if it is active the line counts as on screen, even when the scene's
    // box is active too.
    const bool screenSpace = box2D != nullptr && box2D->ActiveInHierarchy();
    const Engine::GameObject* shown = screenSpace ? box2D : box3D;
    if (shown == nullptr || !shown->ActiveInHierarchy())
        return;
    // Once per line, and again when the line moves to the other box.
    if (m_reportedLine == _currentLineIdx && m_reportedScreenSpace == screenSpace)
        return;
    m_reportedLine = _currentLineIdx;
    m_reportedScreenSpace = screenSpace;
    // The flat box is drawn straight over the screen, so its centre is converted without a camera.
    const std::shared_ptr<Engine::Camera> camera = screenSpace ? nullptr : SceneCamera();
    const Cutscene* cutscene = CutsceneOf(_data);
    DialogueLineShown line;
    line.CutsceneId = cutscene != nullptr ? cutscene->Name() : std::string();
    line.Speaker = Shown(actorName);
    line.Text = Shown(std::string("Cinematic.") + _data._dialogueLines[static_cast<std::size_t>(_currentLineIdx)]);
    line.ScreenCentre = ScreenCentre(*shown, camera.get());
    line.ScreenSpace = screenSpace;
    observer->OnDialogueLine(line);
}

ActionState ShowDialogBoxAction::DialogBoxInstance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (_data._dialogueLines.empty() || _ctx == nullptr)
        return ActionState::Done;
    Engine::Transform* parent = CutsceneUiParent(_data, Actor(), *_ctx);
    const Cutscene* cutscene = CutsceneOf(_data);
    const DialogPlayType playType = PlayType();
    if (_startFrame < 0.0f)
    {
        // The start frame is negative until now; from here on it also tells OnDispose that this
        // instance has something to clean up.
        _startFrame = _lastLineStartFrame = frame;
        _currentLineIdx = 0;
        if (_data._tapToContinueUIPrefab != nullptr && playType == DialogPlayType::TapToContinue &&
            _data._tapToContinueUI.Get() == nullptr && parent != nullptr)
        {
            Engine::GameObject& made = _data._tapToContinueUIPrefab->Instantiate(_data.Owner().GetRuntime(), parent);
            _data.m_tapToContinueObject = Engine::ObjectRef(&made);
            _data._tapToContinueUI = Engine::MakeWeakRef(made.GetComponent<UI::TapToContinueUI>());
            if (UI::TapToContinueUI* tap = _data._tapToContinueUI.Get())
            {
                if (_data._isOverrideTextPos)
                    tap->OverrideTextPosition(_data._tapToContinueTextOverridePos.x,
                                              _data._tapToContinueTextOverridePos.y);
                tap->SetVisibility(false);
            }
            _data._chList.Dispose();
            // A tap only sets a flag. The line changes in the next tick, so the event handler
            // never touches the boxes or the line index.
            _data._chList = Core::StaticCh<EvtTapToContinuePressed>::Subscribe([this](const EvtTapToContinuePressed&)
                                                                               { _isMoveToNextLine = true; });
        }
    }
    // The last line's report waits for the frame after its box was filled, when the box has its layout.
    std::string actorName;
    std::string modelName;
    if (const AbstractActor* actor = _data.Actor(); actor != nullptr && _data._showActorName)
    {
        actorName = actor->GetActorName(false);
        modelName = actor->GetActorName(true);
    }
    // Runs before the boxes are created and filled, so nothing is reported on the tick that fills
    // the first line.
    ReportLine(actorName);
    if (parent != nullptr)
        _data.CheckAndCreateDialogueBox(*parent, cutscene, SceneCamera());
    // Has to follow the creation above, as it needs both controllers.
    EvaluateDialogMethod();
    UpdateDialogBox(actorName, modelName);

    bool moveNext = false;
    bool end = false;
    // Taken before MoveToNextLines changes the index, so a tap that brings up the last line does
    // not also end the dialogue.
    const bool last = _currentLineIdx + 1 >= static_cast<int>(_data._dialogueLines.size());
    if (playType == DialogPlayType::TargetAction)
    {
        // The target action alone decides; its end finishes the dialogue whichever line is
        // showing.
        end = TargetActionDone();
        moveNext = end;
    }
    else if (playType == DialogPlayType::Duration || _ctx->IsSimulation())
    {
        // A simulated tap-to-continue dialogue comes here too, so it moves on by frames and waits
        // for no tap.
        moveNext = ShouldMoveToNextLine(frame);
        end = IsEnded(frame);
    }
    else
    {
        UI::TapToContinueUI* tap = _data._tapToContinueUI.Get();
        // With a delay of 20, a line begun at frame 100 shows the prompt from frame 120 on;
        // MoveToNextLines hides it again for the next line.
        if (tap != nullptr && frame >= _lastLineStartFrame + static_cast<float>(_data._tapToContinueDelay))
            tap->SetVisibility(true);
        moveNext = _isMoveToNextLine;
        end = moveNext && last;
    }
    if (moveNext)
        MoveToNextLines(frame);
    if (end)
    {
        _data.ClearDialogReference();
        return ActionState::Done;
    }
    return ActionState::Running;
}

void ShowDialogBoxAction::DialogBoxInstance::OnDispose()
{
    // A playback that ends during the dialogue leaves no box, prompt or listener behind.
    if (_startFrame >= 0.0f && State() != ActionState::Done)
        _data.ClearDialogReference();
}

} // namespace Ruvadi::Cinematics
