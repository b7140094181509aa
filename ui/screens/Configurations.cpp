/*
 * Holds the fixed table that maps a kind of POI to how its screen is set up: the press type, the
 * transition, the background, the prefab paths and the offered functions. Build fills it through
 * Row, and Find is the lookup that copes with kinds the table does not have.
 */
#include "ui/screens/Configurations.h"

namespace Ruvadi::UI::Screens
{
namespace
{

// Takes only what differs between kinds; both VFX prefabs are left without a value for every row.
// Strings and functions come by value and are moved into the result.
POIConfiguration Row(ButtonTypeEnum press, POISequenceAction transition, const char* background,
                     std::optional<std::string> transitionPath, std::optional<std::string> interactionPath,
                     std::vector<std::pair<POIFunctionEnum, std::string>> functions, float interactionNeeded)
{
    return POIConfiguration{.InteractionType = press,
                            .Transition = transition,
                            .ImageAssetDictionary = {{POIImageElements::Background, background}},
                            .TransitionPrefabPath = std::move(transitionPath),
                            .InteractionPrefabPath = std::move(interactionPath),
                            .OpenVFXPrefab = std::nullopt,
                            .InteractionVFXPrefab = std::nullopt,
                            .Functions = std::move(functions),
                            .InteractionNeeded = interactionNeeded};
}

std::map<PoiTypeCase, POIConfiguration> Build()
{
    using C = Configurations;
    std::map<PoiTypeCase, POIConfiguration> table;
    // emplace keeps the first entry for a key, so a second row for the same kind would be dropped
    // without a sign.
    table.emplace(
        PoiTypeCase::AllyBase,
        Row(ButtonTypeEnum::Hold, POISequenceAction::Open, "ally_background", "ally_transition", "ally_interaction",
            {{POIFunctionEnum::Combat, C::DEFEND_LOC_KEY}, {POIFunctionEnum::Store, C::STORE_LOC_KEY}}, 1.5F));
    table.emplace(PoiTypeCase::EnemyBase,
                  Row(ButtonTypeEnum::Tap, POISequenceAction::Punch, "enemy_background", "enemy_transition",
                      "enemy_interaction", {{POIFunctionEnum::Combat, C::ATTACK_LOC_KEY}}, 3.0F));
    // This kind has no transition or interaction prefab, so both paths are nullopt and a reader
    // must test them before use.
    table.emplace(PoiTypeCase::ConstructionSite,
                  Row(ButtonTypeEnum::Click, POISequenceAction::None, "construction_background", std::nullopt,
                      std::nullopt, {{POIFunctionEnum::Contribute, C::CONTRIBUTE_LOC_KEY}}, 1.0F));
    table.emplace(PoiTypeCase::NeutralBase,
                  Row(ButtonTypeEnum::Click, POISequenceAction::Open, "crime_background", "crime_transition",
                      "crime_interaction", {{POIFunctionEnum::Claim, C::CLAIM_LOC_KEY}}, 1.0F));
    table.emplace(PoiTypeCase::FactionBase,
                  Row(ButtonTypeEnum::Click, POISequenceAction::None, "enemy_background", std::string(), std::string(),
                      {{POIFunctionEnum::Combat, C::ATTACK_LOC_KEY}}, 1.0F));
    return table;
}

} // namespace

const std::map<PoiTypeCase, POIConfiguration>& Configurations::ConfigurationDictionary()
{
    // Built on the first call and constant afterwards, so references and pointers into the table
    // stay valid until the program's static objects are destroyed.
    static const std::map<PoiTypeCase, POIConfiguration> s_table = Build();
    return s_table;
}

const POIConfiguration* Configurations::Find(PoiTypeCase kind)
{
    const auto& table = ConfigurationDictionary();
    const auto found = table.find(kind);
    // A kind without a row gives null, so callers must test the result; the pointer is borrowed
    // from the table and must not be deleted.
    return found != table.end() ? &found->second : nullptr;
}

} // namespace Ruvadi::UI::Screens
