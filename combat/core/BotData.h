#pragma once
// An opponent that plays like a player, made from a bot preset template: the avatar's id, difficulty, level and
// chosen abilities, its allies, its look, and the character data the fight builder resolves its characters with.
// It writes its identity and levels into a fight record prepared for bot fights. A value; main thread.
//
//     auto bot = BotData::Create("Rival", preset, playerLevel, gmt, curves, /*standalone*/ false, nullptr);
//     if (bot) { auto written = bot->UpdateCCODWithValues(record); }

#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
}
namespace Ruvadi::State::Rules
{
class IValueCurveManager;
}

namespace Ruvadi::Combat::Core
{

class IRandomAvatarSource;

class BotData
{
public:
    // Fails when the preset names an avatar look that is not a template.
    [[nodiscard]] static Ruvadi::Core::Result<BotData>
    Create(std::string id, const Protos::Gmt::Combat::CombatCoreBots& preset, int playerLevel,
           const State::IGmtManager& gmtManager, const State::Rules::IValueCurveManager* valueCurveManager,
           bool botStandalone, const IRandomAvatarSource* randomLooks);

    // A fixed level as it is; a curve's value at the player's level (1 when the curve is missing or no curve
    // service is given); 1 for a rule without a case.
    [[nodiscard]] static int GetCharacterLevel(const Protos::Gmt::Combat::CharacterLevelProto& level, int playerLevel,
                                               const State::IGmtManager& gmtManager,
                                               const State::Rules::IValueCurveManager* valueCurveManager);

    // Writes the avatar (id, fixed level, look) into the first character of team B's first actor and each further
    // entry's name and level into the actor's next characters. Fails, changing nothing, when the record has no
    // such actor, its first character is not an avatar or it holds fewer characters than the entries.
    [[nodiscard]] Ruvadi::Core::Result<void>
    UpdateCCODWithValues(Protos::Gmt::Combat::CombatCoreDataProto& record) const;

    std::string OpponentAvatarID;
    Protos::Gmt::Combat::DifficultyTag DifficultyTag{};
    int Level = 1;
    std::string Ref_Action_AB01Chosen;
    std::string Ref_Action_AB02Chosen;
    std::vector<Protos::Gmt::Combat::BotAllyWrapper> BotAllyWrappers;
    std::vector<State::Rules::GeneralCombatCharacterData> CharacterDatas;
    std::optional<Protos::Gmt::PlayerAvatar> ModelRef;
};

} // namespace Ruvadi::Combat::Core
