#pragma once
// The slot helper of ability loadouts: the ability in one of a hero's ability slots (owner the hero's id), and the
// commit of an ability to a slot through the ability loadout manager. Its full list pairs every unlocked ability
// with its hero: one item per unlocked ability of each hero of the roster, in roster order, owner the hero. Main
// thread only.
//
//     AbilitySlotHelper helper;
//     helper.ConfirmSetLoadoutOption("Vex", "Ability_Strike", 1, onSuccess, onFailure);

#include "combat/presentation/ui/LoadoutSlotHelper.h"

namespace Ruvadi::Combat::Presentation
{

class AbilitySlotHelper : public LoadoutSlotHelper
{
public:
    static constexpr const char* HEADER_TEXT = "Choose an Ability";
    static constexpr const char* VALUE_HEADER_TEXT = "Tier";

    [[nodiscard]] std::unique_ptr<LoadoutSlotData> GetCurrentSlotData(std::int32_t slot,
                                                                      const std::string& owner) const override;
    [[nodiscard]] ItemList GetAllItemSubControllers(const std::string& parentControllerId, SelectCallback onSelect,
                                                    const Ruvadi::Core::FilterControl* filterRules) override;
    [[nodiscard]] bool SetComparisonData(std::int32_t /*slot*/) override { return false; }
    [[nodiscard]] bool SetComparisonData(const std::string& /*id*/) override { return false; }
    // An empty charId fails at once without a request; no itemId clears the slot.
    void ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId, std::int32_t slot,
                                 Callback onSuccess, FailureCallback onFailure) override;
    [[nodiscard]] std::string GetHeaderText() const override { return HEADER_TEXT; }
    [[nodiscard]] std::optional<std::string> FEATURE_BADGE_ID() const override { return std::nullopt; }

    // The description of an ability in a slot: its name key, description, faction bonuses, icon and tier.
    [[nodiscard]] static LoadoutSlotData CreateAbilityLoadoutSlotData(const std::string& ownerId, const std::string& id,
                                                                      std::int32_t slot, std::int32_t abilityLevel);
};

} // namespace Ruvadi::Combat::Presentation
