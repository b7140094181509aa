/*
 * Waits for the landing, then resolves the asked name, builds the fight and plays it to its end
 * within a single LateUpdate call. LateUpdate goes through TemplateName and PlayFight; PlayFight
 * calls BuildFight, which gathers the managers' data into a FightRequest, and then hands the built
 * record and constants to FightDriver. Failures travel up as Result messages, and LateUpdate puts
 * them in the line that ends the step. The static methods keep no state of their own but read the
 * installed managers, so those must be up before a build.
 */
#include "roads/combat/FightRoad.h"

#include "app/common/AppLog.h"
#include "combat/core/FightAssembly.h"
#include "combat/core/FightDriver.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "roads/base/KnownNames.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/IValueCurveManager.h"
#include "state/rules/ValueCurveManager.h"

namespace Ruvadi::App
{
namespace
{
constexpr const char* kObjectName = "[fight]";
} // namespace

void FightRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.Fight.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<FightRoad>();
    road.m_fight = options.Fight;
}

void FightRoad::LateUpdate()
{
    // Each path below ends in a finish, so later frames stop here and the fight is played once.
    if (Finished() || !Landed())
        return;
    // Present once landed: the templates came with the landing.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: reported by the build
    // With no template store the name passes unchecked, which lets BuildFight report the missing
    // manager. It also means that an empty name below implies a non-null templates, which the
    // KnownNames call relies on.
    const auto name = templates != nullptr ? TemplateName(*templates, m_fight) : std::optional<std::string>(m_fight);
    if (!name)
        return FinishWithLine(
            Core::Format("fight {0}: not built: No CombatCoreDataProto entry named '{0}' found", Core::Echo(m_fight)),
            KnownNames("fights", templates->NamesOf<Protos::Gmt::Combat::CombatCoreDataProto>()));
    const auto played = PlayFight(*name);
    if (!played)
        return FinishWithLine(Core::Format("fight {0}: {1}", Core::Echo(m_fight), played.Error().Message));
    AppLog().Info("fight {0}: {1}", Core::Echo(m_fight), played->Summary);
    AppLog().Info("fight {0}: {1}", Core::Echo(m_fight), played->Outcome);
    Finish();
}

std::optional<std::string> FightRoad::TemplateName(const State::IGmtManager& templates, std::string_view asked)
{
    using Protos::Gmt::Combat::CombatCoreDataProto;
    // The exact name is tried before the prefix is cut, so a fight whose own name begins with the
    // prefix is still found under it.
    if (templates.TryGet<CombatCoreDataProto>(asked) != nullptr)
        return std::string(asked);
    const std::string lead = State::IGmtManager::KeyOf<CombatCoreDataProto>("");
    // Cutting the prefix is not enough: the rest must be the name of a fight too, otherwise the
    // answer is none.
    if (asked.starts_with(lead) && templates.TryGet<CombatCoreDataProto>(asked.substr(lead.size())) != nullptr)
        return std::string(asked.substr(lead.size()));
    return std::nullopt;
}

Core::Result<Combat::Core::BuiltFight> FightRoad::BuildFight(const std::string& name)
{
    const auto notBuilt = [](std::string why)
    {
        return Core::Result<Combat::Core::BuiltFight>::Fail(Core::ErrorCode::InvalidInput,
                                                            std::string("not built: ") + why);
    };
    using namespace Combat::Core;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get();             // each absence is reported below
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // as the templates
    auto* player = Core::Singleton<State::IPlayerManager>::Get();             // as the templates
    if (gmt == nullptr || inventory == nullptr || player == nullptr)
        return notBuilt("the template, inventory and player managers are not all up");
    // The request points to these fallback curves and to the avatar below, so both locals must
    // stay alive until Build has returned.
    const State::Rules::ValueCurveManager ownCurves;
    const auto* curves = Core::Singleton<State::Rules::IValueCurveManager>::Get(); // none: the road's own
    const int level = player->PlayerLevel();
    const State::Rules::GeneralCombatCharacterData avatar("PlayerAvatar", level, std::nullopt, "", "");

    FightRequest request;
    request.FightName = name;
    request.Characters = {&avatar};
    request.ValueCurves = ValueCurveData{curves != nullptr ? curves : &ownCurves, level};
    request.Conditions = Core::Singleton<State::IConditionalManager>::Get(); // none: no conditions
    // The gear attribute points: the builder reads the registered player manager itself.
    request.DamageHistory = State::Rules::CombatStatCalculator::GetPlayerDamageHistory(*inventory);
    auto walk = inventory->Enumerate<Protos::Inventory::PlayerVaultItem>();
    // The walk stops when MoveNext fails as well as at the end. Entries with no quantity left, or
    // whose id has no item template, are not offered to the build.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& owned = walk.Current();
        if (owned.Quantity <= 0)
            continue;
        // OwnedItems is keyed by item id and holds the template, not the amount, so two entries of
        // one item fall together.
        if (const auto* item = gmt->TryGet<Protos::Gmt::VaultItemProto>(owned.RefViId))
            request.OwnedItems[owned.RefViId] = *item;
    }
    // As the line-up does: a slot of the player's actor that no chosen character fills brings nobody.
    request.UpdateEnemyLevel = [chosen = request.Characters.size()](Protos::Gmt::Combat::CombatCoreDataProto& record)
    {
        // Only the first actor of team A's first row is trimmed; a record without one is left as
        // it is.
        if (record.TeamA.empty() || record.TeamA.front().Rows.empty() ||
            record.TeamA.front().Rows.front().Actor.empty())
            return;
        auto& wrappers = record.TeamA.front().Rows.front().Actor.front().CharacterData;
        // chosen is 1 here, the avatar alone: an actor with three CharacterData entries keeps the
        // first and loses two, and one with a single entry or none is untouched. The comparison
        // also keeps begin() + chosen inside the vector.
        if (wrappers.size() > chosen)
            wrappers.erase(wrappers.begin() + static_cast<std::ptrdiff_t>(chosen), wrappers.end());
    };
    auto built = FightAssembly::Build(*gmt, request);
    if (!built)
        return notBuilt(built.Error().Message);
    return built;
}

Core::Result<FightRoad::Played> FightRoad::PlayFight(const std::string& name)
{
    using namespace Combat::Core;
    auto built = BuildFight(name);
    if (!built)
        return Core::Result<Played>::Fail(built.Error().Code, built.Error().Message);
    // Present: the fight was built with them.
    auto& player = Core::Singleton<State::IPlayerManager>::Require();
    const auto& inventory = Core::Singleton<State::IInventoryManager>::Require();
    // The level and damage read here are for the summary line; the fight took its own in
    // BuildFight.
    const int level = player.PlayerLevel();
    const auto damage = State::Rules::CombatStatCalculator::GetPlayerDamageHistory(inventory);
    // Stays 0 when the player has no attributes to give.
    int gearPoints = 0;
    if (const auto points = player.GetPlayerAttributes())
        gearPoints = points->AgilitySkillpoints + points->CharismaSkillpoints + points->DurabilitySkillpoints +
                     points->GeniusSkillpoints + points->MightAttributeSkillpoints + points->PerceptionSkillpoints;
    const FightFixture fixture{name, built->Record, built->Constants};
    const FightOutcome outcome = FightDriver::Run(fixture, std::nullopt, FightMode::Driver, true);
    Played played;
    played.Summary =
        Core::Format("level {0}, gear points {1}, in-combat consumables {2}, damage taken {3}: {4}", level, gearPoints,
                     built->Consumables.ConsumablesOwned.size(), damage.health_damage, outcome.Summary());
    using Team = Protos::Gmt::Combat::CombatTeam;
    // A winner that is neither side means an undecided fight. The count is team A's turns in each
    // case, so a loss with TeamATurns at 7 reads "lost in 7 turns".
    played.Outcome = outcome.Winner == Team::CCO_T_TEAMA ? Core::Format("won in {0} turns", outcome.TeamATurns)
                     : outcome.Winner == Team::CCO_T_ENEMIES_OR_TEAMB
                         ? Core::Format("lost in {0} turns", outcome.TeamATurns)
                         : Core::Format("undecided after {0} turns", outcome.TeamATurns);
    return played;
}

} // namespace Ruvadi::App
