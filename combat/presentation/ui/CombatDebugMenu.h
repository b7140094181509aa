#pragma once
// A developer's test fight: set up in a debug scene with the friendly heroes to fight with, it starts the fight of
// the template "LargeWaveTest" with those heroes at level 1, one the server never hears of. Compiled only into
// development builds. Main thread only.
//
//     auto& menu = object.AddComponent<CombatDebugMenu>();
//     menu.FriendlyCharacters = {"PlayerAvatar", "Hero_Vex"};
//     menu.StartDebugCombat();

#include "engine/Component.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/rules/ICharacterData.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatVisualsSettings;

class CombatDebugMenu final : public Engine::Component
{
public:
    static constexpr const char* DEBUG_COMBAT_ID = "LargeWaveTest";

    // One friendly hero of the test fight: a name and a level, no consumables and no chosen abilities.
    class DebugCharacterData final : public State::Rules::ICharacterData
    {
    public:
        DebugCharacterData(std::string name, int level,
                           std::vector<Protos::Gmt::VaultItemProto> preCombatConsumablesEquipped = {});
        ~DebugCharacterData() override;

        [[nodiscard]] std::string ToString() const override { return m_name; }
        [[nodiscard]] const std::string& Name() const override { return m_name; }
        [[nodiscard]] int Level() const override { return m_level; }
        [[nodiscard]] const std::vector<Protos::Gmt::VaultItemProto>& PreCombatConsumablesEquipped() const override
        {
            return m_consumables;
        }
        [[nodiscard]] const std::string& Ref_Action_AB01Chosen() const override { return m_noAbility; }
        [[nodiscard]] const std::string& Ref_Action_AB02Chosen() const override { return m_noAbility; }
        [[nodiscard]] const Protos::Gmt::HeroAttributesProto* PlayerAttributes() const override { return nullptr; }

    private:
        std::string m_name;
        int m_level = 1;
        std::vector<Protos::Gmt::VaultItemProto> m_consumables;
        std::string m_noAbility;
    };

    struct Enemy
    {
        std::string Id;
        int Level = 1;
    };
    struct Row
    {
        std::vector<Enemy> Enemies;
    };
    struct Wave
    {
        std::vector<Row> Rows;
    };

    // Before the combat visuals manager is ready: "Not Ready" in the engine log and nothing else. Otherwise the
    // test fight is prepared from its template, the heroes fill the player's side, and it starts without an
    // outcome reporter. A missing template starts nothing (logged).
    void StartDebugCombat();

    CombatVisualsSettings* CombatSettings = nullptr; // authored with the scene; not read
    std::vector<Wave> DebugEnemyWave;                // authored with the scene; not read
    std::vector<std::string> FriendlyCharacters;
};

} // namespace Ruvadi::Combat::Presentation
