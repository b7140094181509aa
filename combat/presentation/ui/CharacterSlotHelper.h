#pragma once
// The slot helper of the player's character loadout (owner "PlayerAvatar"): the hero in an ally slot with its
// level and daily use counter, every unlocked hero as list items with its badge, and the commit of a hero to a slot
// through the roster manager. Main thread only.
//
//     CharacterSlotHelper helper;
//     auto current = helper.GetCurrentSlotData(0, "PlayerAvatar");   // null for an empty slot

#include "combat/presentation/ui/LoadoutSlotHelper.h"

namespace Ruvadi::Combat::Presentation
{

class CharacterSlotHelper final : public LoadoutSlotHelper
{
public:
    static constexpr const char* HEADER_TEXT = "Choose an Ally";
    static constexpr const char* BADGE_FEATURE = "CHARACTER";
    static constexpr const char* VALUE_HEADER_TEXT = "Lvl";
    // The template that holds the heroes' combat use limits.
    static constexpr const char* CONFIG_TEMPLATE_ID = "CharacterConfigValues";

    // The owner is ignored: there is one character loadout.
    [[nodiscard]] std::unique_ptr<LoadoutSlotData> GetCurrentSlotData(std::int32_t slot,
                                                                      const std::string& owner) const override;
    [[nodiscard]] ItemList GetAllItemSubControllers(const std::string& parentControllerId, SelectCallback onSelect,
                                                    const Ruvadi::Core::FilterControl* filterRules) override;
    [[nodiscard]] bool SetComparisonData(std::int32_t /*slot*/) override { return false; }
    [[nodiscard]] bool SetComparisonData(const std::string& /*id*/) override { return false; }
    // The hero's badge is cleared as soon as the request is out, whatever the answer.
    void ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId, std::int32_t slot,
                                 Callback onSuccess, FailureCallback onFailure) override;
    [[nodiscard]] std::string GetHeaderText() const override { return HEADER_TEXT; }
    [[nodiscard]] std::optional<std::string> FEATURE_BADGE_ID() const override { return BADGE_FEATURE; }

    // The description of a hero in a slot (slot -1: an entry of the full list): name, portrait, level and the
    // daily uses left of its maximum (-1/-1 and no counter without a limit).
    [[nodiscard]] static LoadoutSlotData CreateCharacterLoadoutSlotData(const std::string& charId, std::int32_t slot);
};

} // namespace Ruvadi::Combat::Presentation
