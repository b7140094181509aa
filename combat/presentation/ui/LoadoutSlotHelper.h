#pragma once
// What a pre-combat screen asks of one kind of loadout slot: the item in a slot now, every selectable item as list
// widgets, and the commit of a choice to the game server. The screens hold a helper without knowing the kind; the
// character and ability helpers answer. The helpers read the state managers of the service locator when called
// and keep nothing between calls. Main thread only.
//
//     auto helper = std::make_shared<CharacterSlotHelper>();
//     auto items = helper->GetAllItemSubControllers("Combat_Loadout_Controller", onSelect, &rules);
//     helper->ConfirmSetLoadoutOption("PlayerAvatar", "Vex", 0, onSuccess, onFailure);

#include "combat/presentation/ui/LoadoutSlotData.h"
#include "protocol/combat/CombatcoreTraits.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class FilterControl;
}

namespace Ruvadi::Protos::Gmt::Combat
{
class FilterWrapper;
}

namespace Ruvadi::Combat::Presentation
{

class LoadoutItemSubController;

class LoadoutSlotHelper
{
public:
    using SelectCallback = std::function<void(const LoadoutSlotData&)>;
    using Callback = std::function<void()>;
    // Why a slot was not committed: the refusal's status name ("ERR"), or "failed: " and the message of a call that
    // failed or could not be made.
    using FailureCallback = std::function<void(const std::string& reason)>;
    using ItemList = std::vector<std::shared_ptr<LoadoutItemSubController>>;

    // The owner id of the player's character loadout.
    static constexpr const char* PLAYER_OWNER_ID = "PlayerAvatar";
    // The ids of list items: this prefix, then the position in the filtered list.
    static constexpr const char* ITEM_ID_PREFIX = "loadout_selection.selection_";

    virtual ~LoadoutSlotHelper() = default;

    // The item in the owner's slot now; null for an empty slot or an unknown owner.
    [[nodiscard]] virtual std::unique_ptr<LoadoutSlotData> GetCurrentSlotData(std::int32_t slot,
                                                                              const std::string& owner) const = 0;
    // One widget per selectable item that passes the rules (none: every item), ids ITEM_ID_PREFIX + position,
    // made under the parent controller; pressing an item calls onSelect with its description.
    [[nodiscard]] virtual ItemList GetAllItemSubControllers(const std::string& parentControllerId,
                                                            SelectCallback onSelect,
                                                            const Ruvadi::Core::FilterControl* filterRules) = 0;
    [[nodiscard]] virtual bool SetComparisonData(std::int32_t slot) = 0;
    [[nodiscard]] virtual bool SetComparisonData(const std::string& id) = 0;
    // Commits itemId to the owner's slot. On the server's success EvtUpdateLoadoutSlot is sent, then onSuccess
    // runs; a refusal or a transport failure calls onFailure with its reason and nothing else.
    virtual void ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId,
                                         std::int32_t slot, Callback onSuccess, FailureCallback onFailure) = 0;
    [[nodiscard]] virtual std::string GetHeaderText() const = 0;
    // The badge feature under which the helper's items carry badges; none for a kind without badges.
    [[nodiscard]] virtual std::optional<std::string> FEATURE_BADGE_ID() const = 0;

    // The collection filter the screens share: the list itself without rules, else the entries every rule accepts.
    [[nodiscard]] std::vector<LoadoutSlotData> Filter(std::vector<LoadoutSlotData> collection,
                                                      const Ruvadi::Core::FilterControl* rules) const;

    // Clears the badge of the item under the helper's feature (an empty id or no feature: nothing happens).
    void ClearBadge(const std::string& id) const;

    // The target traits of a faction filter: the filter wrapper must name a filter template whose id contains
    // "Faction"; any other wrapper, or a missing template, gives none.
    [[nodiscard]] static std::vector<Protos::Gmt::Combat::CombatTraits>
    GetFactionBonuses(const Protos::Gmt::Combat::FilterWrapper& filterWrapper);

    // The shared filter: an entry passes when every rule accepts its Id as a text or, failing that, its Slot as a
    // number. Without rules (null or empty) the input comes back as it is.
    [[nodiscard]] static std::vector<LoadoutSlotData> FilterLoadoutSlotData(std::vector<LoadoutSlotData> collection,
                                                                            const Ruvadi::Core::FilterControl* rules);

protected:
    // One compact widget per entry, ids ITEM_ID_PREFIX + position, each registered for its item's badge.
    [[nodiscard]] ItemList CreateItemSubControllers(const std::vector<LoadoutSlotData>& slotData,
                                                    const std::string& parentControllerId) const;
};

} // namespace Ruvadi::Combat::Presentation
