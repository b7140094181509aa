#pragma once
// The text keys of the player's items: the name and description keys of a vault item and of an inventory record
// ("Table.id.Name"), and the name key of an avatar collectable. A hero's rank experience has no key: its text is
// the hero's name and " Kudos". Static use; main thread only (the roster is read when a text is asked for).
//
//     shown = texts.TryResolveString(UILocsHelpers::GetNameLocsKey(&record), text) ? text : "";

#include <string>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{
class PlayerVaultItem;
class RuvadiInventoryItemProto;
} // namespace Ruvadi::Protos::Inventory

namespace Ruvadi::UI::Framework
{

class UILocsHelpers
{
public:
    UILocsHelpers() = delete;

    static constexpr std::string_view KUDOS_STRING = "Kudos";

    // The empty text for a null item; for a record of a kind without texts too, with an error.
    [[nodiscard]] static std::string GetNameLocsKey(const Protos::Inventory::PlayerVaultItem* vaultItem);
    [[nodiscard]] static std::string
    GetNameLocsKey(const Protos::Inventory::RuvadiInventoryItemProto* inventoryItemProto);
    [[nodiscard]] static std::string GetAvatarCollectableLocsKey(std::string_view avatarCollectableProtoId);
    [[nodiscard]] static std::string GetDescriptionLocsKey(const Protos::Inventory::PlayerVaultItem* vaultItem);
    [[nodiscard]] static std::string
    GetDescriptionLocsKey(const Protos::Inventory::RuvadiInventoryItemProto* inventoryItemProto);
};

} // namespace Ruvadi::UI::Framework
