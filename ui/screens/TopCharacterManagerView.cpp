/*
 * Runs a row of cards as a chained carousel in which the card nearest the selected slot becomes
 * the selected one. Enabling loads the art, links the cards left to right and asks for a resize;
 * LateUpdate then does the resize and, a frame later, the selection it requests. A drag makes one
 * card the handle, whose chain is pulled each frame until the release asks for a new selection. A
 * tap skips the wait and selects at once. Cards, handle and chain are held by weak references, so
 * each is checked before use.
 */
#include "ui/screens/TopCharacterManagerView.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/Chain.h"
#include "ui/screens/TopCharacterContainerView.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::UI::Screens
{

using Mode = Controls::TopCharacterContainer::ModeEnum;

const Core::LogGroup& TopCharacterManagerView::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

TopCharacterContainerView* TopCharacterManagerView::SelectedContainer() const
{
    return _selectedContainer.Get();
}

TopCharacterContainerView* TopCharacterManagerView::Handle() const
{
    return _handle.Get();
}

void TopCharacterManagerView::OnEnable()
{
    LoadCardArt();
    GatherAndLinkCards();
    // Only requested here; the sizing itself runs in the next LateUpdate.
    _adjustSize = true;
}

void TopCharacterManagerView::GatherAndLinkCards()
{
    _containers.clear();
    for (const Engine::Transform* child : Owner().GetTransform().Children())
    {
        auto* container = child->Owner().GetComponent<TopCharacterContainerView>();
        if (container == nullptr)
        {
            // Content puts only cards under the row; anything else would break the line, so it stays out of it.
            Log().Error("Child {0} of {1} is no card; it is left out of the carousel", child->Owner().Name(),
                        Owner().Name());
            continue;
        }
        _containers.push_back(Engine::MakeWeakRef(container));
    }
    // A card kept from the earlier line (a looping one links its ends) holds none of its old neighbours.
    for (const auto& ref : _containers)
        if (auto* chain = ref.Get()->Owner().GetComponent<Controls::Chain>())
        {
            // All links are cleared before any is made, in a loop of its own, so that clearing one
            // card cannot undo a link just set on its neighbour.
            chain->UnlinkLeft();
            chain->UnlinkRight();
        }
    Controls::Chain* previous = nullptr;
    for (const auto& ref : _containers)
    {
        // A card's own link stays empty until it has run FindLinks, hence the direct component
        // lookup as a fallback.
        Controls::Chain* chain = ref.Get()->ChainLink();
        if (chain == nullptr)
            chain = ref.Get()->Owner().GetComponent<Controls::Chain>();
        if (chain == nullptr)
            continue;
        // A card without a chain is passed over and previous stays as it was: in A, B, C with no
        // chain on B, C is linked to A.
        if (previous != nullptr)
            (void)chain->SetLeftLink(previous);
        previous = chain;
    }
}

// Compares the row's children with the gathered line. The count catches additions and removals;
// the parent check catches an exchange, where one card left and another came and the count is
// still equal. A mere change of sibling order is not reported, which matters because selecting and
// dragging reorder the siblings themselves.
bool TopCharacterManagerView::CardsChanged() const
{
    std::size_t cards = 0;
    for (const Engine::Transform* child : Owner().GetTransform().Children())
        if (child->Owner().GetComponent<TopCharacterContainerView>() != nullptr)
            ++cards;
    return cards != _containers.size() ||
           std::any_of(_containers.begin(), _containers.end(),
                       [this](const Engine::WeakRef<TopCharacterContainerView>& ref)
                       {
                           const TopCharacterContainerView* card = ref.Get();
                           return card == nullptr || card->Owner().GetTransform().Parent() != &Owner().GetTransform();
                       });
}

void TopCharacterManagerView::LateUpdate()
{
    if (CardsChanged())
    {
        // As an enabling does: the new line is sized first, and the resize asks for the selection that follows.
        GatherAndLinkCards();
        _adjustSize = true;
        _processSelection = false;
    }
    // Selection runs before sizing on purpose: AdjustSize sets _processSelection, so the selection
    // it asks for happens in the next frame, after the new size and chain lengths are in place.
    if (_processSelection)
        ProcessSelection();
    if (_adjustSize)
        AdjustSize();
    // Pulled every frame while a card is held, so the neighbours keep following it.
    if (_handle.Get() != nullptr)
        if (Controls::Chain* chain = _currentChain.Get())
            chain->PullChain();
}

void TopCharacterManagerView::AdjustSize()
{
    // Counts every child of the row, including any that is no card.
    const auto count = static_cast<float>(Owner().GetTransform().Children().size());
    if (auto* rect = Engine::RectTransform::Of(Owner()))
    {
        (void)rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal,
                                              std::min(count * SizeReference, MaxContainerSize));
        // The pivot slides from ContainerPivotMax towards ContainerPivotMin as the row fills. If
        // MaxItems were 4, two children would give a fill of 0.5 and a pivot halfway between; four
        // or more give ContainerPivotMin.
        const float fill = std::min(count / static_cast<float>(MaxItems), 1.0F);
        (void)rect->SetPivot({ContainerPivotMax - (ContainerPivotMax - ContainerPivotMin) * fill, rect->Pivot().y});
    }
    _adjustSize = false;
    _processSelection = true;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With a minimum of 10 and a maximum of 4 the gap is 10.
    const float gap = std::clamp(_scaledLength, _chainLengthMin, std::max(_chainLengthMin, _chainLengthMax));
    for (Controls::Chain* chain : Owner().GetComponentsInChildren<Controls::Chain>(Engine::IncludeInactive::Yes))
    {
        const auto* own = Engine::RectTransform::Of(chain->Owner());
        // The chain is given half the card's width, or zero when the card has no rect.
        chain->SetWidth(own != nullptr ? own->GetRect().width * 0.5F : 0.0F);
        chain->SetChainLength(gap);
    }
}

// Puts the card at the slot's position but keeps the card's own rotation. The slot is not checked
// here, so callers must have made sure that it is set.
void TopCharacterManagerView::MoveToSlot(TopCharacterContainerView& container) const
{
    Engine::Transform& transform = container.Owner().GetTransform();
    transform.SetPositionAndRotation(_selectedSlot->Position(), transform.Rotation());
    // Kept by the card's rect, which would put it back at its anchored position at the row's next refresh.
    if (auto* rect = Engine::RectTransform::Of(container.Owner()))
        (void)rect->AdoptLocalPosition();
}

void TopCharacterManagerView::ArrangeAround(TopCharacterContainerView& container) const
{
    // Does nothing for a card whose chain link is still empty; the card's tap and drag handlers
    // fill the links before they call the manager.
    if (Controls::Chain* chain = container.ChainLink())
        chain->FinalizeChain();
}

void TopCharacterManagerView::ProcessSelection()
{
    // Without a slot there is nowhere to snap to; the request waits for one.
    if (_selectedSlot == nullptr)
        return;
    // The earlier selection is only a fallback for when the loop finds no live card to compare.
    TopCharacterContainerView* candidate = _selectedContainer.Get();
    float best = std::numeric_limits<float>::max();
    const Engine::Vector3 slot = _selectedSlot->Position();
    for (const auto& ref : _containers)
    {
        TopCharacterContainerView* container = ref.Get();
        if (container == nullptr)
            continue;
        // Every card drops to STANDBY first. This leaves a single selected card, and it makes the
        // later SetMode(SELECTED) a real change, so a card that was already selected is raised to
        // the top again.
        container->SetMode(Mode::STANDBY);
        const float distance = Engine::Vector3::Distance(container->Owner().GetTransform().Position(), slot);
        // On equal distances the later card in the line wins: distances 30, 10, 10 select the
        // third.
        if (distance <= best)
        {
            best = distance;
            candidate = container;
        }
    }
    if (candidate == nullptr)
        return;
    _selectedContainer = Engine::MakeWeakRef(candidate);
    MoveToSlot(*candidate);
    ArrangeAround(*candidate);
    // Comes after the arrangement, which orders the siblings; selecting earlier would lose the
    // card's place on top.
    candidate->OnSelect();
    // Cleared only after a completed selection. The early returns above leave a pending request in
    // place for the next LateUpdate.
    _processSelection = false;
}

void TopCharacterManagerView::OnTap(TopCharacterContainerView& container)
{
    if (_selectedSlot == nullptr)
    {
        Log().Error("{0}: a card was tapped but the carousel has no selected slot", Owner().Name());
        return;
    }
    // Placing the tapped card on the slot makes its distance zero, which is how the nearest-card
    // search in ProcessSelection comes to choose it.
    MoveToSlot(container);
    ArrangeAround(container);
    ProcessSelection();
}

void TopCharacterManagerView::SetHandle(TopCharacterContainerView& container)
{
    // The first card held keeps the drag: a second card's start is ignored, while a repeated start
    // of the same card goes through.
    if (const TopCharacterContainerView* held = _handle.Get(); held != nullptr && held != &container)
        return;
    for (const auto& ref : _containers)
        if (TopCharacterContainerView* card = ref.Get())
            card->SetMode(Mode::STANDBY);
    _handle = Engine::MakeWeakRef(&container);
    _currentChain = Engine::MakeWeakRef(container.ChainLink());
    ArrangeAround(container);
    // After the arrangement, which orders the line's siblings: drawn on top means last of all.
    if (_setHandleAsTopCard)
        container.Owner().GetTransform().SetAsLastSibling();
}

void TopCharacterManagerView::ReleaseHandle()
{
    // Tested before the handle is reset below, so a release with no live handle asks for nothing.
    // The snap to the slot is left to LateUpdate.
    if (_selectedSlot != nullptr && _handle.Get() != nullptr)
        _processSelection = true;
    _handle.Reset();
    _currentChain.Reset();
}

void TopCharacterManagerView::LoadCardArt()
{
    Log().Trace("Loading sprite assets for top characters");
    // Art loaded by an earlier enabling goes back first, so that enabling the row again holds each sprite once.
    ReleaseCardArt();
    LoadArtList(_framePaths, m_frames);
    LoadArtList(_maskPaths, m_masks);
    LoadArtList(_gradientPaths, m_gradients);
}

void TopCharacterManagerView::LoadArtList(const std::vector<std::string>& paths, ArtList& list)
{
    // One empty place per path is made up front, so loads may finish in any order and each sprite
    // still lands at the index of its path.
    list.Sprites.assign(paths.size(), nullptr);
    Engine::AssetTable& content = GetRuntime().Content();
    const auto self = Engine::MakeWeakRef<Engine::Component>(this);
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        auto load = content.LoadAsync<Engine::Sprite>(paths[i]);
        // The handle is kept whatever the outcome, so ReleaseCardArt can give back failed and
        // unfinished loads too.
        list.Loads.push_back(load);
        load.OnCompleted(
            [self, &list, i, path = paths[i]](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
            {
                // The list lives in the manager: a load that completes after the manager went writes nowhere.
                if (self.Get() == nullptr || !done.IsValid())
                    return;
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                {
                    Log().Error("Failed to load card art {0}: {1}", path, done.Error());
                    return;
                }
                // ReleaseCardArt empties the sprites, so a late completion may find no place at
                // its index.
                if (i < list.Sprites.size())
                    list.Sprites[i] = done.Result();
            });
    }
}

void TopCharacterManagerView::ReleaseCardArt()
{
    for (ArtList* list : {&m_frames, &m_masks, &m_gradients})
    {
        for (auto& load : list->Loads)
            if (load.IsValid())
                load.Release();
        list->Loads.clear();
        list->Sprites.clear();
    }
}

void TopCharacterManagerView::OnDestroy()
{
    ReleaseCardArt();
}

// An index outside the list is logged and gives null: with four paths, 3 is the last valid index.
// A valid index whose load is unfinished or failed also gives null, but without a message here, so
// callers must handle null either way. The sprite belongs to its load, which is released at the
// next enabling or on destruction, so the pointer should not be kept beyond that.
const Engine::Sprite* TopCharacterManagerView::Lookup(const ArtList& list, int index, const char* message)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.Sprites.size())
    {
        Log().Error(message, list.Sprites.size(), index);
        return nullptr;
    }
    return list.Sprites[static_cast<std::size_t>(index)];
}

const Engine::Sprite* TopCharacterManagerView::GetBackgroundSprite(int index) const
{
    // Background sprites are the ones loaded from _framePaths, and the index is the position in
    // that list.
    return Lookup(m_frames, index,
                  "Tried to retrieve a background sprite. Available indexes: {0} - Requested Index: {1}");
}

const Engine::Sprite* TopCharacterManagerView::GetGradientSprite(int index) const
{
    return Lookup(m_gradients, index,
                  "Tried to retrieve a gradient sprite. Available indexes: {0} - Requested Index: {1}");
}

const Engine::Sprite* TopCharacterManagerView::GetMaskSprite(int index) const
{
    return Lookup(m_masks, index, "Tried to retrieve a mask sprite. Available indexes: {0} - Requested Index: {1}");
}

} // namespace Ruvadi::UI::Screens
