/*
 * Gathers string literals as compile-time views, with no state and no functions. Since the views
 * refer to literals, they stay valid for the whole run and can be kept without copying. Prefixes
 * end with an underscore in nearly all cases and suffixes mostly start with one, so the parts join
 * without a separator; the values at 72, 73, 80 and 83 need a look before use.
 */
#pragma once
// Sprite and asset id prefixes, suffixes and formats from which icon and portrait ids are built. Fixed values; text
// keys and ids are case-sensitive and "{0}" marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

// Several prefixes overlap: a text that starts with "UI_Icon_Vault_" also starts with "UI_Icon_",
// so test the longer prefix first when sorting ids by prefix.
struct UIConst
{
    static constexpr std::string_view CharacterControllerId = "Character_Controller";
    static constexpr std::string_view PortraitPrefix = "UI_Portrait_";
    // Equals PortraitPrefix followed by "Generic", so a change to that prefix has to be repeated
    // here.
    static constexpr std::string_view GenericPortrait = "UI_Portrait_Generic";
    static constexpr std::string_view ShardPrefix = "Shard_";
    static constexpr std::string_view IconPrefix = "UI_Icon_";
    static constexpr std::string_view PreviewPrefix = "UI_Preview_";
    static constexpr std::string_view VaultIconPrefix = "UI_Icon_Vault_";
    static constexpr std::string_view VaultItemPrefix = "UI_Icon_VaultItem_";
    // Takes two values: "A" and "2" give "UI_Icon_Shop_A_2".
    static constexpr std::string_view StoreSlotIconFormat = "UI_Icon_Shop_{0}_{1}";
    static constexpr std::string_view SkillIconSuffix = "_Skill";
    static constexpr std::string_view FactionIconSuffix = "_Faction";
    static constexpr std::string_view RealitySuffix = "_Reality";
    static constexpr std::string_view Ability1IconSuffix = "_Ability1";
    static constexpr std::string_view Ability2IconSuffix = "_Ability2";
    static constexpr std::string_view AllyAbilityIconSuffix = "_AllyAbility_01";
    static constexpr std::string_view PlayerAbility1IconSuffix = "_PlayerAbility_01";
    static constexpr std::string_view TraitIconSuffix = "_Trait";
    static constexpr std::string_view OathboundSuffix = "_Oathbound";
    static constexpr std::string_view ProcIconPrefix = "CCOPC_";
    static constexpr std::string_view AtlasRootPath = "atlas_root";
    static constexpr std::string_view DailyMissionPrefix = "DailyMission_";
    // This and the next value have no leading underscore, unlike the suffixes above.
    static constexpr std::string_view ProcBuffPanelSuffix = "Positive_Background";
    static constexpr std::string_view ProcDeBuffPanelSuffix = "Negative_Background";
    static constexpr std::string_view LocationPrefix = "Loc_";
    static constexpr std::string_view ShopPrefix = "Shop_";
    static constexpr std::string_view HeroicsEnvPrefix = "Env_Heroics_";
    static constexpr std::string_view CurrencyPrefix = "Currency_";
    static constexpr std::string_view EquipablesIconPrefix = "UI_Icon_Eqp_";
    static constexpr std::string_view RiftRescueShotIconPrefix = "UI_Icon_Shot_";
    static constexpr std::string_view RiftRescuePreviewSuffix = "_Preview";
    static constexpr std::string_view CampaignMissionIconPrefix = "UI_Icon_Campaign_Mission_";
    static constexpr std::string_view CampaignHeaderIconPrefix = "UI_Icon_Header_";
    static constexpr std::string_view DebugStoreItemsPrefix = "Debug";
    static constexpr std::string_view PouLabelIconPrefix = "UI_Icon_POU_";
    static constexpr std::string_view MissingSpriteId = "ui_missing_sprite_indicator";
    // The value goes in the middle, so this cannot be used as a plain prefix.
    static constexpr std::string_view CrimeTypeIconFormat = "UI_Icon_{0}_CrimeType";
    // The character "0" as text, not a number.
    static constexpr std::string_view Zero = "0";
};

} // namespace Ruvadi::Core::Constants
