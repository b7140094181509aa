/*
 * Moves a row's container and label onto marker objects on opposite sides. Setup turns the stored
 * paths into transforms through Resolve on each call and leaves the placing to MoveTo; no
 * transform is kept between calls, which lets Clone copy just the paths.
 */
#include "ui/screens/PoiFunctionListRow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::UI::Screens
{
namespace
{

// Places the object where the marker is: through the rect when both are layout rectangles (a rect drives its
// transform), else by the transform's local position.
void MoveTo(Engine::Transform* moved, const Engine::Transform* marker)
{
    // Takes the null that Resolve gives for an unset path, so Setup can pass its results on
    // unchecked.
    if (moved == nullptr || marker == nullptr)
        return;
    auto* movedRect = Engine::RectTransform::Of(moved->Owner());
    const auto* markerRect = Engine::RectTransform::Of(marker->Owner());
    if (movedRect != nullptr && markerRect != nullptr)
    {
        (void)movedRect->SetAnchoredPosition3D(markerRect->AnchoredPosition3D());
        return;
    }
    // Also reached when only one of the two has a rect. The position is copied as it stands,
    // without conversion between different parents.
    moved->LocalPosition = marker->LocalPosition;
}

} // namespace

Engine::Transform* PoiFunctionListRow::Resolve(const std::string& path) const
{
    if (path.empty())
        return nullptr;
    return Owner().GetTransform().Find(path);
}

void PoiFunctionListRow::Setup(bool labelOnLeft)
{
    auto* label = Resolve(m_references.Label);
    if (label == nullptr || Engine::RectTransform::Of(Owner()) == nullptr)
        return;
    // Not checked here: without a container MoveTo does nothing and the label still moves.
    auto* container = Resolve(m_references.Container);
    if (labelOnLeft)
    {
        MoveTo(container, Resolve(m_references.RightContainerPosition));
        MoveTo(label, Resolve(m_references.LeftLabel));
    }
    else
    {
        MoveTo(container, Resolve(m_references.LeftContainerPosition));
        MoveTo(label, Resolve(m_references.RightLabel));
    }
}

std::shared_ptr<Engine::Component> PoiFunctionListRow::Clone() const
{
    // A field added to the row later has to be copied here as well.
    auto copy = std::make_shared<PoiFunctionListRow>();
    copy->m_references = m_references;
    return copy;
}

} // namespace Ruvadi::UI::Screens
