/*
 * Keeps one combatant's figures by value and hands them out through the ICharacterData getters.
 * Name, level and consumables come in through the constructor and have no setter, while the chosen
 * abilities and the hero attributes can be replaced later. Getters that return a reference or a
 * pointer refer to this object's own members, so their results must not outlive it, and a later
 * setter call changes what they show.
 */
#pragma once
// The one ICharacterData: a value made by whoever builds a fight or shows a hero's figures. The name "-- null --"
// marks an empty team slot (kEmptySlotName).

#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/rules/ICharacterData.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{

class GeneralCombatCharacterData final : public ICharacterData
{
public:
    static constexpr const char* kEmptySlotName = "-- null --";

    // An absent consumables list becomes an empty one.
    GeneralCombatCharacterData(std::string name, int level,
                               std::optional<std::vector<Protos::Gmt::VaultItemProto>> preCombatConsumablesEquipped,
                               std::string chosenAction01, std::string chosenAction02);

    [[nodiscard]] std::string ToString() const override { return m_name; }
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] int Level() const override { return m_level; }
    [[nodiscard]] const std::vector<Protos::Gmt::VaultItemProto>& PreCombatConsumablesEquipped() const override
    {
        return m_consumables;
    }
    [[nodiscard]] const std::string& Ref_Action_AB01Chosen() const override { return m_action01; }
    [[nodiscard]] const std::string& Ref_Action_AB02Chosen() const override { return m_action02; }
    [[nodiscard]] const Protos::Gmt::HeroAttributesProto* PlayerAttributes() const override
    {
        // Points into the optional itself: the pointer dangles once the attributes are cleared or
        // this object is destroyed, so callers read it at once or copy the value.
        return m_attributes ? &*m_attributes : nullptr;
    }

    void SetRef_Action_AB01Chosen(std::string id) { m_action01 = std::move(id); }
    void SetRef_Action_AB02Chosen(std::string id) { m_action02 = std::move(id); }
    void SetPlayerAttributes(std::optional<Protos::Gmt::HeroAttributesProto> attributes)
    {
        // Passing std::nullopt clears the attributes, after which PlayerAttributes returns null.
        m_attributes = std::move(attributes);
    }

private:
    std::string m_name;
    int m_level;
    std::vector<Protos::Gmt::VaultItemProto> m_consumables;
    std::string m_action01;
    std::string m_action02;
    std::optional<Protos::Gmt::HeroAttributesProto> m_attributes;
};

} // namespace Ruvadi::State::Rules
