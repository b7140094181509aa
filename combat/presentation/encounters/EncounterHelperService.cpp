/*
 * Puts an object behind IEncounterHelper whose methods forward to the static functions of
 * EncounterHelper. The object keeps no state of its own; the work here is fitting results to the
 * interface, chiefly turning pointers that may be null into optionals that own a copy. Create has
 * to run before a caller can reach the lookups through the singleton.
 */
#include "combat/presentation/encounters/EncounterHelperService.h"

#include "combat/presentation/encounters/EncounterHelper.h"
#include "core/Singleton.h"
#include "protocol/inventory/QuestGiverItem.msg.h"

#include <memory>

namespace Ruvadi::Combat::Presentation
{

void EncounterHelperService::Create()
{
    Ruvadi::Core::Singleton<IEncounterHelper>::Set(std::make_shared<EncounterHelperService>());
}

std::optional<Protos::Gmt::EncounterProto> EncounterHelperService::GetEncounterProtoById(std::string_view id) const
{
    // The record is copied into the optional, so the caller's value does not depend on how long
    // the helper's pointer stays valid. A null pointer becomes an empty optional.
    const auto* encounter = EncounterHelper::GetEncounterProtoById(id);
    return encounter != nullptr ? std::optional(*encounter) : std::nullopt;
}

std::optional<std::string> EncounterHelperService::GetAssociatedMission(const Protos::EncounterSpawnProto& spawn) const
{
    auto quest = EncounterHelper::GetAssociatedMission(spawn);
    // Only the Id is handed on; when no quest is found the result is empty, not an empty string.
    return quest ? std::optional(std::move(quest->Id)) : std::nullopt;
}

std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
EncounterHelperService::GetCcodProtoFromEncId(std::string_view encounterId) const
{
    const auto* fight = EncounterHelper::GetCcodProtoFromEncId(encounterId);
    return fight != nullptr ? std::optional(*fight) : std::nullopt;
}

std::int32_t EncounterHelperService::GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const
{
    return EncounterHelper::GetEncoMainEnemyLevelFromEncId(encounterId);
}

std::int32_t EncounterHelperService::GetCRFromEncounter(const Protos::Gmt::CRDifficulty& difficulty) const
{
    // The interface takes a reference, so the helper's pointer parameter is never null on this
    // path.
    return EncounterHelper::GetCRFromEncounter(&difficulty);
}

std::optional<std::string>
EncounterHelperService::GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory category) const
{
    return EncounterHelper::GetLocationCategoryIdFromEnum(category);
}

void EncounterHelperService::PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* wrapper,
                                                  UI::Framework::IImageElement& icon,
                                                  UI::Framework::ITextElement& title,
                                                  UI::Framework::IImageElement& photo) const
{
    EncounterHelper::PopulateLocationInfo(wrapper, icon, title, photo);
}

const Protos::Gmt::GenericGameplayProto*
EncounterHelperService::GetGenericGameplay(const Protos::Gmt::CRDifficulty* difficulty,
                                           Protos::Gmt::MiniGameType gameType) const
{
    // Unlike the proto lookups above, the helper's pointer passes through uncopied, so the caller
    // gets no ownership.
    return EncounterHelper::GetGenericGameplay(difficulty, gameType, EncounterHelper::SharedRandom());
}

} // namespace Ruvadi::Combat::Presentation
