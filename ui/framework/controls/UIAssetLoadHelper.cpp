/*
 * Builds asset addresses by joining fixed prefixes and suffixes around game ids; templates or
 * settings are consulted only where the id alone does not settle the result. Skill, trait and
 * faction icons first pass their id through GetIconGmtId, and GetIconIdFromItem forwards an
 * inventory item to the builder for its kind. An address is only text: nothing here checks that an
 * asset exists under it.
 */
#include "ui/framework/controls/UIAssetLoadHelper.h"

#include "core/Singleton.h"
#include "core/constants/UIConst.h"
#include "engine/Runtime.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "state/api/ISettingsManager.h"
#include "ui/framework/text/Culture.h"

#include <algorithm>

namespace Ruvadi::UI::Framework
{

namespace
{

using Core::Constants::UIConst;

// Casing follows this fixed locale, not the player's language. Under Turkish rules, for example,
// "I" lowers to a dotless letter, and the address would no longer match the asset's name.
constexpr std::string_view kTitleCaseLocale = "en-US";
// The portrait path cuts the player id after these many characters each time, three times.
constexpr std::size_t kPortraitPairLength = 2;
constexpr std::size_t kPortraitPairs = 3;

// Adds up the sizes first so that the text is allocated once; the third part defaults to empty for
// the two-part addresses.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {})
{
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// Player ids are letters, digits, "-" and "_": nothing else may reach the CDN path.
bool IsPortraitPlayerId(std::string_view playerId)
{
    // Three pairs of two need six characters. The URL builder relies on this, since substr throws
    // when its start lies past the end; exactly six is allowed and leaves an empty rest.
    if (playerId.size() < kPortraitPairLength * kPortraitPairs)
        return false;
    return std::all_of(playerId.begin(), playerId.end(),
                       [](char c) {
                           // The ranges are spelled out because std::isalnum depends on the C
                           // locale. "/", ".", "%" and "?" fail the test, so an id cannot add path
                           // segments or a query to the address.
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_';
                       });
}

// Null until a template manager is registered, so each caller tests the result before it looks
// anything up.
const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: before the templates, every item reads as unknown
}

} // namespace

// Starts with an empty path, so an empty atlas path passed before any other reads as no change.
struct UIAssetLoadHelper::AtlasState
{
    explicit AtlasState(Engine::Runtime&) {}
    std::string _currentAtlasPath;
};

const Core::LogGroup& UIAssetLoadHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.asset_load_helper", Core::LogLevel::Error);
    return s_log;
}

std::string UIAssetLoadHelper::GetPortraitId(std::string_view charId)
{
    return Join(UIConst::PortraitPrefix, charId);
}

std::string UIAssetLoadHelper::GetVaultItemIconId(std::string_view itemId)
{
    const auto* templates = Templates();
    const auto* item = templates != nullptr ? templates->TryGet<Protos::Gmt::VaultItemProto>(itemId) : nullptr;
    // The template's data decides, not the spelling of the id: an item without a template keeps
    // its tier text in the address.
    if (item != nullptr && item->TypeCase() == Protos::Gmt::VaultItemProto::TypeOneofCase::BriefcaseData)
        return GetBriefcaseVaultItemIconId(itemId);
    return Join(UIConst::VaultItemPrefix, itemId);
}

std::string UIAssetLoadHelper::GetBriefcaseVaultItemIconId(std::string_view itemId)
{
    std::string id = Join(UIConst::VaultItemPrefix, itemId);
    // Everything from the first match on goes, not just the tier number: "BOX_Tier2_Gold" becomes
    // "BOX" after the prefix. The search is case-sensitive, so "BOX_TIER2" stays whole.
    if (const auto tier = id.find("_Tier"); tier != std::string::npos)
        id.erase(tier);
    return id;
}

std::string UIAssetLoadHelper::GetAvatarPortraitURL(std::string_view playerId)
{
    const auto* manager = Core::Singleton<State::ISettingsManager>::Get(); // Get: absence is reported below
    const auto* settings = manager != nullptr ? manager->GetSettings() : nullptr;
    // One check covers both a missing manager and a manager that has no settings yet.
    if (settings == nullptr)
    {
        Log().Warning("ISettingsManager is null - could not retrieve the avatar portrait url.");
        return {};
    }
    if (!IsPortraitPlayerId(playerId))
    {
        // Only the length is logged, so the rejected text itself stays out of the log.
        Log().Warning("player id of {0} characters is no portrait id - no portrait url", playerId.size());
        return {};
    }
    std::string path;
    path.reserve(playerId.size() + kPortraitPairs + settings->PortraitSuffix.size());
    // For "abcdefgh" the loop writes "ab/cd/ef/" and the line after it adds "gh" and the suffix.
    // The length check above keeps every cut inside the id.
    for (std::size_t pair = 0; pair < kPortraitPairs; ++pair)
        path.append(playerId.substr(pair * kPortraitPairLength, kPortraitPairLength)).append("/");
    path.append(playerId.substr(kPortraitPairLength * kPortraitPairs)).append(settings->PortraitSuffix);

    std::string url = settings->PortraitCdnUrlBase;
    // The configured base may end with a slash or not; either way exactly one is added or kept
    // before the bucket.
    if (url.empty() || url.back() != '/')
        url += '/';
    url.append(settings->PortraitBucket).append("/").append(path).append(settings->PortraitSuffix);
    return url;
}

std::string UIAssetLoadHelper::GetSkillIconId(std::string_view skillId)
{
    if (skillId.empty())
    {
        Log().Warning("skill id was null");
        return {};
    }
    const std::string stem = GetIconGmtId(skillId);
    // The stem is empty for an id without an underscore, such as "FIRE". Stopping here avoids an
    // address made of prefix and suffix alone.
    if (stem.empty())
    {
        Log().Warning("Result string was null.");
        return {};
    }
    return Join(UIConst::IconPrefix, stem, UIConst::SkillIconSuffix);
}

std::string UIAssetLoadHelper::GetIconGmtId(std::string_view gmtId)
{
    if (gmtId.empty())
    {
        Log().Warning("GMT id was null");
        return {};
    }
    std::string stem;
    // Whatever stands before the first underscore is dropped. In the loop, start is the position
    // of an underscore and the part runs from the next character to the following underscore or
    // the end. "SK_FIRE_BLAST" gives start 2 and end 7 for "FIRE", then start 7 and no end for
    // "BLAST", after which start becomes npos and the loop stops.
    std::size_t start = gmtId.find('_');
    while (start != std::string_view::npos)
    {
        const std::size_t end = gmtId.find('_', start + 1);
        const std::string_view part =
            gmtId.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        // Lowering first makes the result independent of the id's own casing: "FIRE" and "Fire"
        // both end as "Fire".
        stem += Text::ToTitleText(Text::ToLowerText(part, kTitleCaseLocale), kTitleCaseLocale);
        start = end;
    }
    return stem;
}

std::string UIAssetLoadHelper::GetFactionIconId(std::string_view factionId)
{
    if (factionId.empty())
    {
        Log().Warning("faction id was null");
        return {};
    }
    const std::string stem = GetIconGmtId(factionId);
    // Unlike skills and traits, a faction id without a stem is used as it stands: "ORDER" gives
    // the prefix, "ORDER" and the suffix. The view of stem is valid because stem outlives the
    // call.
    return Join(UIConst::IconPrefix, stem.empty() ? factionId : std::string_view(stem), UIConst::FactionIconSuffix);
}

std::string UIAssetLoadHelper::GetRealityIconId(std::string_view realityId)
{
    // The id goes in unchanged and unchecked; an empty one leaves only prefix and suffix, without
    // a warning.
    return Join(UIConst::IconPrefix, realityId, UIConst::RealitySuffix);
}

std::string UIAssetLoadHelper::GetRealityPreviewId(std::string_view realityId)
{
    return Join(UIConst::PreviewPrefix, realityId, UIConst::RealitySuffix);
}

std::string UIAssetLoadHelper::GetAbility1IconId(std::string_view charId)
{
    return GetAbilityIcon(charId, UIConst::Ability1IconSuffix);
}

std::string UIAssetLoadHelper::GetAllyAbility(std::string_view charId)
{
    return GetAbilityIcon(charId, UIConst::AllyAbilityIconSuffix);
}

std::string UIAssetLoadHelper::GetPlayerAbility(std::string_view charId)
{
    return GetAbilityIcon(charId, UIConst::PlayerAbility1IconSuffix);
}

std::string UIAssetLoadHelper::GetAbility2IconId(std::string_view charId)
{
    return GetAbilityIcon(charId, UIConst::Ability2IconSuffix);
}

std::string UIAssetLoadHelper::GetAbilityIcon(std::string_view charId, std::string_view abilityPrefix)
{
    if (charId.empty())
    {
        Log().Warning("char id was null.");
        // A missing character still gets an address, with "MISSING" in place of the id, where the
        // skill, trait and proc builders answer with the empty text.
        return Join(UIConst::IconPrefix, "MISSING", abilityPrefix);
    }
    return Join(UIConst::IconPrefix, charId, abilityPrefix);
}

std::string UIAssetLoadHelper::GetAvatarCollectableIcon(std::string_view id)
{
    return Join(UIConst::IconPrefix, id);
}

std::string UIAssetLoadHelper::GetAbilityIconId(std::string_view abilityId)
{
    return Join(UIConst::IconPrefix, abilityId);
}

std::string UIAssetLoadHelper::GetEquipableIconId(std::string_view equipableId)
{
    return Join(UIConst::EquipablesIconPrefix, equipableId);
}

std::string UIAssetLoadHelper::GetRiftRescueShotIconId(std::string_view iconId)
{
    return Join(UIConst::RiftRescueShotIconPrefix, iconId);
}

std::string UIAssetLoadHelper::GetOathboundPortraitId(std::string_view charId)
{
    if (charId.empty())
    {
        Log().Warning("char id was null.");
        return {};
    }
    return Join(UIConst::IconPrefix, charId, UIConst::OathboundSuffix);
}

std::string UIAssetLoadHelper::GetProcIcon(std::string_view procId)
{
    if (procId.empty())
    {
        Log().Warning("proc id was null.");
        return {};
    }
    // Both prefixes precede the id; GetProcBg starts its panel addresses with the same pair.
    return Join(UIConst::IconPrefix, UIConst::ProcIconPrefix, procId);
}

std::string UIAssetLoadHelper::GetProcBg(bool isBuff)
{
    return Join(UIConst::IconPrefix, UIConst::ProcIconPrefix,
                isBuff ? UIConst::ProcBuffPanelSuffix : UIConst::ProcDeBuffPanelSuffix);
}

std::string UIAssetLoadHelper::GetTraitIconId(std::string_view traitId)
{
    if (traitId.empty())
    {
        Log().Warning("trait id was null");
        return {};
    }
    const std::string stem = GetIconGmtId(traitId);
    // An id without an underscore, or without text after it, has no stem, and unlike a faction id
    // it is not used whole.
    if (stem.empty())
    {
        Log().Warning("Result string was null or empty");
        return {};
    }
    return Join(UIConst::IconPrefix, stem, UIConst::TraitIconSuffix);
}

bool UIAssetLoadHelper::DidAtlasPathChange(std::string_view atlasPath)
{
    // Without a runtime (a tool) nothing is remembered, so every path reads as a change.
    auto* runtime = Core::Singleton<Engine::Runtime>::Get();
    if (runtime == nullptr)
        return true;
    // A reference into the runtime's extension, so the assignment below updates the remembered
    // path itself.
    std::string& current = runtime->Extension<AtlasState>()._currentAtlasPath;
    // Asking changes the answer: the first call with a new path returns true and a repeat returns
    // false. A caller needs to keep the first result instead of asking again.
    if (atlasPath == current)
        return false;
    current = std::string(atlasPath);
    return true;
}

std::string UIAssetLoadHelper::GetVaultIconId(std::string_view vaultType)
{
    return Join(UIConst::VaultIconPrefix, vaultType);
}

std::string UIAssetLoadHelper::GetCampaignIconId(std::string_view campaignId)
{
    return Join(UIConst::IconPrefix, campaignId);
}

std::string UIAssetLoadHelper::GetCampaignMissionIconId(std::string_view missionType)
{
    return Join(UIConst::CampaignMissionIconPrefix, missionType);
}

std::string UIAssetLoadHelper::GetCampaignHeaderIconId(std::string_view campaignId)
{
    return Join(UIConst::CampaignHeaderIconPrefix, campaignId);
}

std::string UIAssetLoadHelper::GetHeroicsEnvironmentId(Protos::Gmt::RarityType rarity)
{
    // The value is replaced before the address is built, so the name of NoRarity never becomes
    // part of it.
    if (rarity == Protos::Gmt::RarityType::NoRarity)
    {
        Log().Trace("no rarity given for this rift rescue, defaulting to Common");
        rarity = Protos::Gmt::RarityType::Common;
    }
    return Join(UIConst::HeroicsEnvPrefix, Protocol::EnumNameOrNumber(rarity), UIConst::RiftRescuePreviewSuffix);
}

std::string UIAssetLoadHelper::GetIconIdFromItem(const Protos::Inventory::RuvadiInventoryItemProto* item)
{
    if (item == nullptr)
        return {};
    using Case = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    // The kind is tested before the matching accessor is read. A new item kind needs its own case
    // here, otherwise it falls to the default and shows no icon.
    switch (item->TypeCase())
    {
    case Case::PlayerVaultItem:
        // Goes through the template check, so a briefcase in the inventory gets its address
        // without the tier.
        return GetVaultItemIconId(item->PlayerVaultItem().RefViId);
    case Case::PlayerVault:
        return GetVaultIconId(item->PlayerVault().RefVtId);
    case Case::PlayerEquipable:
        return GetEquipableIconId(item->PlayerEquipable().RefCcoeqEquipableId);
    case Case::RiftRescueShotItem:
        return GetRiftRescueShotIconId(item->RiftRescueShotItem().RefRrscShotConfig);
    case Case::PlayerAvatarCollectable:
        return GetAvatarCollectableIcon(item->PlayerAvatarCollectable().RefAvcoId);
    default:
        return {};
    }
}

std::string UIAssetLoadHelper::GetAvatarIconAddress(std::string_view protoId)
{
    const auto* templates = Templates();
    const auto* collectable =
        templates != nullptr ? templates->TryGet<Protos::Gmt::AvatarCollectableProto>(protoId) : nullptr;
    // GetAvatarCollectableIcon builds its address from the id alone; this one insists on a
    // template first.
    if (collectable == nullptr)
        return {};
    // The override is a complete address and is returned without the prefix.
    if (!collectable->U3DIconOverride.empty())
        return collectable->U3DIconOverride;
    return Join(UIConst::IconPrefix, protoId);
}

} // namespace Ruvadi::UI::Framework
