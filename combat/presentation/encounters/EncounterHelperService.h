#pragma once
// The encounter lookups that earlier folders (the map and its screens) ask through IEncounterHelper, answered by
// EncounterHelper. Installed by its boot method under IEncounterHelper; main thread only.
//
//     EncounterHelperService::Create();   // a boot row
//     Core::Singleton<IEncounterHelper>::Require().GetEncoMainEnemyLevelFromEncId(spawn.RefEncEncounterId);

#include "combat/presentation/api/IEncounterHelper.h"

namespace Ruvadi::Combat::Presentation
{

class EncounterHelperService final : public IEncounterHelper
{
public:
    // The boot method: installs the lookups.
    static void Create();

    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override;
    // The id of the quest-giver quest the spawn advances.
    [[nodiscard]] std::optional<std::string>
    GetAssociatedMission(const Protos::EncounterSpawnProto& spawn) const override;
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view encounterId) const override;
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const override;
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty& difficulty) const override;
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory category) const override;
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* wrapper, UI::Framework::IImageElement& icon,
                              UI::Framework::ITextElement& title, UI::Framework::IImageElement& photo) const override;
    // Drawn with the engine's random source.
    [[nodiscard]] const Protos::Gmt::GenericGameplayProto*
    GetGenericGameplay(const Protos::Gmt::CRDifficulty* difficulty, Protos::Gmt::MiniGameType gameType) const override;
};

} // namespace Ruvadi::Combat::Presentation
