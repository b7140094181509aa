/*
 * Prints the landed player's waiting messages and badges and, when a seed was given, fills an
 * encounter's fight from its pools and prints the outcome. LateUpdate waits for the landing, then
 * does all the work in one frame and finishes, so the seed is the only thing the road carries
 * between frames. PrintDraws stands apart: it uses nothing of the road or the runtime and runs the
 * same type of generator from a seed alone.
 */
#include "roads/economy/PoolRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/inventory/BadgeMessage.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IMessageManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/MessageName.h"
#include "state/rules/CharacterPoolHelper.h"
#include "state/rules/CombatDifficultyMeterHelper.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/IValueCurveManager.h"
#include "state/rules/PoolRandomizer.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[pool-road]";
// The interface's features that carry badges.
constexpr std::array<const char*, 3> kBadgeFeatures = {"Map", "Roster", "Vault"};

// The payload type of each message kind, in kind order.
std::array<const Protocol::MessageInfo*, 8> MessageKinds()
{
    namespace Messages = Protos::Inventory::Messages;
    // This is also the order of the printed line. The size is part of the return type: a ninth
    // entry would not compile until it is raised, and an entry removed without lowering it leaves
    // a null pointer that PrintMessagesAndBadges would dereference.
    return {&Messages::PlayerLevelUp::kMessageInfo,
            &Messages::CharacterLevelUp::kMessageInfo,
            &Messages::CharacterUnlock::kMessageInfo,
            &Messages::SimpleTextToast::kMessageInfo,
            &Messages::BadgeMessage::kMessageInfo,
            &Messages::VaultOverflowMessage::kMessageInfo,
            &Messages::VaultOverflowPopupMessage::kMessageInfo,
            &Messages::CharacterRankUp::kMessageInfo};
}

} // namespace

void PoolRoad::PrintDraws(std::int32_t seed, std::int64_t count, std::ostream& out)
{
    // The generator is local, so each call starts again from the seed. A count of 0 prints just
    // the line end.
    State::Rules::PoolRandomizer random(seed);
    for (std::int64_t i = 0; i < count; ++i)
        out << (i == 0 ? "" : " ") << random.Next();
    out << '\n';
}

void PoolRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The messages and badges are printed once landed; only a pooled fight asked for is work the run waits for.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<PoolRoad>(options.PoolFightSeed ? Asked::Yes : Asked::No);
    road.m_poolFightSeed = options.PoolFightSeed;
}

void PoolRoad::LateUpdate()
{
    // Finish at the end makes this test return early from then on, so the lines are printed once
    // and not every frame.
    if (Finished() || !Landed())
        return;
    PrintMessagesAndBadges();
    // PoolFight catches its own std::exception, so Finish below is also reached when the fight
    // could not be filled.
    if (m_poolFightSeed)
        PoolFight(*m_poolFightSeed);
    Finish();
}

void PoolRoad::PrintMessagesAndBadges() const
{
    const auto* messages = Core::Singleton<State::IMessageManager>::Get(); // a boot without the game's managers
    if (messages == nullptr)
        return;
    std::string waiting;
    // Kinds with nothing queued are left out, and the line says "none" if that leaves nothing. The
    // badge line differs: it lists all its features, even those at 0.
    for (const auto* kind : MessageKinds())
        if (const int count = messages->GetMessageQueueCountOfType(*kind); count > 0)
            waiting +=
                (waiting.empty() ? "" : ", ") + std::string(State::SimpleName(*kind)) + " " + std::to_string(count);
    AppLog().Info("messages: {0}", waiting.empty() ? std::string("none") : waiting);
    std::string badges;
    for (const auto* feature : kBadgeFeatures)
        badges += (badges.empty() ? "" : ", ") + std::string(feature) + " " +
                  std::to_string(messages->GetAllBadgesMatchingFeature(feature, false).size());
    AppLog().Info("badges: {0}", badges);
}

void PoolRoad::PoolFight(std::int32_t seed) const
{
    // One try covers the whole fight. Whichever step throws, the lines already printed stay and
    // the error is logged with its seed.
    try
    {
        const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
        const auto& encounter = gmt.Get<Protos::Gmt::EncounterCombatProto>(kEncounter);
        // Plain auto makes a copy. The pools are filled into this fight in place, and the shared
        // table's own entry must keep its unfilled form for later readers.
        auto fight =
            gmt.Get<Protos::Gmt::Combat::CombatCoreDataProto>(encounter.EncounterDetails->RefCcodCombatCoreData);
        const int playerLevel = Core::Singleton<State::IPlayerManager>::Require().PlayerLevel();
        State::Rules::PoolRandomizer random(seed);
        State::Rules::CharacterPoolHelper::PopulateDetailsFromEncounterPool(
            fight, encounter, random, gmt, playerLevel, Core::Singleton<State::Rules::IValueCurveManager>::Require());
        // Indices count from 0, so the first possible slot is 0.0.0. An actor without character
        // data prints no line, but those after it keep their numbers; of several entries only the
        // first is printed.
        for (std::size_t w = 0; w < fight.TeamB.size(); ++w)
            for (std::size_t r = 0; r < fight.TeamB[w].Rows.size(); ++r)
                for (std::size_t a = 0; a < fight.TeamB[w].Rows[r].Actor.size(); ++a)
                {
                    const auto& entries = fight.TeamB[w].Rows[r].Actor[a].CharacterData;
                    if (entries.empty())
                        continue;
                    const auto& entry = entries.front();
                    AppLog().Info(
                        "enemy slot {0}.{1}.{2}: {3} {4} level {5}", w, r, a, entry.Character().RefCcocCharacterId,
                        Protocol::EnumName(entry.Character().VersionTag), entry.CharacterLevel->CharacterLevel());
                }
        AppLog().Info("fight environment {0}", fight.RefEnvEnvironmentName);
        // Tested this late so that the enemies and the environment are printed even when the
        // difficulty can't be worked out.
        if (Core::Singleton<State::IConditionalManager>::Get() == nullptr) // logged as an error below
        {
            AppLog().Error("fight difficulty: no condition service to read the spawn conditions");
            return;
        }
        // The player's own character, then the heroes of the loadout in slot order.
        std::vector<State::Rules::GeneralCombatCharacterData> team;
        team.emplace_back(std::string(State::IRosterManager::AVATAR_NAME), playerLevel, std::nullopt, std::string(),
                          std::string());
        if (const auto* roster = Core::Singleton<State::IRosterManager>::Get()) // none: the avatar alone
            for (const auto& [slot, key] : roster->GetCharactersInLoadout())
                team.emplace_back(key, roster->GetPlayerCharacterLevel(key, nullptr), std::nullopt, std::string(),
                                  std::string());
        // Holds pointers into team, so it is filled only after the last emplace_back: a vector
        // that grows moves its elements and would leave earlier pointers dangling. For the same
        // reason team has to outlive the call below.
        std::vector<const State::Rules::ICharacterData*> members;
        for (const auto& member : team)
            members.push_back(&member);
        AppLog().Info("fight difficulty {0}",
                      State::Rules::CombatDifficultyMeterHelper::GetDifficultyFillAmount(fight, members));
    }
    catch (const std::exception& error)
    {
        AppLog().Error("pool fight {0}: {1}", seed, error.what());
    }
}

} // namespace Ruvadi::App
