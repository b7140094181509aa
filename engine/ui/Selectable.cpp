/*
 * Tracks whether a control is pressed, selected, hovered or disabled and shows that state on a
 * target graphic. The event handlers only change flags and call Evaluate, which derives one state
 * from them and passes it to DoStateTransition to tint the graphic or swap its sprite. The state
 * is not stored but worked out again each time, so a change to a flag or setting needs an Evaluate
 * to become visible.
 */
#include "engine/ui/Selectable.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace Ruvadi::Engine
{
namespace
{

Color Scaled(Color color, float multiplier)
{
    return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier};
}

} // namespace

void Selectable::Awake()
{
    // A control without a target tints the graphic on its own object.
    if (!m_target.IsAlive())
        SetTargetGraphic(Owner().GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    // Otherwise a control disabled in mid-press would show as pressed when it is enabled again.
    if (!interactable)
        m_pointerDown = false;
    Evaluate();
}

bool Selectable::IsInteractable() const
{
    return m_interactable && !IsDestroyed() && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::SetTransition(Transition transition)
{
    m_transition = transition;
    Evaluate();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_colors = colors;
    Evaluate();
}

void Selectable::SetSpriteState(const SpriteState& sprites)
{
    m_sprites = sprites;
    Evaluate();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_target = MakeWeakRef(graphic);
    auto* image = dynamic_cast<Image*>(graphic);
    // The sprite found on the image is what Normal returns to. A graphic that is not an image has
    // none, and sprite swapping then does nothing.
    m_originalSprite = image != nullptr ? image->GetSprite() : nullptr;
    m_swappedSprite = m_originalSprite;
    Evaluate();
}

// The order of the tests is the priority: a control that is selected, hovered and held down reads
// as Pressed, and falls back to Selected on release.
Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pointerDown)
        return SelectionState::Pressed;
    if (m_hasSelection)
        return SelectionState::Selected;
    if (m_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    if (!IsDestroyed())
        GetRuntime().Extension<EventSystem>().SetSelectedGameObject(&Owner());
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.Button != PointerButton::Left)
        return;
    if (IsInteractable())
        Select();
    // Set even when the control is not interactable; CurrentSelectionState tests that first, so it
    // still shows as Disabled.
    m_pointerDown = true;
    Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    if (data.Button != PointerButton::Left)
        return;
    m_pointerDown = false;
    Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/)
{
    m_pointerInside = true;
    Evaluate();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/)
{
    m_pointerInside = false;
    Evaluate();
}

void Selectable::OnSelect()
{
    m_hasSelection = true;
    Evaluate();
}

void Selectable::OnDeselect()
{
    m_hasSelection = false;
    Evaluate();
}

void Selectable::OnDisable()
{
    m_pointerDown = false;
    m_pointerInside = false;
    m_hasSelection = false;
    // Goes to Normal directly, since Evaluate would pick Disabled for a control that is not
    // interactable.
    DoStateTransition(SelectionState::Normal);
}

void Selectable::Evaluate()
{
    if (IsDestroyed())
        return;
    DoStateTransition(CurrentSelectionState());
}

void Selectable::DoStateTransition(SelectionState state)
{
    Graphic* target = m_target.Get();
    if (target == nullptr)
        return;
    if (m_transition == Transition::ColorTint)
    {
        // Indexed by the numeric value of the state, so the order here has to match
        // SelectionState. The same holds for kSprites.
        static constexpr Color ColorBlock::*kColors[] = {&ColorBlock::NormalColor, &ColorBlock::HighlightedColor,
                                                         &ColorBlock::PressedColor, &ColorBlock::SelectedColor,
                                                         &ColorBlock::DisabledColor};
        target->CrossFadeColor(Scaled(m_colors.*kColors[static_cast<int>(state)], m_colors.ColorMultiplier),
                               m_colors.FadeDuration);
    }
    else if (m_transition == Transition::SpriteSwap)
    {
        auto* image = dynamic_cast<Image*>(target);
        if (image == nullptr)
            return;
        static constexpr Sprite* SpriteState::*kSprites[] = {nullptr, &SpriteState::HighlightedSprite,
                                                             &SpriteState::PressedSprite, &SpriteState::SelectedSprite,
                                                             &SpriteState::DisabledSprite};
        // m_swappedSprite is what this control last put on the image. Finding a different one
        // means other code has set it, so that sprite becomes the new original and is not
        // overwritten by an old one on the return to Normal.
        if (image->GetSprite() != m_swappedSprite)
            m_originalSprite = image->GetSprite();
        // The Normal entry in the table is a null member pointer and must not be dereferenced. A
        // state with no sprite of its own shows the original.
        Sprite* sprite = state == SelectionState::Normal ? nullptr : m_sprites.*kSprites[static_cast<int>(state)];
        m_swappedSprite = sprite != nullptr ? sprite : m_originalSprite;
        image->SetSprite(m_swappedSprite);
    }
    else
        target->CrossFadeColor(Color::White(), 0.0f);
}

void Selectable::CopySelectableTo(Selectable& copy) const
{
    copy.m_interactable = m_interactable;
    copy.m_transition = m_transition;
    copy.m_colors = m_colors;
    copy.m_sprites = m_sprites;
    copy.m_target = m_target;
    // Both sprites go along because a copy may be taken while a swapped sprite is showing. Without
    // them the copy would take that sprite, for example the highlighted one, for its original.
    // Awake does not reset them as long as the copied target is alive.
    copy.m_originalSprite = m_originalSprite;
    copy.m_swappedSprite = m_swappedSprite;
}

void Selectable::OnCloned(const CloneMap& copies)
{
    // A target in the copied tree that left itself out of the copy reads as none: the copy's Awake then takes the
    // graphic on its own object, as a control without a target does.
    m_target = copies.Remap(m_target);
}

} // namespace Ruvadi::Engine
