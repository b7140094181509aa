#pragma once
// The system that owns the fight being prepared or played ("combat_visuals_manager", after "gmt_manager" and
// "asset_loader"): it assembles a fight's record on a copy of the combat template with the fight builder's steps,
// fills the player's side from the chosen line-up, runs the fight through a runner made by the
// ICombatRunnerFactory in the service locator, and on the runner's finish reports the outcome and closes the combat
// screens. It keeps what every fight shares: the prop-to-animation-kit map, the crime-type cinematics, the avatar's
// fighting styles and the characters' animation speed, and lends the line-up cache of CharacterDataHelper to the
// service locator while it runs. Installed under ICombatVisualsManager at boot; main thread only.
//
//     CombatVisualsManager::Create();   // the boot row
//     visuals.SetActiveCombatData("CCOD_Street", nullptr, nullptr, &wrapper);
//     visuals.SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));
//     visuals.StartCombat(std::nullopt, reporter, false);

#include "combat/core/ValueCurveData.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/encounters/CharacterDataCache.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "core/Singleton.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::State
{
class IConditionalManager;
class IGmtManager;
} // namespace Ruvadi::State

namespace Ruvadi::Protos::Common
{
class AbilityInfo;
}

namespace Ruvadi::Combat::Presentation
{

class CombatVisualsManager final : public Ruvadi::Core::ISystem, public ICombatVisualsManager
{
public:
    static constexpr std::string_view kSystemName = "combat_visuals_manager";
    static constexpr std::array<std::string_view, 2> kDependencies{"gmt_manager", "asset_loader"};
    static constexpr std::string_view COMBAT_INTRO_MAP = "CrimeEntryMap";
    static constexpr std::string_view COMBAT_ANIM_KIT_MAP = "CombatAnimKitMap";
    static constexpr std::string_view DEFAULT_CONSTANTS = "Default";
    static constexpr std::string_view DEBUG_COMBAT = "Debug_CC_SPECIAL";
    static constexpr std::string_view CHARACTER_SELECT_SCREEN = "combatcharacterselect";

    struct RegisterAsSystem
    {
    };

    // A manager that registers no system (tools, tests).
    CombatVisualsManager();
    // The running game's manager: registers the system with its dependencies.
    explicit CombatVisualsManager(RegisterAsSystem);
    CombatVisualsManager(const CombatVisualsManager&) = delete;
    CombatVisualsManager& operator=(const CombatVisualsManager&) = delete;
    ~CombatVisualsManager() override;

    // At boot: makes the running game's manager and installs it under ICombatVisualsManager.
    static void Create();

    // --- The system
    // Starts loading the shared assets, lends the line-up cache and follows the characters' changes; done at once.
    Ruvadi::Core::RepeatCall Startup(float deltaTime) override;
    // Drops the fight, its runner and everything kept for it, and unloads the shared assets.
    Ruvadi::Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override { _ready = true; }
    void BeforeShutdown() override;
    void Dispose() override;

    // --- ICombatVisualsManager
    [[nodiscard]] std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> ActiveCombatData() const override
    {
        return m_activeCombatData;
    }
    void SetActiveCombatDataRecord(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data) override
    {
        m_preparedRecord.reset();
        m_activeCombatData = std::move(data);
    }
    [[nodiscard]] const std::string& ActiveCombatProtoId() const override { return m_activeCombatProtoId; }
    void SetActiveCombatProtoId(std::string id) override { m_activeCombatProtoId = std::move(id); }
    [[nodiscard]] const Protos::Gmt::Combat::CombatConstantsProto* ActiveCombatConstantsProto() const override
    {
        return _activeCombatConstantsProto.get();
    }
    [[nodiscard]] const CharacterList& ActiveCombatChosenCharacters() const override
    {
        return _activeCombatChosenCharacters;
    }
    [[nodiscard]] ICombatRunner* Runner() const override { return _runner.get(); }
    [[nodiscard]] ICombatRunner::ConsumableList ConsumablesAvailable() const override;
    [[nodiscard]] std::shared_ptr<IVisualsGameMode> GameMode() const override { return _gameMode; }
    [[nodiscard]] const Animation::Events::PropCategoryToAnimKitMap* CombatAnimKitMap() const override;
    [[nodiscard]] const CrimeTypeToCinematicsMap* CrimeCinematicsMap() const override;
    [[nodiscard]] FightingStyleType AvatarFightingStyle() const override { return m_avatarFightingStyle; }
    void SetAvatarFightingStyle(FightingStyleType style) override { m_avatarFightingStyle = style; }
    [[nodiscard]] FightingStyleType AvatarSecondaryFightingStyle() const override
    {
        return m_avatarSecondaryFightingStyle;
    }
    void SetAvatarSecondaryFightingStyle(FightingStyleType style) override { m_avatarSecondaryFightingStyle = style; }
    [[nodiscard]] const Protos::Common::EncounterSource* EncounterSource() const override
    {
        return _encounterSource ? &*_encounterSource : nullptr;
    }
    [[nodiscard]] bool HasActiveCombat() const override { return m_activeCombatData != nullptr; }

    void SetActiveCombatData(const std::string& combatCoreProtoId, std::shared_ptr<IVisualsGameMode> gameMode,
                             const Core::BotData* botData,
                             const State::EncounterSourceWrapper* encounterSourceWrapper) override;
    void CustomDebugCombat(const std::vector<std::string>& enemies, const std::string& environmentName) override;
    void SetSelectedCharacters(CharacterList chosenCharacters) override;
    [[nodiscard]] bool IsReady() const override { return _ready; }
    void StartCombat(std::optional<std::string> combatProtoId, std::shared_ptr<ICombatRPCMetaData> rpcMetaData,
                     bool isPlayerExperienceQueue) override;
    void FinishCombat(bool playerWin) override;
    void ExitCharacterSelect() override;
    [[nodiscard]] Protos::Rpc::CombatInstanceProto GetActiveCombatInstance() const override;
    [[nodiscard]] std::optional<std::string> GetCrimeType() const override;
    [[nodiscard]] std::optional<std::string> GetAbility01Selected() const override;
    [[nodiscard]] std::optional<std::string> GetAbility02Selected() const override;
    void ToggleSlowMo(bool enableSlowMo) override;
    void SetCharacterAnimationSpeed(float speed) override;
    [[nodiscard]] float CharacterAnimationSpeed() const override { return _characterAnimationSpeed; }

    // A new AbilityInfo with those three values.
    [[nodiscard]] static Protos::Common::AbilityInfo CreateAbilityInfo(std::string abilityID, bool isPlayer,
                                                                       std::string characterId);

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();
    // The group handed to every runner ("combat.visuals").
    [[nodiscard]] const Ruvadi::Core::LogGroup& LogGroup() const;

    // The enemy-level step of a fight's preparation, also usable as the fight builder's hook: with a source
    // wrapper, team B becomes exactly the waves that spawn, every character's fixed level raised by the wrapper's
    // challenge level and held at 1 at least; without one nothing changes. conditionalManager may be null: every
    // wave and actor spawns.
    static void UpdateEnemyLevel(Protos::Gmt::Combat::CombatCoreDataProto& record,
                                 const State::EncounterSourceWrapper* encounterSourceWrapper,
                                 const State::IConditionalManager* conditionalManager);

private:
    // The builder's steps on the record and its own constants, in the preparation's order: the game mode's
    // injection, the bot's values (withBotData), the enemies, their levels, the status effects, the constants'
    // targets, the procs and the in-combat consumables. On failure the record is not to be used.
    [[nodiscard]] Ruvadi::Core::Result<void> BuildRecord(const State::IGmtManager& gmt,
                                                         Protos::Gmt::Combat::CombatCoreDataProto& record,
                                                         Protos::Gmt::Combat::CombatConstantsProto& constants,
                                                         const Core::BotData* botData, bool withBotData);
    // Disposes the running fight's runner and keeps it, disposed, until another runner is retired or the manager
    // stops: the runner calls FinishCombat from inside its own update.
    void DisposeRunner();
    void DropRecord();
    void LoadSharedAssets();

    bool _ready = false;
    std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> m_activeCombatData;
    // The record as prepared, before a line-up filled the player's side.
    std::shared_ptr<const Protos::Gmt::Combat::CombatCoreDataProto> m_preparedRecord;
    std::string m_activeCombatProtoId;
    Core::ValueCurveData _valueCurveData;
    std::shared_ptr<ICombatRPCMetaData> _rpcMetaData;
    float _characterAnimationSpeed = 1.0f;
    std::shared_ptr<Boot::Content::IAssetList> _combatAnimAssetList;
    std::shared_ptr<Boot::Content::IAssetList> _combatIntroAssetList;
    const CrimeTypeToCinematicsMap* m_crimeCinematicsMap = nullptr; // held by _combatIntroAssetList
    std::unique_ptr<ICombatRunner> _runner;
    std::unique_ptr<ICombatRunner> m_retiredRunner; // disposed
    std::shared_ptr<IVisualsGameMode> _gameMode;
    std::optional<Protos::Common::EncounterSource> _encounterSource;
    std::optional<State::EncounterSourceWrapper> _encounterSourceWrapper;
    std::shared_ptr<const Protos::Gmt::Combat::CombatConstantsProto> _activeCombatConstantsProto;
    CharacterList _activeCombatChosenCharacters;
    const Animation::Events::PropCategoryToAnimKitMap* m_combatAnimKitMap = nullptr; // held by _combatAnimAssetList
    FightingStyleType m_avatarFightingStyle{};
    FightingStyleType m_avatarSecondaryFightingStyle{};
    CharacterDataCache m_characterDataCache;
    Ruvadi::Core::Singleton<ICharacterDataCache>::Lease m_characterDataCacheSlot;
    Ruvadi::Core::ChList _chList;
    // Tells a load that completes late whether the manager still exists.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Ruvadi::Combat::Presentation
