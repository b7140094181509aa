/*
 * Turns pointer events on one carousel card into calls on the manager found on its parent, and
 * applies the scale and draw order of the card's mode. A tap or drag start first looks up any
 * missing links, then passes the card to the manager, which decides whether it becomes the handle.
 * Later drag and release events count only while the manager names this card as its handle. The
 * manager calls back through SetMode and OnSelect.
 */
#include "ui/screens/TopCharacterContainerView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/Chain.h"
#include "ui/screens/TopCharacterManagerView.h"

namespace Ruvadi::UI::Screens
{

const Core::LogGroup& TopCharacterContainerView::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

TopCharacterManagerView* TopCharacterContainerView::Manager() const
{
    return _manager.Get();
}

Controls::Chain* TopCharacterContainerView::ChainLink() const
{
    return _chain.Get();
}

void TopCharacterContainerView::SetMode(ModeEnum mode)
{
    // Asking for the current mode does nothing, not even a reorder. A new card starts in STANDBY,
    // so registering it unselected leaves its scale as authored.
    if (mode == _mode)
        return;
    Engine::Transform& transform = Owner().GetTransform();
    switch (mode)
    {
    case ModeEnum::SELECTED:
        transform.LocalScale = {SelectedScaleMultiplier, SelectedScaleMultiplier, SelectedScaleMultiplier};
        // The last sibling is drawn over the others, which keeps the enlarged card on top of its
        // neighbours.
        transform.SetAsLastSibling();
        break;
    case ModeEnum::STANDBY:
        transform.LocalScale = {StandbyScaleMultiplier, StandbyScaleMultiplier, StandbyScaleMultiplier};
        break;
    case ModeEnum::TRANSITION:
    case ModeEnum::HIDDEN:
        // The looping tween that set the mode owns the card's scale and order meanwhile.
        break;
    default:
        Log().Error("Card {0}: unknown mode {1}; the card stays in mode {2}", Owner().Name(), static_cast<int>(mode),
                    static_cast<int>(_mode));
        // Returns before the assignment below, so _mode still matches the scale last applied.
        return;
    }
    _mode = mode;
}

void TopCharacterContainerView::FindLinks()
{
    // Each link is looked up only while its weak reference is empty, so repeated calls are cheap
    // and a link whose target is gone is searched for again. A card without a parent keeps an
    // empty manager.
    if (_manager.Get() == nullptr)
        if (const Engine::Transform* parent = Owner().GetTransform().Parent())
            _manager = Engine::MakeWeakRef(parent->Owner().GetComponent<TopCharacterManagerView>());
    if (_chain.Get() == nullptr)
        _chain = Engine::MakeWeakRef(Owner().GetComponent<Controls::Chain>());
}

void TopCharacterContainerView::Register(int index, bool selected)
{
    SetStartingIndex(index);
    SetCurrentSlotIndex(index);
    // Must come before the chain is given its manager, since both references are filled here.
    FindLinks();
    SetMode(selected ? ModeEnum::SELECTED : ModeEnum::STANDBY);
    if (Controls::Chain* chain = _chain.Get())
        chain->SetManager(_manager.Get());
}

Engine::Vector3 TopCharacterContainerView::StartingLocation() const
{
    // Read live: this is the card's world position at the time of the call, not one stored by
    // Register.
    return Owner().GetTransform().Position();
}

void TopCharacterContainerView::OnSelect()
{
    if (_onSelectedEvent)
        _onSelectedEvent();
    SetMode(ModeEnum::SELECTED);
}

void TopCharacterContainerView::OnTap()
{
    // A card that was never registered, or was registered before it had its parent, still finds
    // its manager here.
    FindLinks();
    if (TopCharacterManagerView* manager = _manager.Get())
        manager->OnTap(*this);
}

void TopCharacterContainerView::OnDrag()
{
    FindLinks();
    if (TopCharacterManagerView* manager = _manager.Get())
        manager->SetHandle(*this);
}

void TopCharacterContainerView::OnDeselect()
{
    TopCharacterManagerView* manager = _manager.Get();
    if (manager != nullptr && manager->Handle() == this)
        manager->ReleaseHandle();
}

void TopCharacterContainerView::OnPointerClick(Engine::PointerEventData& /*data*/)
{
    OnTap();
}

void TopCharacterContainerView::OnBeginDrag(Engine::PointerEventData& /*data*/)
{
    OnDrag();
}

void TopCharacterContainerView::OnDrag(Engine::PointerEventData& data)
{
    // Only the held card follows the finger, sideways, in its row's units; the manager pulls the others after it.
    TopCharacterManagerView* manager = _manager.Get();
    if (manager == nullptr || manager->Handle() != this)
        return;
    Engine::Transform& transform = Owner().GetTransform();
    const Engine::Transform* parent = transform.Parent();
    // The drag delta is divided by the parent's world scale to get local units: at scale 0.5, a
    // delta of 10 moves the card 20 local units. A scale of zero has no such conversion, so the
    // card stays put.
    const float scale = parent != nullptr ? parent->LossyScale().x : 1.0F;
    if (scale == 0.0F)
        return;
    transform.LocalPosition.x += data.Delta.x / scale;
    // The rect takes over the new position; otherwise its next refresh would put the card back at
    // its anchored one.
    if (auto* rect = Engine::RectTransform::Of(Owner()))
        (void)rect->AdoptLocalPosition();
}

void TopCharacterContainerView::OnEndDrag(Engine::PointerEventData& /*data*/)
{
    OnDeselect();
}

} // namespace Ruvadi::UI::Screens
