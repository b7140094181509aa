#pragma once
// The system "encounter_manager": the one entry through which the map, the spawn screens, the faction bases and the
// queue start an encounter. It refuses a repeated, empty, unknown or queue-blocked start, records the encounter as
// the active one and dispatches on its kind: a combat prepares its fight with the combat visuals manager, waits for
// the line-up on "combatcharacterselect" (an instant combat takes the current line-up at once), asks the server to
// start it (START_COMBAT) and hands the accepted fight with its outcome reporter to the visuals manager; a rift
// rescue, quest giver or heroic choice goes to its activity by event; an incident, away mission or face-off is only
// recorded. EvtEncounterResolved calls the starter back and forgets the encounter. A start that fails (the server
// refuses it or cannot be reached, or the fight's record does not pass its check) drops the prepared fight, closes
// the character select, clears the encounter and ends it with EvtEncounterResolved without a reward, so the same
// encounter can be started again; a starter that gave a refusal path (StartEncounter) hears the refusal and its
// reason instead, for a refusal at once as for a later one. Log group
// "manager.encounter". Main thread only.
//
//     EncounterManager::Create();   // the boot row: installs IEncounterManager and registers the system
//     Core::Singleton<IEncounterManager>::Get()->HandleEncounter("spawn_fight", wrapper, onComplete, false, {});

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/EncounterSourceWrapper.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class EncounterManager final : public Ruvadi::Core::ISystem, public IEncounterManager
{
public:
    using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;
    using CharacterList = ICombatVisualsManager::CharacterList;

    static constexpr std::string_view kSystemName = "encounter_manager";
    static constexpr std::array<std::string_view, 3> kDependencies = {"gmt_manager", "ui_manager", "roster_manager"};
    // The character-select screen a combat waits on.
    static constexpr std::string_view kCharacterSelectScreen = "combatcharacterselect";

    struct Options
    {
        // The player's current line-up for an instant combat (avatar first, then the ally slots); empty: the
        // combat visuals manager's line-up helper with a forced refresh.
        std::function<CharacterList()> CurrentLineUp;
    };

    struct RegisterAsSystem
    {
    };

    // A manager that is no system (tests drive Startup themselves).
    explicit EncounterManager(Options options = {});
    // The running game's manager: registers "encounter_manager" after its dependencies.
    EncounterManager(RegisterAsSystem, Options options = {});
    EncounterManager(const EncounterManager&) = delete;
    EncounterManager& operator=(const EncounterManager&) = delete;
    ~EncounterManager() override;

    // The boot row: makes the system and installs it under IEncounterManager.
    static void Create();

    // --- The system
    Ruvadi::Core::RepeatCall Startup(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    Ruvadi::Core::RepeatCall Shutdown(float deltaTime) override;
    void Dispose() override;

    // --- IEncounterManager
    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& encounterSource,
                         EncounterComplete onEncounterComplete, bool isPlayerExperienceQueue,
                         std::function<void()> onFinished) override;
    void StartEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& encounterSource,
                        EncounterComplete onEncounterComplete, EncounterRefused onRefused, bool isPlayerExperienceQueue,
                        std::function<void()> onFinished) override;
    void ClearActiveEncounter() override;
    [[nodiscard]] const Protos::Gmt::EncounterProto* ActiveEncounter() const override;
    [[nodiscard]] const Protos::Common::EncounterSource* EncounterSource() const override;

    [[nodiscard]] const std::string& ActiveEncounterId() const { return _activeEncounterId; }
    // The source wrapper of the active encounter, of the type it was given as; null when none is active.
    [[nodiscard]] const State::EncounterSourceWrapper* ActiveEncounterSourceWrapper() const
    {
        return _activeEncounterSource.get();
    }
    [[nodiscard]] bool IsRunningPlayerExperienceQueue() const { return _isRunningPlayerExperienceQueue; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    // Logs the refusal and tells the road and the starter's refusal path (when it gave one).
    void Refuse(const std::string& encounterId, bool warning, const std::string& text,
                const EncounterRefused& onRefused) const;
    void TriggerRiftRescue();
    void GoToCombatEncounterScene(Kind kind, bool isPlayerExperienceQueue);
    void StartCombat(const std::string& combatCoreProtoId, Protos::Rpc::StartCombatRequestProto request, Kind kind,
                     bool isPlayerExperienceQueue);
    void SendStartCombatProto(Protos::Rpc::StartCombatRequestProto request, Kind kind, bool isPlayerExperienceQueue);
    void OnStartCombatReply(std::uint64_t generation, const Protos::Rpc::StartCombatRequestProto& request,
                            const Protos::Rpc::StartCombatResponseProto& reply, Kind kind,
                            bool isPlayerExperienceQueue);
    // A start that went wrong (why: the reason): the prepared fight is dropped, the character select closed, the
    // encounter forgotten and ended without a reward, for its starter through its refusal path when it gave one.
    void FailStart(bool isPlayerExperienceQueue, const std::string& reason);
    void OnEncounterComplete(const EvtEncounterResolved& evt);
    void ForgetEncounter();
    // Whether the encounter of that start is still the active one (a reply or a confirmation of a replaced or
    // cleared encounter does nothing).
    [[nodiscard]] bool IsCurrent(std::uint64_t generation) const;

    Options m_options;
    std::string _activeEncounterId;
    std::optional<Protos::Gmt::EncounterProto> _activeEncounter;
    std::shared_ptr<const State::EncounterSourceWrapper> _activeEncounterSource;
    Ruvadi::Core::ChList _encounterChannel;
    EncounterComplete _onEncounterComplete;
    EncounterRefused _onEncounterRefused; // empty: the starter gave none (HandleEncounter)
    bool _isEncounterPlayerExperienceQueue = false;
    std::function<void()> _onEncounterFinishedCallback;
    Ruvadi::Core::ChList _peqChannels;
    bool _isRunningPlayerExperienceQueue = false;
    // Counts the encounters recorded as active, so that late callbacks can tell whether theirs still is.
    std::uint64_t m_generation = 0;
    // Held weakly by the callbacks that outlive a call (the server's reply, the character select's confirmation).
    std::shared_ptr<EncounterManager*> m_self;
};

} // namespace Ruvadi::Combat::Presentation
