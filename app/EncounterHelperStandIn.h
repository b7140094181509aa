#pragma once
// The encounter template lookups until the combat presentation exists, answered from the game-master templates
// the client holds: the fight set-up of a combat or instant combat, its main enemy level (the highest level given
// to a lead character of the enemy team; 0 without one). No quest targets a spawn yet, so no spawn has an
// associated mission. The challenge rating is the player's level moved by the difficulty's level delta (a range's
// middle), at least 1. Installed by a boot method under IEncounterHelper. Main thread only.

#include "combat/presentation/api/IEncounterHelper.h"

namespace Ruvadi::App
{

class EncounterHelperStandIn final : public Combat::Presentation::IEncounterHelper
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    // Without the template manager (a tool that loads no templates) no encounter exists.
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override;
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
};

} // namespace Ruvadi::App
