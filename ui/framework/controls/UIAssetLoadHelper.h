#pragma once
// The asset addresses of the UI's pictures, built from game ids: portraits, icons of skills, traits, factions,
// abilities, vault items, equipables and campaigns, previews and environments, and the CDN address of a player's
// portrait. Every builder takes empty or unknown input and answers with an address or the empty text. Main thread
// only (the atlas path it remembers, kept by the runtime, is the one state it keeps for the run).
//
//     image.SetImageFromAtlas(UIAssetLoadHelper::GetSkillIconId("SK_FIRE_BLAST"), atlasPath);  //
//     UI_Icon_FireBlast_Skill const std::string url = UIAssetLoadHelper::GetAvatarPortraitURL(playerId); // empty: no
//     portrait

#include "core/LogGroup.h"
#include "protocol/heroes/RarityType.msg.h"

#include <string>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{
class RuvadiInventoryItemProto;
}

namespace Ruvadi::UI::Framework
{

class UIAssetLoadHelper
{
public:
    UIAssetLoadHelper() = delete;

    [[nodiscard]] static std::string GetPortraitId(std::string_view charId);
    // The briefcase form for a vault item whose template holds briefcase data; otherwise, also for an item without
    // a template, "UI_Icon_VaultItem_" + itemId.
    [[nodiscard]] static std::string GetVaultItemIconId(std::string_view itemId);
    // "UI_Icon_VaultItem_" + itemId, cut just before its first "_Tier".
    [[nodiscard]] static std::string GetBriefcaseVaultItemIconId(std::string_view itemId);
    // The CDN base, the bucket, then the id cut in pairs ("ab/cd/ef/rest") with the suffix, and the suffix once more
    // (the CDN's own path form). Empty, with a warning, without settings or for an id of fewer than six characters or
    // with a character other than letters, digits, "-" and "_".
    [[nodiscard]] static std::string GetAvatarPortraitURL(std::string_view playerId);
    [[nodiscard]] static std::string GetSkillIconId(std::string_view skillId);
    // The parts of a template id after its kind prefix, each in title case ("en-US"), joined: "SK_FIRE_BLAST" gives
    // "FireBlast"; an id without "_" gives the empty text.
    [[nodiscard]] static std::string GetIconGmtId(std::string_view gmtId);
    [[nodiscard]] static std::string GetFactionIconId(std::string_view factionId);
    [[nodiscard]] static std::string GetRealityIconId(std::string_view realityId);
    [[nodiscard]] static std::string GetRealityPreviewId(std::string_view realityId);
    [[nodiscard]] static std::string GetAbility1IconId(std::string_view charId);
    [[nodiscard]] static std::string GetAllyAbility(std::string_view charId);
    [[nodiscard]] static std::string GetPlayerAbility(std::string_view charId);
    [[nodiscard]] static std::string GetAbility2IconId(std::string_view charId);
    // "UI_Icon_" + charId + abilityPrefix, which is a suffix despite its name.
    [[nodiscard]] static std::string GetAbilityIcon(std::string_view charId, std::string_view abilityPrefix);
    [[nodiscard]] static std::string GetAvatarCollectableIcon(std::string_view id);
    [[nodiscard]] static std::string GetAbilityIconId(std::string_view abilityId);
    [[nodiscard]] static std::string GetEquipableIconId(std::string_view equipableId);
    [[nodiscard]] static std::string GetRiftRescueShotIconId(std::string_view iconId);
    [[nodiscard]] static std::string GetOathboundPortraitId(std::string_view charId);
    [[nodiscard]] static std::string GetProcIcon(std::string_view procId);
    [[nodiscard]] static std::string GetProcBg(bool isBuff);
    [[nodiscard]] static std::string GetTraitIconId(std::string_view traitId);
    // False for the atlas path last seen; otherwise remembers it and answers true.
    [[nodiscard]] static bool DidAtlasPathChange(std::string_view atlasPath);
    [[nodiscard]] static std::string GetVaultIconId(std::string_view vaultType);
    [[nodiscard]] static std::string GetCampaignIconId(std::string_view campaignId);
    [[nodiscard]] static std::string GetCampaignMissionIconId(std::string_view missionType);
    [[nodiscard]] static std::string GetCampaignHeaderIconId(std::string_view campaignId);
    // NoRarity reads as Common.
    [[nodiscard]] static std::string GetHeroicsEnvironmentId(Protos::Gmt::RarityType rarity);
    // By the item's kind: vault items, vaults, equipables, rift rescue shots and avatar collectables; the empty text
    // for any other kind or no item.
    [[nodiscard]] static std::string GetIconIdFromItem(const Protos::Inventory::RuvadiInventoryItemProto* item);
    // The collectable's icon override, or "UI_Icon_" + protoId; the empty text without a template.
    [[nodiscard]] static std::string GetAvatarIconAddress(std::string_view protoId);

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // The atlas the UI's pictures were last loaded from: kept by the runtime, for the whole run.
    struct AtlasState;
};

} // namespace Ruvadi::UI::Framework
