/*
 * Fills a dialogue canvas with boxes made from templates and keeps their stack laid out. A stacked
 * box goes under the container and marks the layout dirty; LateUpdate turns that flag into one
 * routine, which rebuilds the stack at the end of the frame. An absolute box goes under the canvas
 * object instead, leaves the flag alone and is placed at once from its preferred size. The canvas
 * parts are held by weak references, so the methods look them up again on each call and do without
 * a part that is gone.
 */
#include "cinematics/ui/DialogBoxCanvas.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::Cinematics::UI
{

// Both required parts are looked up before AddComponent, so an object that fails here gets no
// component. The scaler is optional: without it SetVerticalAlignment counts the reference height
// as 0.
DialogBoxCanvas* DialogBoxCanvas::Attach(Engine::GameObject& canvasObject)
{
    auto* canvas = canvasObject.GetComponent<Engine::Canvas>();
    std::string error;
    auto* container = Engine::LayoutPaths::Find<Engine::VerticalLayoutGroup>(canvasObject, "Container", &error);
    if (canvas == nullptr || container == nullptr)
    {
        DialogBoxUIControl::Log().Error("dialogue canvas {0}: {1}", canvasObject.Name(),
                                        canvas == nullptr ? std::string("no canvas") : error);
        return nullptr;
    }
    auto& control = canvasObject.AddComponent<DialogBoxCanvas>();
    control._canvas = Engine::MakeWeakRef(canvas);
    control._canvasScaler = Engine::MakeWeakRef(canvasObject.GetComponent<Engine::CanvasScaler>());
    control._dialogContainer = Engine::MakeWeakRef(container);
    return &control;
}

Engine::Canvas* DialogBoxCanvas::OwnCanvas() const
{
    return _canvas.Get();
}

Engine::RectTransform* DialogBoxCanvas::Container() const
{
    const auto* container = _dialogContainer.Get();
    return container != nullptr ? Engine::RectTransform::Of(container->Owner()) : nullptr;
}

void DialogBoxCanvas::SetCamera(const std::shared_ptr<Engine::Camera>& camera)
{
    // Looked up afresh on the owner, so the stored reference is renewed even when the canvas
    // component has been replaced since Attach.
    Engine::Canvas* canvas = Owner().GetComponent<Engine::Canvas>();
    _canvas = Engine::MakeWeakRef(canvas);
    if (canvas == nullptr)
        return;
    if (camera == nullptr)
    {
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        return;
    }
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The canvas plane has to lie beyond the near clip plane, or the camera would cut it away: a
    // near plane of 0.3 puts it at 0.4.
    canvas->SetPlaneDistance(camera->NearClipPlane + 0.1f);
}

void DialogBoxCanvas::SetVerticalAlignment(DialogVerticalAlignment alignment)
{
    if (alignment == _automaticLayoutAlignment)
        return;
    _automaticLayoutAlignment = alignment;
    Engine::RectTransform* container = Container();
    if (container == nullptr)
        return;
    if (_offsetMax.x * _offsetMax.x + _offsetMax.y * _offsetMax.y < 1e-10f)
    {
        _offsetMin = container->OffsetMin();
        _offsetMax = container->OffsetMax();
    }
    const auto* scaler = _canvasScaler.Get();
    const float referenceHeight = scaler != nullptr ? scaler->ReferenceResolution().y : 0.0f;
    // The shift is computed from the stored offsets in reference units. With a stored top of -20,
    // a stored bottom of 20 and a reference height of 1080, the span is -20 + 1080 - 20 = 1040, so
    // Middle sets the top to about -366.6 and Bottom to about -713.3. Moving from Middle to Bottom
    // then starts from -20 again and does not add the two shifts.
    float top = _offsetMax.y;
    if (alignment == DialogVerticalAlignment::Middle)
        top += (top + referenceHeight - _offsetMin.y) * -0.3333f;
    else if (alignment == DialogVerticalAlignment::Bottom)
        top += (top + referenceHeight - _offsetMin.y) * -0.6666667f;
    container->SetOffsetMax({_offsetMax.x, top});
}

DialogBoxUIControl* DialogBoxCanvas::AddChild(const Engine::ObjectTemplate& boxTemplate)
{
    Engine::RectTransform* container = Container();
    if (container == nullptr)
        return nullptr;
    Engine::GameObject& copy = boxTemplate.Instantiate(GetRuntime(), &container->Owner().GetTransform());
    auto* box = DialogBoxUIControl::Attach(copy);
    // Attach can only inspect a finished copy, so a refused one already hangs in the container and
    // must be destroyed, or it would take up room in the stack.
    if (box == nullptr)
    {
        GetRuntime().Destroy(copy);
        return nullptr;
    }
    _isDirty = true;
    return box;
}

DialogBoxUIControl* DialogBoxCanvas::AddChildAbsolute(const Engine::ObjectTemplate& boxTemplate,
                                                      Engine::TextAnchor anchor, Engine::Vector3 offset)
{
    Engine::GameObject& copy = boxTemplate.Instantiate(GetRuntime(), &Owner().GetTransform());
    auto* box = DialogBoxUIControl::Attach(copy);
    if (box == nullptr)
    {
        GetRuntime().Destroy(copy);
        return nullptr;
    }
    // The dirty flag stays as it is, because this box is outside the container and the stack's
    // layout does not depend on it.
    if (auto* rect = Engine::RectTransform::Of(copy))
        UpdateChildAbsolutePosition(*rect, anchor, offset);
    return box;
}

void DialogBoxCanvas::UpdateChildAbsolutePosition(Engine::RectTransform& child, Engine::TextAnchor anchor,
                                                  Engine::Vector3 offset)
{
    // Pending canvas updates run first, so that the preferred sizes read below already reflect a
    // box that was instantiated a moment ago.
    GetRuntime().Extension<Engine::CanvasUpdateRegistry>().PerformUpdate();
    const float preferredWidth = Engine::LayoutUtility::GetPreferredSize(child, Engine::RectAxis::Horizontal);
    const float preferredHeight = Engine::LayoutUtility::GetPreferredSize(child, Engine::RectAxis::Vertical);
    const auto* own = Engine::RectTransform::Of(Owner());
    const float w = own != nullptr ? own->GetRect().width : 0.0f;
    const float h = own != nullptr ? own->GetRect().height : 0.0f;
    const int at = static_cast<int>(anchor);
    float x = 0.0f;
    float y = 0.0f;
    if (at >= 0 && at <= 8)
    {
        // The anchor's number is read as a cell of a 3 by 3 grid: the remainder picks the column
        // and the quotient the row. For 7, 7 % 3 = 1 takes the middle column and 7 / 3 = 2 the
        // last row. The middle row leaves y at 0, and a number outside 0 to 8 leaves both at 0.
        switch (at % 3)
        {
        case 0:
            x = offset.x + _offsetMin.x;
            break;
        case 1:
            // The canvas width cancels out and half the preferred width remains: 1000 wide with a
            // box of 300 gives 500 - 350 = 150.
            x = w / 2.0f - (w - preferredWidth) / 2.0f;
            break;
        default:
            x = preferredWidth + _offsetMax.x;
            break;
        }
        if (at / 3 == 0)
            y = _offsetMax.y + (h - preferredHeight) / 2.0f;
        else if (at / 3 == 2)
            y = _offsetMin.y - (h - preferredHeight) / 2.0f;
    }
    child.Owner().GetTransform().LocalPosition = {offset.x + x, offset.y + y, offset.z};
}

// The flag stays set until the rebuild runs, so the running routine's id is what keeps later
// frames from starting a second one. A routine that has stopped without rebuilding no longer
// counts as running, and the next call starts another.
void DialogBoxCanvas::LateUpdate()
{
    if (!_isDirty || (m_pendingRebuild != 0 && IsRunning(m_pendingRebuild)))
        return;
    m_pendingRebuild = StartRoutine(
        [this, waited = false]() mutable
        {
            if (!waited)
            {
                waited = true;
                return Engine::RoutineWait::EndOfFrame();
            }
            RebuildLayout();
            return Engine::RoutineWait::Finish();
        });
}

void DialogBoxCanvas::RebuildLayout()
{
    // Id and flag are cleared before the layout work, so a request raised during the rebuild
    // survives and gets its own routine on a later LateUpdate.
    m_pendingRebuild = 0;
    _isDirty = false;
    Engine::RectTransform* container = Container();
    auto* group = _dialogContainer.Get();
    if (container == nullptr || group == nullptr)
        return;
    // The elements' vertical inputs are refreshed before the group places its children, since the
    // group would otherwise work from old heights. Inactive children are left out.
    for (auto* component : container->Owner().GetComponentsInChildren<Engine::Component>(Engine::IncludeInactive::No))
        if (auto* element = dynamic_cast<Engine::ILayoutElement*>(component))
            element->CalculateLayoutInputVertical();
    group->SetLayoutVertical();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    // Counts completed rebuilds; a pass that returned early for want of a container is not
    // included.
    ++m_rebuilds;
}

} // namespace Ruvadi::Cinematics::UI
