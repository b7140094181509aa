/*
 * Answers questions about encounters by following ids through the game's templates, and fills a
 * location's icon, title and photo. The lookups build on each other: the enemy level needs the
 * fight, and the fight needs the encounter. The object holds no state of its own; the template and
 * player managers are fetched on each call, so it can be installed before they exist. A missing
 * manager, id or template gives an empty result or a default level.
 */
#include "app/EncounterHelperStandIn.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::App
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("combat.encounter_helper", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void EncounterHelperStandIn::Create()
{
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Set(std::make_shared<EncounterHelperStandIn>());
}

std::optional<Protos::Gmt::EncounterProto> EncounterHelperStandIn::GetEncounterProtoById(std::string_view id) const
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter proto with id: {0}", id);
        return std::nullopt;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return std::nullopt;
    const auto* encounter = templates->TryGet<Protos::Gmt::EncounterProto>(id);
    if (encounter == nullptr)
        return std::nullopt;
    // Returns a copy, so the caller holds no pointer into the template store.
    return *encounter;
}

std::optional<std::string>
EncounterHelperStandIn::GetAssociatedMission(const Protos::EncounterSpawnProto& /*spawn*/) const
{
    return std::nullopt;
}

std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
EncounterHelperStandIn::GetCcodProtoFromEncId(std::string_view encounterId) const
{
    const auto encounter = GetEncounterProtoById(encounterId);
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no fights
    if (!encounter || templates == nullptr)
        return std::nullopt;
    // The fight id comes from one of two places: directly from an instant combat, or through a
    // second template for a referenced combat. An encounter of another type leaves it empty and
    // has no fight.
    std::string fightId;
    using Case = Protos::Gmt::EncounterProto::TypeOneofCase;
    if (encounter->TypeCase() == Case::RefCcodInstantCombat)
        fightId = encounter->RefCcodInstantCombat();
    else if (encounter->TypeCase() == Case::RefEncoCombat)
    {
        const auto* combat = templates->TryGet<Protos::Gmt::EncounterCombatProto>(encounter->RefEncoCombat());
        if (combat == nullptr || !combat->EncounterDetails.HasValue())
            return std::nullopt;
        fightId = combat->EncounterDetails->RefCcodCombatCoreData;
    }
    if (fightId.empty())
        return std::nullopt;
    const auto* fight = templates->TryGet<Protos::Gmt::Combat::CombatCoreDataProto>(fightId);
    return fight != nullptr ? std::optional(*fight) : std::nullopt;
}

// Gives the highest level found in TeamB, reading only the first character data of each actor.
// Actors without data or without a level are skipped. 0 means there is no fight or no level above
// zero was found.
std::int32_t EncounterHelperStandIn::GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const
{
    const auto fight = GetCcodProtoFromEncId(encounterId);
    if (!fight)
        return 0;
    std::int32_t level = 0;
    for (const auto& wave : fight->TeamB)
        for (const auto& row : wave.Rows)
            for (const auto& actor : row.Actor)
                if (!actor.CharacterData.empty() && actor.CharacterData.front().CharacterLevel.HasValue())
                    level = std::max(level, actor.CharacterData.front().CharacterLevel->CharacterLevel());
    return level;
}

std::int32_t EncounterHelperStandIn::GetCRFromEncounter(const Protos::Gmt::CRDifficulty& difficulty) const
{
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // none before login: level 1
    std::int32_t level = players != nullptr ? players->PlayerLevel() : 1;
    using Case = Protos::Gmt::CRDifficulty::EncounterLevelOneofCase;
    // A range adds its midpoint, with integer division dropping the fraction: at player level 10,
    // a range of 1 to 4 adds 5 / 2 = 2 and gives 12. If neither case is set, the player's level
    // stands.
    if (difficulty.EncounterLevelCase() == Case::EncounterLevelDelta)
        level += difficulty.EncounterLevelDelta();
    else if (difficulty.EncounterLevelCase() == Case::EncounterLevelRangeDelta)
        level += (difficulty.EncounterLevelRangeDelta().Min + difficulty.EncounterLevelRangeDelta().Max) / 2;
    // A negative delta can go below the first level: level 3 with a delta of -5 gives -2, which is
    // raised to 1.
    return std::max(level, 1);
}

std::optional<std::string>
EncounterHelperStandIn::GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory category) const
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return std::nullopt;
    // Searches all labels by category and stops at the first match. The id is returned without its
    // type prefix, so it differs from the key in the template store.
    for (const auto& [id, label] : templates->GetAll<Protos::Gmt::RuvadiPouLabel>())
        if (label.LocationCategory == category)
            return State::IGmtManager::TrimPrefix<Protos::Gmt::RuvadiPouLabel>(id);
    return std::nullopt;
}

void EncounterHelperStandIn::PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* wrapper,
                                                  UI::Framework::IImageElement& icon,
                                                  UI::Framework::ITextElement& title,
                                                  UI::Framework::IImageElement& photo) const
{
    // All three are hidden first, so nothing from an earlier location stays visible when the
    // elements are reused, and the early return below leaves them hidden.
    icon.SetActive(false);
    title.SetActive(false);
    photo.SetActive(false);
    if (wrapper == nullptr || wrapper->LocationCategoryId == Protos::Common::RuvadiLocationCategory::Default)
        return;
    using Case = Protos::LocationCategoryWrapperProto::LocationCategoryTypeOneofCase;
    std::string text;
    std::string imageUrl;
    // With neither info set, both strings stay empty and the icon is shown instead of a photo.
    if (wrapper->LocationCategoryTypeCase() == Case::PoiInfo)
    {
        text = wrapper->PoiInfo().Title;
        imageUrl = wrapper->PoiInfo().ImgUrl;
    }
    else if (wrapper->LocationCategoryTypeCase() == Case::PouInfo)
    {
        text = wrapper->PouInfo().Title;
        imageUrl = wrapper->PouInfo().ImgUrl;
    }
    title.SetText(std::move(text), {});
    title.SetActive(true);
    // Photo and icon exclude each other: with an image address the photo is shown and the return
    // keeps the icon hidden.
    if (!imageUrl.empty())
    {
        photo.SetImageURL(std::move(imageUrl), {}, {});
        photo.SetActive(true);
        return;
    }
    // The icon's name is built from the category's enum name, so renaming an enum value changes
    // which image is requested.
    std::string iconName = "UI_Icon_POU_";
    iconName += Protocol::EnumName(wrapper->LocationCategoryId);
    icon.SetImagePath(std::move(iconName), {});
    icon.SetActive(true);
}

} // namespace Ruvadi::App
