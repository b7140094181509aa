/*
 * Maps an item to the key of its name or description text. The public methods fix the field, the
 * file-local helpers choose the table and the id from the item's kind, and KeyOf has the
 * TextManager singleton build the key. Rank experience leaves this path and returns finished text
 * made from the roster.
 */
#include "ui/framework/UILocsHelpers.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/text/TextManager.h"

#include <optional>

namespace Ruvadi::UI::Framework
{
namespace
{

using Protos::Inventory::PlayerVaultItem;
using Protos::Inventory::RuvadiInventoryItemProto;

Core::LogGroup& Log()
{
    // The static reference creates the log group on first use and reuses it afterwards.
    static Core::LogGroup& log = Core::LogGroup::Create("UI.locs_helper", Core::LogLevel::Error);
    return log;
}

std::string KeyOf(TableEnum table, GeneralFieldEnum field, std::string_view id)
{
    return Text::TextManager::Instance().GetGeneralTableTextValueKey(table, field, id);
}

// The null test comes before the id is read, so a null item never reaches the text manager.
std::string VaultItemKey(const PlayerVaultItem* vaultItem, GeneralFieldEnum field)
{
    return vaultItem != nullptr ? KeyOf(TableEnum::Vault, field, vaultItem->RefViId) : std::string();
}

// The hero's name (nothing when the roster does not know the hero), a space, "Kudos".
std::string KudosText(std::string_view characterId)
{
    // The roster is asked on each call, so the name is not cached here.
    const std::optional<std::string> name =
        Core::Singleton<State::IRosterManager>::Require().GetCharacterName(characterId);
    return name.value_or(std::string()) + " " + std::string(UILocsHelpers::KUDOS_STRING);
}

// The active kind decides both the table and which reference id is read. Rank experience ignores
// `field`, so its name and description are the same text.
std::string InventoryItemKey(const RuvadiInventoryItemProto* item, GeneralFieldEnum field)
{
    if (item == nullptr)
    {
        return {};
    }
    using Case = RuvadiInventoryItemProto::TypeOneofCase;
    switch (item->TypeCase())
    {
    case Case::PlayerVaultItem:
        return KeyOf(TableEnum::Vault, field, item->PlayerVaultItem().RefViId);
    case Case::PlayerVault:
        return KeyOf(TableEnum::Vault, field, item->PlayerVault().RefVtId);
    case Case::PlayerEquipable:
        return KeyOf(TableEnum::CombatCoreEquipable, field, item->PlayerEquipable().RefCcoeqEquipableId);
    case Case::RiftRescueShotItem:
        return KeyOf(TableEnum::RiftRescue, field, item->RiftRescueShotItem().RefRrscShotConfig);
    case Case::PlayerAvatarCollectable:
        return KeyOf(TableEnum::AvatarCollectable, field, item->PlayerAvatarCollectable().RefAvcoId);
    case Case::CharacterRankExperience:
        return KudosText(item->CharacterRankExperience().RefCiCharacterId);
    default:
        // A kind added to the record lands here, with an error and an empty key, until it gets a
        // case above.
        Log().Error("UI Localization not set for item type {0}", Protocol::EnumNameOrNumber(item->TypeCase()));
        return {};
    }
}

} // namespace

std::string UILocsHelpers::GetNameLocsKey(const PlayerVaultItem* vaultItem)
{
    return VaultItemKey(vaultItem, GeneralFieldEnum::Name);
}

std::string UILocsHelpers::GetNameLocsKey(const RuvadiInventoryItemProto* inventoryItemProto)
{
    return InventoryItemKey(inventoryItemProto, GeneralFieldEnum::Name);
}

// Joined by hand, without the text manager: the id "hat_01" gives "AvatarCollectable.hat_01.Name".
// The id is not checked, so an empty one gives "AvatarCollectable..Name".
std::string UILocsHelpers::GetAvatarCollectableLocsKey(std::string_view avatarCollectableProtoId)
{
    return std::string("AvatarCollectable.") + std::string(avatarCollectableProtoId) + ".Name";
}

std::string UILocsHelpers::GetDescriptionLocsKey(const PlayerVaultItem* vaultItem)
{
    return VaultItemKey(vaultItem, GeneralFieldEnum::Description);
}

std::string UILocsHelpers::GetDescriptionLocsKey(const RuvadiInventoryItemProto* inventoryItemProto)
{
    return InventoryItemKey(inventoryItemProto, GeneralFieldEnum::Description);
}

} // namespace Ruvadi::UI::Framework
