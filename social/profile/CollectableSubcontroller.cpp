/*
 * Makes one picker tile and keeps its frames, badge dot and colour items in step with the avatar's
 * look. Create builds the item and, for a part, colour items of this same class; SetVisible later
 * makes the elements, and UpdateCollectableState refreshes them without making them anew. A press
 * asks the message manager to clear the badge and hands an owned collectable to the category's
 * function. Badge news travels upward: a colour reports to its part, which recounts its own badge
 * and then tells its own handlers. The callbacks made here hold the item weakly, so one that runs
 * after the item is gone does nothing.
 */
#include "social/profile/CollectableSubcontroller.h"

#include "avatar/api/AvatarHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "social/profile/AvatarEditorElements.h"
#include "social/profile/PlayerProfileControllerHelper.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/BadgeSubController.h"
#include "ui/screens/ColorSwatchSubcontroller.h"

#include <utility>

namespace Ruvadi::Social::Profile
{

namespace F = UI::Framework;
using Avatar::AvatarCollectableOwnership;
using Avatar::AvatarHelper;

const Core::LogGroup& CollectableSubcontroller::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile", Core::LogLevel::Error);
    return s_log;
}

// Construction takes two steps because the colours' handler needs a weak pointer to the item, and
// that exists only once a shared pointer owns it. An item built by the constructor alone has
// neither colours nor a badge.
std::shared_ptr<CollectableSubcontroller> CollectableSubcontroller::Create(
    std::string id, std::string parentControllerId, OwnershipData data, SetCollectable setCollectable,
    std::shared_ptr<const AvatarEditorElements> editorElements, const std::vector<OwnershipData>& partColors)
{
    auto item =
        std::make_shared<CollectableSubcontroller>(std::move(id), std::move(parentControllerId), std::move(data),
                                                   std::move(setCollectable), std::move(editorElements));
    // Where PartOf gives null, partColors is ignored and the item keeps an empty colour list.
    if (PlayerProfileControllerHelper::PartOf(item->_collectableOwnershipData) != nullptr)
    {
        // The item owns its colours and they report back through this handler; a strong pointer in
        // it would close a ring and keep them all alive.
        const std::weak_ptr<CollectableSubcontroller> weak = item;
        item->_colorPickerSubControllers = PlayerProfileControllerHelper::MakeItems(
            partColors, _colorListSubPrefix, item->_setCollectable, item->_parentControllerId,
            [weak]
            {
                if (const auto self = weak.lock())
                {
                    // Recount first, so that a handler asking HasBadge during the raise gets the
                    // new count.
                    self->_badge->UpdateBadgeStatus();
                    self->RaiseBadgeUpdated();
                }
            },
            item->_editorElements, nullptr);
    }
    // Must follow the colours: MakeBadge reads their collectable ids from
    // _colorPickerSubControllers.
    item->MakeBadge();
    return item;
}

CollectableSubcontroller::CollectableSubcontroller(std::string id, std::string parentControllerId, OwnershipData data,
                                                   SetCollectable setCollectable,
                                                   std::shared_ptr<const AvatarEditorElements> editorElements)
    : BaseSubController(std::move(id)), _collectableOwnershipData(std::move(data)),
      _parentControllerId(std::move(parentControllerId)), _setCollectable(std::move(setCollectable)),
      _editorElements(std::move(editorElements))
{
}

// Defined here, where the badge and swatch types are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
CollectableSubcontroller::~CollectableSubcontroller() = default;

// Runs in Create and again in SetVisible, each time replacing the previous badge object. A part
// with three colours gets four entries, its own id first; an item without colours gets one.
void CollectableSubcontroller::MakeBadge()
{
    // The item's own collectable and each of its colours: a new colour of a part shows on the part too.
    std::vector<UI::Screens::BadgeEntry> requirements{{kBadgeFeature, _collectableOwnershipData.ProtoId}};
    for (const auto& color : _colorPickerSubControllers)
        requirements.push_back({kBadgeFeature, color->CollectableOwnershipData().ProtoId});
    _badge = std::make_unique<UI::Screens::BadgeSubController>(Id(), _parentControllerId,
                                                               UI::Screens::UIBadgeStyle::Dot, std::move(requirements));
}

// False as well while no badge has been made.
bool CollectableSubcontroller::HasBadge() const
{
    return _badge != nullptr && _badge->TotalBadgeCount() > 0;
}

// Runs the handlers over a copy, since a push_back into _badgeUpdated during the loop could
// invalidate its iterators. A handler added meanwhile is first called by the next raise; empty
// ones are skipped.
void CollectableSubcontroller::RaiseBadgeUpdated()
{
    const auto handlers = _badgeUpdated; // a handler may subscribe another
    for (const auto& handler : handlers)
        if (handler)
            handler();
}

void CollectableSubcontroller::SetVisible(const Protos::Gmt::PlayerAvatar& avatar)
{
    // The item holds the button and the button holds this callback, so a strong pointer here would
    // keep the item alive through its own button.
    const std::weak_ptr<CollectableSubcontroller> weak = weak_from_this();
    _button = F::MakeElement<F::ButtonElement>(
        ElementId("button"), _parentControllerId, std::string(), std::string(),
        [weak]
        {
            if (const auto self = weak.lock())
                self->OnButtonPressed();
        },
        F::TextReferenceList{});
    _buyFrame = F::MakeElement<F::RectElement>(ElementId("buy"), _parentControllerId, true);
    _lockedFrame = F::MakeElement<F::RectElement>(ElementId("locked"), _parentControllerId, true);
    _equippedFrame = F::MakeElement<F::RectElement>(ElementId("equipped"), _parentControllerId, true);
    MakeBadge();
    m_colorSwatch = std::make_unique<UI::Screens::ColorSwatchSubcontroller>(Id(), _parentControllerId);
    // One look id feeds the swatch, the icon address and the name key, so the three show the same
    // collectable.
    const std::string lookId = AvatarHelper::LookId(_collectableOwnershipData.ProtoId);
    m_colorSwatch->Set(lookId);
    _button->SetImage(F::UIAssetLoadHelper::GetAvatarIconAddress(lookId));
    // The tile shows a part's name under its icon; a colour's swatch is its whole picture, so its name stays hidden.
    const bool part = PlayerProfileControllerHelper::PartOf(_collectableOwnershipData) != nullptr;
    _nameText =
        F::MakeElement<F::TextElement>(ElementId("name"), _parentControllerId,
                                       part ? F::UILocsHelpers::GetAvatarCollectableLocsKey(lookId) : std::string());
    _nameText->SetActive(part);
    // Comes after the frames and the badge are made, because missing ones are passed over without
    // a message.
    UpdateCollectableState(avatar);
    // The colour panel's elements belong to the editor and not to this tile, so a tile that is not
    // worn leaves them alone.
    if (AvatarHelper::IsAvatarPartEquippedNoEmptyCheck(avatar, _collectableOwnershipData.ProtoId))
        PopulatePartColorPicker(avatar);
}

// Can run before SetVisible: the missing frames are skipped and the badge is still recounted.
// Locked and buy cannot show together, since the ownership has one value, while equipped depends
// on the look alone. An owned, worn item shows just the equipped frame.
void CollectableSubcontroller::UpdateCollectableState(const Protos::Gmt::PlayerAvatar& avatar)
{
    const bool equipped = AvatarHelper::IsAvatarCollectableEquipped(&avatar, _collectableOwnershipData.ProtoId);
    const auto ownership = _collectableOwnershipData.Ownership;
    if (_lockedFrame)
        _lockedFrame->SetActive(ownership == AvatarCollectableOwnership::Locked, false);
    if (_buyFrame)
        _buyFrame->SetActive(ownership == AvatarCollectableOwnership::Available, false);
    if (_equippedFrame)
        _equippedFrame->SetActive(equipped, false);
    if (_badge)
        _badge->UpdateBadgeStatus();
    // The colours are refreshed only for an equipped item; those of other items keep their last
    // state.
    if (equipped)
        PlayerProfileControllerHelper::RefreshSubControllers(_colorPickerSubControllers, avatar);
}

// Does nothing for an item that is not a part, or when the editor gave no elements.
void CollectableSubcontroller::PopulatePartColorPicker(const Protos::Gmt::PlayerAvatar& avatar)
{
    if (PlayerProfileControllerHelper::PartOf(_collectableOwnershipData) == nullptr || _editorElements == nullptr)
        return;
    PlayerProfileControllerHelper::PopulatePickerEditor(_colorPickerSubControllers,
                                                        _editorElements->ColorPickerElements, avatar);
}

void CollectableSubcontroller::OnButtonPressed()
{
    if (auto* messages = Core::Singleton<State::IMessageManager>::Get()) // no badges to clear without one
    {
        // The answer may arrive after the picker has dropped this item, hence the weak pointer.
        const std::weak_ptr<CollectableSubcontroller> weak = weak_from_this();
        messages->ClearBadges(kBadgeFeature, _collectableOwnershipData.ProtoId, false,
                              [weak](const Protos::Rpc::ConsumeMessagesResponseProto& answer)
                              {
                                  const auto self = weak.lock();
                                  // A failed request leaves the badge as it was and tells no
                                  // handler.
                                  if (self == nullptr || answer.Status != Protos::StatusCode::SUCCESS)
                                      return;
                                  if (self->_badge)
                                      self->_badge->UpdateBadgeStatus();
                                  self->RaiseBadgeUpdated();
                              });
    }
    // Locked and purchasable items only lose their badge: applying them is the store's business.
    if (_collectableOwnershipData.Ownership == AvatarCollectableOwnership::Owned && _setCollectable)
        _setCollectable(_collectableOwnershipData);
}

// The badge is null when the item was made without Create, hence the check.
void CollectableSubcontroller::Dispose()
{
    if (_badge)
        _badge->Dispose();
}

} // namespace Ruvadi::Social::Profile
