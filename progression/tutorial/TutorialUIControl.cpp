/*
 * Draws the listener's eye to the targets of a tutorial step: it lifts GUI targets into a layer
 * above the input blocker, highlights spawned map objects, pulses controls and places an arrow.
 * ProcessData takes the element's data and sends one request per target; the answers come back
 * through OnUIInfoUpdate, which lifts, points and pulses. Two per-frame updates follow:
 * PositionObjectUpdate keeps lifted targets over their place-holders and searches for the spawn,
 * and ArrowShowUpdate shows the arrow after a delay. Lifted objects are borrowed from other
 * screens, so the resets hand them back through HighlightedObject::Restore. The wanted targets,
 * the answers and the lifted objects are three maps sharing the element id as key.
 */
#include "progression/tutorial/TutorialUIControl.h"

#include "boot/services/IRuntimeTagManager.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/RepeatCall.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "map/api/ICameraManager.h"
#include "progression/TemplateIds.h"
#include "progression/api/ITutorialManager.h"
#include "progression/tutorial/ITutorialRoadObserver.h"
#include "progression/tutorial/TutorialArrowFloatTween.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/controls/tweens/UIPulseTween.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <cmath>
#include <vector>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

using Protos::Gmt::Arrow_Direction;
using Protos::Gmt::TargetType;

Engine::Canvas* CanvasAbove(const Engine::GameObject& object)
{
    return object.GetComponentInParent<Engine::Canvas>(Engine::IncludeInactive::Yes);
}

// The rotation of the arrow for a direction; none keeps the arrow as it is.
std::optional<float> ArrowDegrees(Arrow_Direction direction)
{
    // The angles suit an arrow drawn pointing down: 0 leaves it so, 180 turns it up, and -90 about
    // z turns the direction (0, -1) into (-1, 0), which is left.
    switch (direction)
    {
    case Arrow_Direction::ARROW_UP:
        return 180.0F;
    case Arrow_Direction::ARROW_DOWN:
        return 0.0F;
    case Arrow_Direction::ARROW_LEFT:
        return -90.0F;
    case Arrow_Direction::ARROW_RIGHT:
        return 90.0F;
    default:
        return std::nullopt;
    }
}

// Empty has several meanings: no tag manager, no object with the tag, or a tagged object without
// skinned meshes. PositionObjectUpdate asks for the tag itself to tell the last case from the
// others.
std::vector<Engine::SkinnedMeshRenderer*> SkinnedMeshesOf(const std::string& runtimeTag)
{
    const auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get(); // none: nothing is tagged
    Engine::Transform* tagged = tags != nullptr ? tags->GetTransformWithUniqueTag(runtimeTag) : nullptr;
    if (tagged == nullptr)
        return {};
    return tagged->Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes);
}

} // namespace

// --- HighlightedObject

HighlightedObject::HighlightedObject(Engine::GameObject& obj)
    : _obj(&obj), _oldParent(obj.GetTransform().Parent()), _oldSiblingIndex(obj.GetTransform().GetSiblingIndex()),
      _oldLocalPos(obj.GetTransform().LocalPosition), _oldLocalScale(obj.GetTransform().LocalScale)
{
    // Taken while the object is still in its old place, so a HighlightedObject must be made before
    // the target is given its new parent. A target without a RectTransform leaves this empty, and
    // Restore then skips the rect values.
    if (const auto* rect = Engine::RectTransform::Of(obj))
        m_oldRect = RectState{rect->AnchorMin(), rect->AnchorMax(), rect->AnchoredPosition(), rect->SizeDelta()};
}

void HighlightedObject::Restore()
{
    if (_obj->IsDestroyed())
        return;
    // The parent comes first, because a sibling index only has meaning among that parent's
    // children.
    Engine::Transform& transform = _obj->GetTransform();
    (void)transform.SetParent(_oldParent);
    // The place-holder still stands at this index and is pushed one back. With children A,
    // place-holder, C and index 1, the order becomes A, target, place-holder, C, and destroying
    // the place-holder below leaves A, target, C.
    transform.SetSiblingIndex(_oldSiblingIndex);
    if (auto* rect = Engine::RectTransform::Of(*_obj); rect != nullptr && m_oldRect)
    {
        (void)rect->SetAnchors(m_oldRect->AnchorMin, m_oldRect->AnchorMax);
        (void)rect->SetSizeDelta(m_oldRect->SizeDelta);
        (void)rect->SetAnchoredPosition(m_oldRect->AnchoredPosition);
    }
    // Written after the rect values, so that the recorded local position has the last word over
    // what setting anchors and size did to it.
    transform.LocalPosition = _oldLocalPos;
    transform.LocalScale = _oldLocalScale;
    if (ProxyObject != nullptr && !ProxyObject->IsDestroyed())
        _obj->GetRuntime().Destroy(*ProxyObject);
    ProxyObject = nullptr;
}

// --- The control

TutorialUIControl::~TutorialUIControl()
{
    // Both update functions are bound to this object, so they must leave the update manager before
    // it goes.
    StopTracking();
    CancelArrowShow();
}

const Core::LogGroup& TutorialUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.tutorial_ui_control", Core::LogLevel::Error);
    return s_log;
}

void TutorialUIControl::Init()
{
    // The search includes inactive parents, so the canvas is found even while the overlay is
    // hidden. Both pointers may end up null, and a null camera is passed on as it is to the screen
    // conversions.
    _tutorialCanvas = CanvasAbove(Owner());
    _tutorialCamera = _tutorialCanvas != nullptr ? _tutorialCanvas->WorldCamera() : nullptr;
    ResetAllTargets();
}

// Caches nothing: the overlay's own camera is found in Init, which accepts a missing canvas.
void TutorialUIControl::CacheWorldCamera()
{
    Log().Trace("This ui control [{0}] does not guarantee a canvas component in the parent, so world camera was not "
                "cached.",
                Id());
}

void TutorialUIControl::OnNewElement()
{
    ProcessData();
}

void TutorialUIControl::OnElementData()
{
    ProcessData();
}

void TutorialUIControl::OnCleanup()
{
    _tutorialCanvas = nullptr;
    _tutorialCamera = nullptr;
    _highlightedObjects.clear();
    _currentElementData.clear();
    _currentUIInfoObjects.clear();
    StopTracking();
    ClearArrow();
    CancelArrowShow();
}

// Handles one of three requests, in this order of precedence: reset everything, reset one target,
// or show targets. Data that carries a reset never shows targets, even if it lists some.
void TutorialUIControl::ProcessData()
{
    if (Element() == nullptr)
        return;
    TutorialElementData data = Element()->GetData();
    if (data._resetAllElements)
        ResetAllTargets();
    else if (data._resetElementId)
        ResetTarget(*data._resetElementId);
    else
    {
        // Needed apart from the same call further down, because data with an empty or missing
        // target list skips the block that holds it.
        if (_currentArrow && !data._showArrow)
            ClearArrow();
        if (data._uiElementDataList != nullptr && !data._uiElementDataList->empty())
        {
            // Only the list of wanted targets is replaced. Objects already lifted stay in
            // _highlightedObjects until a reset restores them.
            _currentElementData.clear();
            CancelArrowShow();
            if (_arrowObject != nullptr)
                _arrowObject->SetActive(false);
            if (data._showArrow && data._arrow)
            {
                _currentArrow = data._arrow;
                // An arrow without a target id gets an empty string, which matches no answer,
                // since OnUIInfoUpdate turns empty ids away. Such an arrow is never placed.
                _arrowTargetId = data._arrowTargetId.value_or(std::string());
                if (const auto degrees = ArrowDegrees(data._arrow->Direction); degrees && _arrowObject != nullptr)
                    _arrowObject->GetTransform().LocalRotation =
                        Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, *degrees});
            }
            else
                ClearArrow();
            // Keyed by id, so when the list names an id twice the later entry wins and one request
            // is sent for it.
            for (const auto& target : *data._uiElementDataList)
                _currentElementData.insert_or_assign(target.Id, target);
            // The callback may be called after this control is gone. It holds only a weak
            // reference and does nothing once that has expired.
            const std::weak_ptr<TutorialUIControl*> self = m_self;
            for (const auto& [id, target] : _currentElementData)
            {
                UI::Framework::EvtUIControlInfoRequest request(id, true, 1);
                request.UIInfoUpdateCallback = [self](const std::string& controlId, UI::Framework::IUIControl* control,
                                                      Engine::GameObject& object, Engine::Camera* camera,
                                                      Engine::Component* pulse)
                {
                    if (const auto alive = self.lock())
                        (*alive)->OnUIInfoUpdate(controlId, control, object, camera, pulse);
                };
                // An answer may arrive during this call. OnUIInfoUpdate only reads
                // _currentElementData, so the loop over that map stays valid.
                Core::StaticCh<UI::Framework::EvtUIControlInfoRequest>::Send(request);
            }
        }
    }
    _data = std::move(data);
}

// Takes one target's answer and applies what the step wants of it: highlight, arrow, pulse. It can
// run more than once for the same id; the newest answer replaces the stored one.
void TutorialUIControl::OnUIInfoUpdate(const std::string& elementId, UI::Framework::IUIControl* uiControl,
                                       Engine::GameObject& go, Engine::Camera* cam, Engine::Component* tween)
{
    // Answers to ids that the present step does not want, such as late ones for a former step, are
    // dropped here.
    const auto target = _currentElementData.find(elementId);
    if (elementId.empty() || target == _currentElementData.end())
        return;
    // A pulse component of another type becomes null in the cast and is then treated as if none
    // had been given.
    UIInfoObject info{.ElementId = elementId,
                      .UIControl = uiControl,
                      .GO = &go,
                      .Cam = cam,
                      .Tween = dynamic_cast<UI::Controls::Tweens::UIPulseTween*>(tween)};
    // Must come before the highlight: ReportLifted reads this entry with at(), which throws when
    // the id is missing.
    _currentUIInfoObjects.insert_or_assign(elementId, info);
    // Only reported. The object itself is known, so it is still highlighted, pointed at and
    // pulsed.
    if (uiControl == nullptr && target->second.TargetType == TargetType::GUI)
        Log().Error("UI control is null! Could not override enabled or active.");
    StartTracking();
    if (target->second.ShouldBeHighlighted)
    {
        // A spawn belongs to the map and cannot be moved into a canvas layer. It is found by its
        // runtime tag and highlighted through the camera manager; the other target types are
        // lifted.
        if (target->second.TargetType == TargetType::SPECIFIC_SPAWN)
            HighlightSpecificSpawn(elementId);
        else
            HighlightGUI(elementId, info);
    }
    // Follows the lift because PlaceArrow reads the target's position, and the lift has changed
    // the parent that position is relative to.
    if (elementId == _arrowTargetId)
        PlaceArrow(info);
    if (info.Tween != nullptr)
    {
        if (target->second.ShouldPulse)
        {
            info.Tween->SetupTween();
            info.Tween->PlayTween();
        }
        else
            info.Tween->StopTween();
    }
    else if (target->second.ShouldPulse)
        Log().Warning("Pulse effect was activated but no pulse tween component was found.");
}

// Converts a world position to the highlight layer's space by way of the screen. The target's own
// camera leads to the screen and the overlay's camera leads back, so the two canvases may be drawn
// by different cameras. Empty when there is no layer or the screen point cannot be brought into
// it.
std::optional<Engine::Vector3> TutorialUIControl::HighlightPoint(Engine::Vector3 world, const Engine::Camera* cam) const
{
    const auto* layer = _highlightParent != nullptr ? Engine::RectTransform::Of(*_highlightParent) : nullptr;
    if (layer == nullptr)
        return std::nullopt;
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(cam, world);
    const auto local =
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, screen, _tutorialCamera);
    if (!local)
        return std::nullopt;
    return Engine::Vector3{local->x, local->y, 0.0F};
}

void TutorialUIControl::HighlightGUI(const std::string& id, const UIInfoObject& info)
{
    Engine::GameObject& go = *info.GO;
    if (_highlightParent == nullptr)
        return;
    // A second lift would record the highlight layer as the old parent, and Restore could no
    // longer bring the target home.
    if (go.GetTransform().Parent() == &_highlightParent->GetTransform())
    {
        Log().Warning("{0} parent has already been set to HighlightParent", go.Name());
        return;
    }
    auto* rect = Engine::RectTransform::Of(go);
    // Its corners in the layer's space give the place and the size it shows at, whatever the scales above it.
    std::optional<Engine::Vector3> point = HighlightPoint(go.GetTransform().Position(), info.Cam);
    std::optional<Engine::Vector2> size;
    // With corners at (100, 200) and (300, 260) in the layer, the size is 200 by 60. A pivot of
    // (0.5, 0.5) then gives the point (200, 230), and a pivot of (0, 1) gives (100, 260).
    if (rect != nullptr)
    {
        const auto corners = rect->GetWorldCorners();
        const auto low = HighlightPoint(corners[0], info.Cam);
        const auto high = HighlightPoint(corners[2], info.Cam);
        if (low && high)
        {
            size = Engine::Vector2{high->x - low->x, high->y - low->y};
            point = Engine::Vector3{low->x + size->x * rect->Pivot().x, low->y + size->y * rect->Pivot().y, 0.0F};
        }
    }
    // Nothing has been changed up to here, so a target that cannot be projected simply stays in
    // its screen.
    if (!point)
        return;
    // Reported before the move, while the target's position and its camera still belong together.
    ReportLifted(id, go);
    go.SetActive(true);
    // Records the place to return to, so it has to precede the change of parent below.
    HighlightedObject lifted(go);
    {
        // A copy of the target stays in its former place: the layout keeps its room (the neighbours do not move
        // into it), the screen under the blocker looks as it did, and its place is tracked. The copy's controls are
        // never registered, so the target's element keeps driving the lifted original; its name is its own, so a
        // lookup by the target's name never finds it.
        Engine::Transform* oldParent = go.GetTransform().Parent();
        const int siblingIndex = go.GetTransform().GetSiblingIndex();
        auto& proxy = Engine::ObjectCloner::Clone(go.GetRuntime(), go, oldParent);
        proxy.SetName(go.Name() + " (place)");
        // The copy takes the target's index, so it already stands in the right slot when the
        // target leaves the parent.
        proxy.GetTransform().SetSiblingIndex(siblingIndex);
        if (rect != nullptr)
        {
            // In a layout group the copy takes exactly the room the target had (no share of what is left over),
            // whatever its content would ask.
            auto* room = proxy.GetComponent<Engine::LayoutElement>();
            if (room == nullptr)
                room = &proxy.AddComponent<Engine::LayoutElement>();
            // Read before the lift resizes the target, in the units of its old parent, which is
            // where the copy has to fill the room.
            const Engine::Rect shown = rect->GetRect();
            (void)room->SetMinWidth(shown.width);
            (void)room->SetPreferredWidth(shown.width);
            (void)room->SetMinHeight(shown.height);
            (void)room->SetPreferredHeight(shown.height);
            (void)room->SetFlexibleWidth(0.0F);
            (void)room->SetFlexibleHeight(0.0F);
        }
        lifted.ProxyObject = &proxy;
    }
    (void)go.GetTransform().SetParent(&_highlightParent->GetTransform());
    if (rect != nullptr)
    {
        // Anchored at the layer's centre, so that the layer's layout keeps it where it was put.
        (void)rect->SetAnchors(Engine::Vector2{0.5F, 0.5F}, Engine::Vector2{0.5F, 0.5F});
        if (size)
            (void)rect->SetSizeDelta(*size);
        (void)rect->SetAnchoredPosition(Engine::Vector2{point->x, point->y});
    }
    go.GetTransform().LocalPosition = *point;
    // The measured size already contains the scales the target was shown with. A target 100 wide
    // at scale 2 measures 200 here; keeping the scale of 2 as well would show it 400 wide.
    go.GetTransform().LocalScale = Engine::Vector3{1.0F, 1.0F, 1.0F};
    _highlightedObjects.insert_or_assign(id, std::move(lifted));
}

// Tells the road observer, when there is one, where the target stands on the screen and which way
// the arrow points. The id must already be in _currentUIInfoObjects.
void TutorialUIControl::ReportLifted(const std::string& id, Engine::GameObject& go) const
{
    auto* road = TutorialRoad::Observer();
    if (road == nullptr)
        return;
    const auto* rect = Engine::RectTransform::Of(go);
    const UIInfoObject& info = _currentUIInfoObjects.at(id);
    Engine::Vector3 centre = go.GetTransform().Position();
    if (rect != nullptr)
    {
        // An object's position is its pivot, which may lie on an edge. The middle of two opposite
        // corners is the centre whatever the pivot.
        const auto corners = rect->GetWorldCorners();
        centre = Engine::Vector3{(corners[0].x + corners[2].x) / 2.0F, (corners[0].y + corners[2].y) / 2.0F,
                                 (corners[0].z + corners[2].z) / 2.0F};
    }
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(info.Cam, centre);
    // The vertical axis is turned over for the observer: on a screen 2340 high, a y of 300 is
    // reported as 2040.
    const float height = static_cast<float>(go.GetRuntime().Screen().Height);
    // The direction is given only for the target that carries the arrow; others report "none".
    const std::string direction =
        id == _arrowTargetId && _currentArrow ? std::string(Protocol::EnumName(_currentArrow->Direction)) : "none";
    std::string step = _data._id;
    if (const auto* tutorials = Core::Singleton<ITutorialManager>::Get()) // none: the element's id stands in
        step = RemoveIdPrefix(tutorials->CurrentTutorialId().value_or(step), kTutorialIdPrefix);
    road->OnTargetLifted(step, id, screen.x, height - screen.y, direction);
}

void TutorialUIControl::HighlightSpecificSpawn(const std::string& id)
{
    // One search runs at a time: while it is unfinished, a request for another spawn is ignored.
    if (_enableHighlight)
        return;
    // Kept after the search has succeeded, because RestoreLiftedObjects needs it to find the
    // meshes again and switch their highlight off.
    _specificSpawnId = id;
    _enableHighlight = true;
    StartTracking();
}

void TutorialUIControl::PlaceArrow(const UIInfoObject& info)
{
    if (!_currentArrow || _arrowObject == nullptr)
    {
        Log().Trace("Current tutorial arrow is null.");
        return;
    }
    Log().Trace("Now calculating arrow position for target id: {0}", info.ElementId);
    Engine::GameObject& go = *info.GO;
    // The stored position is in one of three spaces. Without a camera it is local to the target's
    // canvas, with a foreign camera it is a world position that PositionArrow projects, and with
    // the overlay's own camera it is the target's local position.
    if (info.Cam == nullptr)
    {
        const auto* canvas = CanvasAbove(go);
        const auto* canvasRect = canvas != nullptr ? Engine::RectTransform::Of(canvas->Owner()) : nullptr;
        _targetArrowPos = canvasRect != nullptr
                              ? Engine::RectTransformUtility::WorldToLocal(*canvasRect, go.GetTransform().Position())
                              : go.GetTransform().Position();
    }
    else if (info.Cam != _tutorialCamera)
        _targetArrowPos = go.GetTransform().Position();
    else
        _targetArrowPos = go.GetTransform().LocalPosition;
    _targetArrowPosOffset =
        Engine::Vector3{static_cast<float>(_currentArrow->XOffset), static_cast<float>(_currentArrow->YOffset), 0.0F};
    // PositionArrow chooses its conversion by this camera, so it must be set, together with the
    // position and offset, before the call.
    _referenceCamera = info.Cam;
    PositionArrow();
    // The arrow may be placed again while it waits to be shown. The flag keeps the update from
    // being registered twice.
    if (!m_arrowShowPending)
    {
        m_arrowShowPending = true;
        if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // none: the arrow is never shown
            updates->Add(Core::UpdateFunc::Of<&TutorialUIControl::ArrowShowUpdate>(*this));
    }
}

// Relies on PlaceArrow having checked that the arrow object exists.
void TutorialUIControl::PositionArrow()
{
    Engine::Transform& arrow = _arrowObject->GetTransform();
    const auto* arrowParent = arrow.Parent() != nullptr ? Engine::RectTransform::Of(arrow.Parent()->Owner()) : nullptr;
    if (_referenceCamera != nullptr && _referenceCamera != _tutorialCamera && arrowParent != nullptr)
    {
        const Engine::Vector2 screen =
            Engine::RectTransformUtility::WorldToScreenPoint(_referenceCamera, _targetArrowPos);
        const auto local =
            Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*arrowParent, screen, _tutorialCamera);
        // The offset is added after the projection, so it counts in the units of the arrow's
        // parent: a local point (200, 230) with offset (0, 80) gives (200, 310). If the projection
        // fails, the arrow keeps its former local position.
        if (local)
            arrow.LocalPosition = Engine::Vector3{local->x, local->y, 0.0F} + _targetArrowPosOffset;
    }
    else
        arrow.LocalPosition = _targetArrowPos + _targetArrowPosOffset;
    if (auto* rect = Engine::RectTransform::Of(*_arrowObject))
    {
        (void)rect->SetAnchors(Engine::Vector2{0.5F, 0.5F}, Engine::Vector2{0.5F, 0.5F});
        (void)rect->SetAnchoredPosition(Engine::Vector2{arrow.LocalPosition.x, arrow.LocalPosition.y});
    }
    const Engine::Vector3 at = arrow.Position();
    Log().Trace("Arrow position set to: ({0}, {1}, {2})", at.x, at.y, at.z);
}

Core::RepeatCall TutorialUIControl::ArrowShowUpdate(float /*deltaTime*/)
{
    // From a counter of 0 this waits FRAME_DELAY + 1 calls. Were the delay 2, the calls with 0, 1
    // and 2 would wait and the fourth would show the arrow.
    if (_frameCounter <= FRAME_DELAY)
    {
        ++_frameCounter;
        return Core::RepeatCall::Again;
    }
    _frameCounter = 0;
    // Cleared before the update ends, so that the next PlaceArrow can register it again and
    // CancelArrowShow has nothing to remove.
    m_arrowShowPending = false;
    if (_arrowObject != nullptr)
    {
        _arrowObject->SetActive(true);
        if (_arrowFloatTween != nullptr)
        {
            _arrowFloatTween->SetupArrowFloatTween();
            _arrowFloatTween->PlayTween();
        }
        _isArrowFloating = true;
    }
    return Core::RepeatCall::Done;
}

// Withdraws only a show that is still waiting; an arrow already visible is left as it is.
void TutorialUIControl::CancelArrowShow()
{
    if (!m_arrowShowPending)
        return;
    m_arrowShowPending = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // gone first: nothing is registered
        updates->Remove(Core::UpdateFunc::Of<&TutorialUIControl::ArrowShowUpdate>(*this));
}

// Called for each answer, but the flag lets only the first one register the update.
void TutorialUIControl::StartTracking()
{
    if (m_tracking)
        return;
    m_tracking = true;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // none: the targets stay where they were lifted
        updates->Add(Core::UpdateFunc::Of<&TutorialUIControl::PositionObjectUpdate>(*this));
}

void TutorialUIControl::StopTracking()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // gone first: nothing is registered
        updates->Remove(Core::UpdateFunc::Of<&TutorialUIControl::PositionObjectUpdate>(*this));
}

Core::RepeatCall TutorialUIControl::PositionObjectUpdate(float /*deltaTime*/)
{
    // The spawn may carry its tag before its meshes are there. In that case the search stays on
    // and is repeated at the next update; it ends when meshes are found or the tag is not.
    if (_enableHighlight)
    {
        const auto meshes = SkinnedMeshesOf(_specificSpawnId);
        const auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get(); // none: nothing is tagged
        if (tags == nullptr || tags->GetTransformWithUniqueTag(_specificSpawnId) == nullptr)
        {
            // The search ends, and no other starts until the targets are reset.
            Log().Error("Cannot find transform to highlight with runtime tag {0}", _specificSpawnId);
            _enableHighlight = false;
        }
        else if (!meshes.empty())
        {
            if (auto* cameras = Core::Singleton<Map::ICameraManager>::Get()) // none: nothing to highlight with
                cameras->EnableHighlight(meshes);
            _enableHighlight = false;
        }
    }
    for (auto& [id, lifted] : _highlightedObjects)
    {
        const auto answer = _currentUIInfoObjects.find(id);
        // A target drawn without a camera stays where it was lifted (its canvas's layout may give the place-holder
        // another shape than the target had), as does one whose place-holder has gone; the others are tracked.
        if (answer == _currentUIInfoObjects.end() || answer->second.Cam == nullptr || lifted.ProxyObject == nullptr ||
            lifted.ProxyObject->IsDestroyed())
            continue;
        // The lifted target no longer moves with its screen, but the place-holder does, for
        // example when a list scrolls. Its position therefore shows where the target belongs.
        const auto point = HighlightPoint(lifted.ProxyObject->GetTransform().Position(), answer->second.Cam);
        if (!point)
            continue;
        Engine::Transform& transform = lifted.Object().GetTransform();
        // Differences within the tolerance on both axes are ignored. Without this, tiny rounding
        // differences would stop the arrow's float and start its delayed show over and over.
        if (std::fabs(point->x - transform.LocalPosition.x) <= kTrackingTolerance &&
            std::fabs(point->y - transform.LocalPosition.y) <= kTrackingTolerance)
            continue;
        transform.LocalPosition = *point;
        if (auto* rect = Engine::RectTransform::Of(lifted.Object()))
            (void)rect->SetAnchoredPosition(Engine::Vector2{point->x, point->y});
        if (_arrowFloatTween != nullptr)
            _arrowFloatTween->KillTween();
        _isArrowFloating = false;
        // Withdrawn first, so that PlaceArrow finds no show pending and registers it afresh.
        CancelArrowShow();
        if (id == _arrowTargetId)
            PlaceArrow(answer->second);
    }
    // Never ends by itself: with nothing lifted and no search running a pass does nothing, and
    // StopTracking removes it.
    return Core::RepeatCall::Again;
}

// --- Resets

void TutorialUIControl::RestoreLiftedObjects()
{
    for (auto& [id, lifted] : _highlightedObjects)
        lifted.Restore();
    // The id is set whether the spawn is already highlighted or still being searched for. Clearing
    // the flag ends a running search, and the meshes are looked up again by the tag instead of
    // being kept.
    if (!_specificSpawnId.empty())
    {
        _enableHighlight = false;
        const auto meshes = SkinnedMeshesOf(_specificSpawnId);
        if (!meshes.empty())
            Core::Singleton<Map::ICameraManager>::Require().DisableHighlight(meshes);
        _specificSpawnId.clear();
    }
    // Emptied only after the loop above, since the records hold the former places and the
    // place-holders.
    _highlightedObjects.clear();
}

void TutorialUIControl::ClearArrow()
{
    if (_arrowObject != nullptr)
        _arrowObject->SetActive(false);
    if (_arrowFloatTween != nullptr)
        _arrowFloatTween->KillTween();
    _isArrowFloating = false;
    _currentArrow.reset();
    // With the id empty no later answer is taken for the arrow's target.
    _arrowTargetId.clear();
    Log().Trace("Arrow has been reset.");
}

// Also run from Init, so a control starts with its arrow hidden and no answers stored.
void TutorialUIControl::ResetAllTargets()
{
    for (auto& [id, info] : _currentUIInfoObjects)
        if (info.Tween != nullptr)
        {
            info.Tween->StopTween();
            Log().Trace("Pulse Tween has been reset.");
        }
    RestoreLiftedObjects();
    Log().Trace("Highlighted elements have been reset.");
    ClearArrow();
    // Cleared last, because the loop above reaches the pulse tweens through these answers.
    _currentUIInfoObjects.clear();
}

void TutorialUIControl::ResetTarget(const std::string& id)
{
    const auto answer = _currentUIInfoObjects.find(id);
    // An id that has not been answered changes nothing, not even the arrow.
    if (answer == _currentUIInfoObjects.end())
    {
        Log().Warning("Could not reset ui interaction for element with id {0}", id);
        return;
    }
    if (answer->second.Tween != nullptr)
        answer->second.Tween->StopTween();
    // Only the pulse and the stored answer belong to the one id. The lifted objects are all
    // restored and the arrow is cleared, whichever target was named.
    RestoreLiftedObjects();
    ClearArrow();
    // The iterator is still valid here, as neither call above touches this map.
    _currentUIInfoObjects.erase(answer);
    Log().Trace("UI Interaction was reset for element with id {0}", id);
}

} // namespace Ruvadi::Progression::Tutorial
