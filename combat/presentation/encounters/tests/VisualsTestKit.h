#pragma once
// What the tests of the combat visuals manager stand on: the template fixtures in a store installed for the
// fixture's life, a screen stack, a runner factory whose runners record what they are asked, an outcome reporter,
// a fight variant, the player's damage record and the road observer. Test-only.

#include "combat/core/tests/BuilderTestSupport.h"
#include "combat/presentation/api/ICombatRPCMetaData.h"
#include "combat/presentation/api/ICombatRunner.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "core/Singleton.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

namespace G = Protos::Gmt::Combat;

// A screen stack: Push and Pop as the UI manager's history does, the current screen its top.
class ScreenStack final : public UI::Framework::Testing::QuietUIManager
{
public:
    std::vector<std::string> Screens;
    int Pops = 0;

    void Pop(bool) override
    {
        ++Pops;
        if (!Screens.empty())
            Screens.pop_back();
    }
    void Push(std::shared_ptr<UI::Framework::UIScreenData> screen) override { Screens.push_back(screen->ScreenId()); }
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override
    {
        if (Screens.empty())
            return nullptr;
        return std::make_shared<UI::Framework::UIScreenData>(Screens.back(), UI::Framework::UIScreenData::ContextMap{},
                                                             true, std::nullopt, false, "");
    }
};

// What one runner was asked, kept by the factory beyond the runner's life.
struct RunnerLog
{
    std::shared_ptr<G::CombatCoreDataProto> Data;
    G::CombatConstantsProto Constants;
    std::shared_ptr<IVisualsGameMode> GameMode;
    std::vector<bool> Starts; // isPlayerExperienceQueue of each start
    int StartsReturned = 0;
    int Disposes = 0;
    std::vector<float> Speeds;
    std::vector<bool> SlowMo;
};

class RecordingRunner final : public ICombatRunner
{
public:
    RecordingRunner(RunnerLog& log, std::function<void()> onStart) : m_log(log), m_onStart(std::move(onStart)) {}

    void SetGameMode(std::shared_ptr<IVisualsGameMode> gameMode) override { m_log.GameMode = std::move(gameMode); }
    void Start(bool isPlayerExperienceQueue) override
    {
        m_log.Starts.push_back(isPlayerExperienceQueue);
        if (m_onStart)
            m_onStart();
        // Reads the runner's own member after whatever the start did: a freed runner shows under the sanitizers.
        m_log.StartsReturned += m_live ? 1 : 0;
    }
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override
    {
        return Consumables;
    }
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return 12; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return 5; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_available; }
    void SetSlowMo(bool enableSlowMo) override { m_log.SlowMo.push_back(enableSlowMo); }
    void SetCharacterAnimationSpeed(float speed) override { m_log.Speeds.push_back(speed); }
    void Dispose() override { ++m_log.Disposes; }

    std::vector<Protos::Rpc::ConsumableToSpend> Consumables;

private:
    RunnerLog& m_log;
    std::function<void()> m_onStart;
    ConsumableList m_available;
    bool m_live = true;
};

class RecordingRunnerFactory final : public ICombatRunnerFactory
{
public:
    std::vector<std::unique_ptr<RunnerLog>> Runners;
    std::function<void()> OnStart; // what each runner does inside its Start
    std::vector<Protos::Rpc::ConsumableToSpend> Consumables;

    [[nodiscard]] std::unique_ptr<ICombatRunner> MakeRunner(std::shared_ptr<G::CombatCoreDataProto> data,
                                                            const G::CombatConstantsProto& constants,
                                                            const Ruvadi::Core::LogGroup&) override
    {
        auto& log = *Runners.emplace_back(std::make_unique<RunnerLog>());
        log.Data = std::move(data);
        log.Constants = constants;
        auto runner = std::make_unique<RecordingRunner>(log, OnStart);
        runner->Consumables = Consumables;
        return runner;
    }
};

class RecordingReporter final : public ICombatRPCMetaData
{
public:
    struct Call
    {
        bool Won = false;
        std::vector<Protos::Rpc::ConsumableToSpend> Consumables;
        std::vector<std::string> Equipables;
        std::int32_t Health = 0;
        std::int32_t Shield = 0;
        std::vector<std::string> Characters; // "-" for an empty slot
    };
    std::vector<Call> Calls;
    std::function<void()> OnCall; // what the report sets off, before it returns

    void OnFinishCombat(bool didPlayerWin, const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                        const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                        std::int32_t playerShieldDam, const CharacterList& charactersUsed) override
    {
        Call call{didPlayerWin, consumables, equipablesUsed, playerHealthDam, playerShieldDam, {}};
        for (const auto& character : charactersUsed)
            call.Characters.push_back(character != nullptr ? character->Name() : "-");
        Calls.push_back(std::move(call));
        if (OnCall)
            OnCall();
    }
};

// A fight variant that names its own environment in the copy it is given and notes what it saw.
class MarkingGameMode final : public IVisualsGameMode
{
public:
    std::vector<bool> InjectedBeforeEnemies; // per injection: team B's characters not yet resolved
    int CharacterSelects = 0;

    [[nodiscard]] int PlayerLevel() const override { return 1; }
    void OnCcodInjection(G::CombatCoreDataProto& data) override
    {
        bool unresolved = true;
        for (const auto& wave : data.TeamB)
            for (const auto& row : wave.Rows)
                for (const auto& actor : row.Actor)
                    for (const auto& character : actor.CharacterData)
                        unresolved = unresolved && !character.CharacterGmt.HasValue();
        InjectedBeforeEnemies.push_back(unresolved);
        data.RefEnvEnvironmentName = "Env_Marked";
    }
    void OnCharacterSelect(const G::CombatCoreDataProto&) override { ++CharacterSelects; }
    void OnCombatResolution(bool) override {}
};

// The player's profile record with its lasting damage, and no other record.
class ProfileInventory final : public State::IInventoryManager
{
public:
    Protos::PlayerProfileProto Profile;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::PlayerProfileProto>() || key != "true")
            return std::nullopt;
        return Protocol::RefTo(Profile);
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(
            Ruvadi::Core::ErrorCode::Internal, "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
};

class RecordingRoad final : public IEncounterRoadObserver
{
public:
    struct Prepared
    {
        std::string Id;
        std::int32_t CrLevel = 0;
        std::int32_t Waves = 0;
        friend bool operator==(const Prepared&, const Prepared&) = default;
    };
    std::vector<Prepared> Calls;

    RecordingRoad() { EncounterRoad::SetObserver(this); }
    ~RecordingRoad() override { EncounterRoad::SetObserver(nullptr); }
    RecordingRoad(const RecordingRoad&) = delete;
    RecordingRoad& operator=(const RecordingRoad&) = delete;

    void OnCombatPrepared(std::string_view id, std::int32_t crLevel, std::int32_t waves) override
    {
        Calls.push_back({std::string(id), crLevel, waves});
    }
};

// The fixture templates with the enemies of "Fixture" at level 3 and its player's actor holding the avatar and two
// ally slots; "Grunt" serves as the hero of a slot.
inline Combat::Core::Testing::Envelopes StreetTemplates()
{
    auto list = Combat::Core::Testing::FixtureTemplates();
    auto& fight = Combat::Core::Testing::At(list, "CCOD_Fixture");
    auto& data = fight.MutableCombatCoreData();
    Combat::Core::Testing::At(list, "CCOCV_Grunt_Npc")
        .MutableCombatCoreCharVersion()
        .MutableNpc()
        .CharacterLevel.Mutable()
        .SetCharacterLevel(3);
    // As a hero the Grunt fights with the avatar's figures.
    auto& collectible =
        Combat::Core::Testing::At(list, "CCOC_Grunt").MutableCombatCoreCharacter().Version.emplace_back();
    collectible.SetRefCcocvVersion("PlayerAvatar_Default");
    collectible.Tag = G::CharacterVersionTags::CCO_DEFAULT_COLLECTIBLE;
    auto& player = data.TeamA.front().Rows.front().Actor.front();
    for (int slot = 0; slot < 2; ++slot)
    {
        auto& ally = player.CharacterData.emplace_back();
        G::NonAvatarCharacterProto character;
        character.VersionTag = G::CharacterVersionTags::CCO_DEFAULT_COLLECTIBLE;
        ally.SetCharacter(std::move(character));
        ally.CharacterLevel.Mutable().SetCharacterLevel(1);
    }
    return list;
}

} // namespace Ruvadi::Combat::Presentation::Testing
