/*
 * Prepares a fight's record from the content templates, fills in the player's line-up, starts the
 * runner that plays it and reports the outcome. A fight goes through SetActiveCombatData or
 * CustomDebugCombat, then SetSelectedCharacters and StartCombat, and ends in FinishCombat or
 * ExitCharacterSelect. The prepared record is kept apart from the active one, so that a line-up
 * can be chosen again. A failed preparation or line-up fill leaves no active record, and
 * StartCombat then cancels instead of starting. Startup also lends out the line-up cache and
 * begins loading two shared assets, whose pointers stay null until their load succeeds.
 */
#include "combat/presentation/encounters/CombatVisualsManager.h"

#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "combat/core/BotData.h"
#include "combat/core/DataProtoBuilder.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/encounters/CombatAnimKitMapAsset.h"
#include "combat/presentation/encounters/CrimeTypeToCinematicsMap.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "protocol/core/TrainingCommon.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/IValueCurveManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/screens/api/CharacterEventData.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{
namespace G = ::Ruvadi::Protos::Gmt::Combat;
using Ruvadi::Core::ErrorCode;
using Step = Ruvadi::Core::Result<void>;

const State::Rules::IValueCurveManager* ValueCurves()
{
    return Ruvadi::Core::Singleton<State::Rules::IValueCurveManager>::Get(); // none: no curve is read
}

const State::IConditionalManager* Conditions()
{
    return Ruvadi::Core::Singleton<State::IConditionalManager>::Get(); // none: conditions held by name spawn
}

int PlayerLevel()
{
    const auto* player = Ruvadi::Core::Singleton<State::IPlayerManager>::Get(); // none: a boot without a profile
    // Level 1 is used without a player manager. BuildRecord feeds this level to the value curves
    // and to the enemies' data.
    return player != nullptr ? player->PlayerLevel() : 1;
}

// The ids the start request names for the wrappers of the player's actor.
std::string SelectedId(const G::CharacterProtoWrapper& wrapper)
{
    using Case = G::CharacterProtoWrapper::OneofCharacterOneofCase;
    // Each kind of wrapper keeps its id in a different field. An unset wrapper gives an empty
    // string, which GetActiveCombatInstance still adds, so the ids stay in step with the wrappers.
    switch (wrapper.OneofCharacterCase())
    {
    case Case::Avatar:
        return wrapper.Avatar().AvatarId;
    case Case::Character:
        return wrapper.Character().RefCcocCharacterId;
    case Case::AvatarAlly:
        return wrapper.AvatarAlly().RefCcobotBotPreset;
    default:
        return {};
    }
}

// The chosen avatar: the first character named "PlayerAvatar".
const State::Rules::ICharacterData* ChosenAvatar(const ICombatVisualsManager::CharacterList& chosen)
{
    // The list may hold null for an empty slot, hence the test before the name is read.
    for (const auto& character : chosen)
        if (character != nullptr && character->Name() == State::IRosterManager::AVATAR_NAME)
            return character.get();
    return nullptr;
}
} // namespace

const Ruvadi::Core::LogGroup& CombatVisualsManager::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat_visuals_mgr", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// A second group, handed to the runner in StartCombat; the manager's own messages go to Log().
const Ruvadi::Core::LogGroup& CombatVisualsManager::LogGroup() const
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.visuals", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CombatVisualsManager::CombatVisualsManager() = default;

CombatVisualsManager::CombatVisualsManager(RegisterAsSystem)
{
    Ruvadi::Core::SystemHelper::Register(*this, kSystemName);
    for (const std::string_view dependency : kDependencies)
        Ruvadi::Core::SystemHelper::AddDependency(*this, dependency);
}

CombatVisualsManager::~CombatVisualsManager()
{
    // Covers a manager destroyed without Dispose. After Dispose there is no runner left and this
    // does nothing.
    DisposeRunner();
    // A load that completes after this finds its list gone.
    if (_combatAnimAssetList)
        _combatAnimAssetList->Dispose();
    if (_combatIntroAssetList)
        _combatIntroAssetList->Dispose();
}

void CombatVisualsManager::Create()
{
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Set(std::make_shared<CombatVisualsManager>(RegisterAsSystem{}));
}

// --- The system

Ruvadi::Core::RepeatCall CombatVisualsManager::Startup(float /*deltaTime*/)
{
    // Tested so that a repeated Startup does not lend the same cache twice.
    if (!m_characterDataCacheSlot.Lent())
        m_characterDataCacheSlot = Ruvadi::Core::Singleton<ICharacterDataCache>::Lend(m_characterDataCache);
    LoadSharedAssets();
    // A level-up, unlock or rank-up changes the levels and loadouts the cached line-up was built from: without the
    // rebuild the difficulty meter and the next fight would weigh the heroes as they were.
    if (_chList.IsEmpty())
        _chList = Ruvadi::Core::StaticCh<UI::Screens::CharacterEventData>::Subscribe(
            [this](const UI::Screens::CharacterEventData&) { (void)m_characterDataCache.AllCharacterData(true); });
    return Ruvadi::Core::RepeatCall::Done;
}

void CombatVisualsManager::BeforeShutdown()
{
    _chList.Dispose();
    _ready = false;
}

Ruvadi::Core::RepeatCall CombatVisualsManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Ruvadi::Core::RepeatCall::Done;
}

void CombatVisualsManager::Dispose()
{
    _ready = false;
    DropRecord();
    // This moves the runner into m_retiredRunner, so the reset has to come after it; the other way
    // round, the disposed runner would stay held.
    DisposeRunner();
    m_retiredRunner.reset();
    _chList.Dispose();
    // This pointer and m_combatAnimKitMap lead into the loaded assets, so both are cleared before
    // the lists are unloaded below.
    m_crimeCinematicsMap = nullptr;
    _valueCurveData = {};
    _rpcMetaData.reset();
    _gameMode.reset();
    _encounterSource.reset();
    _encounterSourceWrapper.reset();
    _activeCombatConstantsProto.reset();
    _activeCombatChosenCharacters.clear();
    m_combatAnimKitMap = nullptr;
    m_activeCombatProtoId.clear();
    for (auto* list : {&_combatAnimAssetList, &_combatIntroAssetList})
    {
        // A list whose load is still under way is only dropped. When that load completes, the
        // callback in LoadSharedAssets sees that the member no longer holds the list and does
        // nothing.
        if (*list && (*list)->IsLoaded())
            (*list)->Unload();
        list->reset();
    }
    // A restart begins with an empty line-up.
    m_characterDataCacheSlot.Dispose();
    // Replaced only after the loan has ended, so the singleton does not offer the emptied cache.
    m_characterDataCache = CharacterDataCache{};
}

// Neither asset is required for the system to start: without a loader, a known address or a
// successful load, the pointer stays null and a message is logged.
void CombatVisualsManager::LoadSharedAssets()
{
    auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: no shared assets
    if (loader == nullptr)
    {
        Log().Warning("No asset loader: the combat animation kits and crime cinematics stay unloaded");
        return;
    }
    const auto load = [&](std::shared_ptr<Boot::Content::IAssetList>& slot, std::string_view address, auto onLoaded)
    {
        // Already loaded or loading: a second Startup does not begin the load again.
        if (slot)
            return;
        // Asked before a list is made, so an address missing from the content leaves the slot
        // empty and a later Startup tries it again.
        if (!loader->TryLookupGuid(address))
        {
            Log().Warning("The shared combat asset {0} is not in the content", address);
            return;
        }
        auto list = loader->CreateList();
        list->AddAsset(address);
        // Held before the load starts: a load that completes within the call finds its list in place.
        slot = list;
        // The callback holds both weakly. It must not keep the list alive after Dispose, and alive
        // tells it whether the manager still exists, which its captured member pointer and this
        // belong to.
        std::weak_ptr<Boot::Content::IAssetList> weak = list;
        std::weak_ptr<const bool> alive = m_alive;
        list->Load().OnCompleted(
            [alive, weak, member = &slot, address = std::string(address), onLoaded](const auto& done)
            {
                const auto held = weak.lock();
                // The order of the tests matters: member points into the manager, so it may be
                // read only after alive has shown that the manager is still there.
                if (alive.expired() || held == nullptr || *member != held)
                    return; // the manager or the list went meanwhile
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                {
                    Log().Error("The shared combat asset {0} did not load", address);
                    return;
                }
                onLoaded(*held, address);
            });
    };
    load(_combatAnimAssetList, COMBAT_ANIM_KIT_MAP,
         [this](Boot::Content::IAssetList& list, const std::string& address)
         {
             const auto* asset = list.GetAsset<CombatAnimKitMapAsset>(address);
             if (asset == nullptr)
                 Log().Error("The content {0} holds no animation kit map", address);
             // Points into the asset and not to a copy, so it is good only while the list keeps
             // the asset loaded.
             m_combatAnimKitMap = asset != nullptr ? &asset->Map : nullptr;
         });
    load(_combatIntroAssetList, COMBAT_INTRO_MAP,
         [this](Boot::Content::IAssetList& list, const std::string& address)
         {
             m_crimeCinematicsMap = list.GetAsset<CrimeTypeToCinematicsMap>(address);
             if (m_crimeCinematicsMap == nullptr)
                 Log().Error("The content {0} holds no crime cinematics map", address);
         });
}

// --- ICombatVisualsManager

ICombatRunner::ConsumableList CombatVisualsManager::ConsumablesAvailable() const
{
    return _runner ? _runner->ConsumablesAvailable() : ICombatRunner::ConsumableList{};
}

const Animation::Events::PropCategoryToAnimKitMap* CombatVisualsManager::CombatAnimKitMap() const
{
    return m_combatAnimKitMap;
}

const CrimeTypeToCinematicsMap* CombatVisualsManager::CrimeCinematicsMap() const
{
    return m_crimeCinematicsMap;
}

// The earlier fight's record and constants are dropped before the first check. A preparation that
// fails therefore leaves nothing that StartCombat could play under the new id.
void CombatVisualsManager::SetActiveCombatData(const std::string& combatCoreProtoId,
                                               std::shared_ptr<IVisualsGameMode> gameMode, const Core::BotData* botData,
                                               const State::EncounterSourceWrapper* encounterSourceWrapper)
{
    _gameMode = std::move(gameMode);
    _encounterSourceWrapper.reset();
    _encounterSource.reset();
    if (encounterSourceWrapper != nullptr)
    {
        // Copied, so the caller's wrapper may go after the call. BuildRecord reads its level shift
        // later, and GetCrimeType reads the source.
        _encounterSourceWrapper = *encounterSourceWrapper;
        _encounterSource = encounterSourceWrapper->EncounterSource;
    }
    DropRecord();
    _activeCombatConstantsProto.reset();
    m_activeCombatProtoId = combatCoreProtoId;

    const auto* gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: nothing can be prepared
    if (gmt == nullptr)
    {
        Log().Error("Cannot prepare combat {0}: no template store", combatCoreProtoId);
        return;
    }
    // The prefix is trimmed for the lookup only; the id as given is kept for messages and for the
    // road observer.
    const auto* combat =
        gmt->TryGet<G::CombatCoreDataProto>(State::IGmtManager::TrimPrefix<G::CombatCoreDataProto>(combatCoreProtoId));
    const auto* constants = gmt->TryGet<G::CombatConstantsProto>(DEFAULT_CONSTANTS);
    if (combat == nullptr || constants == nullptr)
    {
        Log().Error("Cannot prepare combat {0}: {1}", combatCoreProtoId,
                    combat == nullptr ? "no such combat template" : "no combat constants \"Default\"");
        return;
    }
    // A template serves each fight of its id, so the changes go into a copy. The copy reaches the
    // members only once BuildRecord has succeeded, so a half-built record is not offered.
    auto record = std::make_shared<G::CombatCoreDataProto>(*combat);
    // The record's own constants: their targets are resolved into this copy, never into the template.
    auto ownConstants = std::make_shared<G::CombatConstantsProto>(*constants);
    if (const auto built = BuildRecord(*gmt, *record, *ownConstants, botData, true); !built)
    {
        Log().Error("Cannot prepare combat {0}: {1}", combatCoreProtoId, built.Error().Message);
        return;
    }
    // A separate copy of the finished record. SetSelectedCharacters starts from this one and
    // replaces m_activeCombatData with the result.
    m_preparedRecord = std::make_shared<const G::CombatCoreDataProto>(*record);
    m_activeCombatData = std::move(record);
    _activeCombatConstantsProto = std::move(ownConstants);
    // Told last, and only of a fight that was really prepared. Without an encounter source the
    // level shift is reported as 0.
    if (auto* road = EncounterRoad::Observer()) // none outside the app's road
        road->OnCombatPrepared(m_activeCombatProtoId, _encounterSourceWrapper ? _encounterSourceWrapper->CRLevel : 0,
                               static_cast<std::int32_t>(m_activeCombatData->TeamB.size()));
}

// The steps build on each other: the game mode changes the fight, the bot's values are written,
// the enemies are filled from the result, their levels are shifted, and then the references and
// databases are resolved. The first failure ends the build and its reason goes to the caller,
// which discards the record.
Ruvadi::Core::Result<void> CombatVisualsManager::BuildRecord(const State::IGmtManager& gmt,
                                                             G::CombatCoreDataProto& record,
                                                             G::CombatConstantsProto& constants,
                                                             const Core::BotData* botData, bool withBotData)
{
    const int level = PlayerLevel();
    // Kept in a member because SetSelectedCharacters fills the player's side with the same data.
    _valueCurveData = Core::ValueCurveData{ValueCurves(), level};
    try
    {
        if (_gameMode)
        {
            // A game mode can fail in two ways, by throwing or by leaving a message in
            // InjectionFailure, which is therefore asked right after the injection. Either one
            // ends the build.
            _gameMode->OnCcodInjection(record);
            if (const auto failure = _gameMode->InjectionFailure())
                return Step::Fail(ErrorCode::InvalidInput,
                                  std::string("the fight variant could not make its fight: ") + *failure);
        }
    }
    catch (const std::exception& e)
    {
        // The exception becomes a failed result here, so the callers have one kind of failure to
        // log.
        return Step::Fail(ErrorCode::InvalidInput, std::string("the fight variant failed: ") + e.what());
    }
    // The flag decides only about this write; the bot data is also passed to the enemy step below.
    if (withBotData && botData != nullptr)
        if (auto written = botData->UpdateCCODWithValues(record); !written)
            return written;
    if (auto enemies = Core::DataProtoBuilder::PopulateEnemyCharacterData(record, level, constants, gmt,
                                                                          _valueCurveData, Conditions(), botData);
        !enemies)
        return enemies;
    // Runs after the enemies are filled, so that the shift applies to the levels they ended up
    // with.
    UpdateEnemyLevel(record, _encounterSourceWrapper ? &*_encounterSourceWrapper : nullptr, Conditions());
    if (auto effects = Core::DataProtoBuilder::PopulateStatusEffectReferences(record, gmt); !effects)
        return effects;
    if (auto targets = Core::DataProtoBuilder::ApplyCombatConstantsRefs(constants, gmt); !targets)
        return targets;
    return Core::DataProtoBuilder::PopulateProcAndConsumableDatabases(record, gmt);
}

// Shifts each enemy's level by the encounter's CRLevel, but not below 1. Example: a shift of 2
// turns level 5 into 7; a shift of -3 turns level 5 into 2 and level 2 into 1, because 2 - 3 = -1
// is raised to 1.
void CombatVisualsManager::UpdateEnemyLevel(G::CombatCoreDataProto& record,
                                            const State::EncounterSourceWrapper* encounterSourceWrapper,
                                            const State::IConditionalManager* conditionalManager)
{
    // Without an encounter source nothing changes, not even the choice of waves.
    if (encounterSourceWrapper == nullptr)
        return;
    std::vector<G::CombatCoreDataProto_CombatWaves> waves;
    if (conditionalManager != nullptr)
        waves = State::Rules::CombatStatCalculator::GetCorrectTeamB(record, *conditionalManager);
    else
        waves = record.TeamB; // without a condition service every wave and actor spawns, as the builder read it
    for (auto& wave : waves)
        for (auto& row : wave.Rows)
            for (auto& actor : row.Actor)
                for (auto& character : actor.CharacterData)
                {
                    auto& level = character.CharacterLevel.Mutable();
                    level.SetCharacterLevel(std::max(1, level.CharacterLevel() + encounterSourceWrapper->CRLevel));
                }
    // Written back whole: with a condition service the record now holds the waves that
    // GetCorrectTeamB gave, not just new levels.
    record.TeamB = std::move(waves);
}

// Starts from one fixed template and rewrites the first row of its first enemy wave, with one
// actor for each name in enemies: three names give three actors. Other rows and waves stay as the
// template has them.
void CombatVisualsManager::CustomDebugCombat(const std::vector<std::string>& enemies,
                                             const std::string& environmentName)
{
#if RUVADI_DEVELOPMENT_BUILD
    const auto* gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: nothing can be prepared
    const auto* combat =
        gmt != nullptr
            ? gmt->TryGet<G::CombatCoreDataProto>(State::IGmtManager::TrimPrefix<G::CombatCoreDataProto>(DEBUG_COMBAT))
            : nullptr;
    const auto* constants = gmt != nullptr ? gmt->TryGet<G::CombatConstantsProto>(DEFAULT_CONSTANTS) : nullptr;
    m_activeCombatProtoId = std::string(DEBUG_COMBAT);
    DropRecord();
    _activeCombatConstantsProto.reset();
    if (combat == nullptr || constants == nullptr)
    {
        Log().Error("Cannot prepare the debug combat {0}: {1}", DEBUG_COMBAT,
                    combat == nullptr ? "no such combat template" : "no combat constants \"Default\"");
        return;
    }
    auto record = std::make_shared<G::CombatCoreDataProto>(*combat);
    // Both lists are tested before wave and row are taken, since front() of an empty vector is
    // undefined.
    if (record->TeamB.empty() || record->TeamB.front().Rows.empty())
    {
        Log().Error("Cannot prepare the debug combat {0}: its first enemy wave has no row", DEBUG_COMBAT);
        return;
    }
    auto& wave = record->TeamB.front();
    // A plain true replaces the template's own spawn rule, so no condition keeps this wave out of
    // the debug fight. The actors below get the same.
    wave.ShouldSpawn.Mutable().SetShouldSpawn(true);
    G::CombatObjective_ObjectiveKillAll killAll;
    killAll.KillType = G::KillType::CCO_AllEnemies;
    wave.HowToEndWave.Mutable().SetKillAll(std::move(killAll));
    auto& row = wave.Rows.front();
    // The template's own enemies go first; an empty enemies list leaves this row without actors.
    row.Actor.clear();
    for (const auto& enemy : enemies)
    {
        auto& actor = row.Actor.emplace_back();
        actor.ShouldSpawn.Mutable().SetShouldSpawn(true);
        actor.ActionPoints = 1;
        actor.MaxAb02Energy = 20;
        auto& wrapper = actor.CharacterData.emplace_back();
        G::NonAvatarCharacterProto character;
        character.VersionTag = G::CharacterVersionTags::CCO_NPC;
        character.RefCcocCharacterId = enemy;
        wrapper.SetCharacter(std::move(character));
        wrapper.CharacterLevel = G::CharacterLevelProto{};
    }
    record->RefEnvEnvironmentName = environmentName;
    auto ownConstants = std::make_shared<G::CombatConstantsProto>(*constants);
    if (const auto built = BuildRecord(*gmt, *record, *ownConstants, nullptr, false); !built)
    {
        Log().Error("Cannot prepare the debug combat {0}: {1}", DEBUG_COMBAT, built.Error().Message);
        return;
    }
    m_preparedRecord = std::make_shared<const G::CombatCoreDataProto>(*record);
    m_activeCombatData = std::move(record);
    _activeCombatConstantsProto = std::move(ownConstants);
#else
    (void)enemies;
    (void)environmentName;
    Log().Warning("Debug fights exist only in development builds");
#endif
}

void CombatVisualsManager::SetSelectedCharacters(CharacterList chosenCharacters)
{
    // Stored before the checks, because the ability getters read the line-up whether or not a
    // fight is prepared.
    _activeCombatChosenCharacters = std::move(chosenCharacters);
    const auto* gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: nothing is prepared either
    if (m_activeCombatData == nullptr || _activeCombatConstantsProto == nullptr || gmt == nullptr)
    {
        Log().Error("The line-up for combat {0} has no prepared fight", m_activeCombatProtoId);
        return;
    }
    State::Rules::PersistentCombatData damage;
    if (const auto* inventory = Ruvadi::Core::Singleton<State::IInventoryManager>::Get()) // none: no damage carried
        damage = State::Rules::CombatStatCalculator::GetPlayerDamageHistory(*inventory);
    // Null entries are kept and stand for empty slots. Position i here belongs to character
    // wrapper i of the player's actor, which the removal loop at the end relies on.
    std::vector<const State::Rules::ICharacterData*> inputs;
    inputs.reserve(_activeCombatChosenCharacters.size());
    for (const auto& character : _activeCombatChosenCharacters)
        inputs.push_back(character.get());
    // Only the service pointer is looked up again; the level stays the one BuildRecord stored.
    _valueCurveData.ValueCurveManager = ValueCurves();
    // A second line-up for the same fight starts again from the prepared record, not from the first one's side.
    auto record = std::make_shared<G::CombatCoreDataProto>(m_preparedRecord ? *m_preparedRecord : *m_activeCombatData);
    // Empty slots past the fight's own places for the player's characters ask for no place: a fight of the avatar
    // alone takes a line-up whose ally slots are empty.
    if (!record->TeamA.empty() && !record->TeamA.front().Rows.empty() &&
        !record->TeamA.front().Rows.front().Actor.empty())
    {
        // The number of characters the fight has room for. Example with one place: avatar, null,
        // null is cut down to the avatar alone, while avatar, null, ally stays at three, because
        // the trimming stops at the first filled slot from the end.
        const auto places = record->TeamA.front().Rows.front().Actor.front().CharacterData.size();
        while (inputs.size() > places && inputs.back() == nullptr)
            inputs.pop_back();
    }
    if (auto filled = Core::DataProtoBuilder::PopulatePlayerCharacterData(*record, *_activeCombatConstantsProto, inputs,
                                                                          *gmt, _valueCurveData, damage.health_damage,
                                                                          damage.shield_damage);
        !filled)
    {
        // A fight whose side could not be filled is not offered: the start finds no record.
        Log().Error("Cannot fill the line-up of combat {0}: {1}", m_activeCombatProtoId, filled.Error().Message);
        DropRecord();
        return;
    }
    // An empty slot, or a wrapper no chosen character fills, brings no character into the fight: the simulation
    // refuses a character without its template.
    auto& wrappers = record->TeamA.front().Rows.front().Actor.front().CharacterData;
    // Goes from the last wrapper to the first, so an erase does not move those still to be
    // visited. Example: three wrappers with the inputs avatar, null, ally keep index 2, lose index
    // 1 and keep index 0, which leaves the avatar and the ally. An empty list ends the loop at its
    // first test.
    for (std::size_t i = wrappers.size(); i-- > 0;)
        if (i >= inputs.size() || inputs[i] == nullptr)
            wrappers.erase(wrappers.begin() + static_cast<std::ptrdiff_t>(i));
    m_activeCombatData = std::move(record);
    // Comes last, so the game mode gets the record with the line-up filled in and the empty places
    // removed.
    if (_gameMode)
        _gameMode->OnCharacterSelect(*m_activeCombatData);
}

// Both records describe the same fight and go together. Only the manager's own references are
// released, so a runner that kept the shared pointer still has its record.
void CombatVisualsManager::DropRecord()
{
    m_activeCombatData.reset();
    m_preparedRecord.reset();
}

void CombatVisualsManager::StartCombat(std::optional<std::string> combatProtoId,
                                       std::shared_ptr<ICombatRPCMetaData> rpcMetaData, bool isPlayerExperienceQueue)
{
    // Sent before it is known whether the fight can start. When it cannot, ExitCharacterSelect
    // follows up with EvtCombatCharacterSelectCanceled.
    Ruvadi::Core::StaticCh<EvtConfirmCombatLoadout>::Send({});
    _rpcMetaData = std::move(rpcMetaData);
    // An id given here replaces the stored name only. No template is looked up for it: the fight
    // played is still the one prepared earlier.
    if (combatProtoId)
        m_activeCombatProtoId = std::move(*combatProtoId);
    auto* factory = Ruvadi::Core::Singleton<ICombatRunnerFactory>::Get(); // none: a boot that plays no fights
    if (m_activeCombatData == nullptr || _activeCombatConstantsProto == nullptr || factory == nullptr)
    {
        // Nothing can play: the prepared fight is dropped as a cancel would, so the encounter does not wait for it.
        Log().Error("Cannot start combat {0}: {1}", m_activeCombatProtoId,
                    factory == nullptr ? "no combat runner factory" : "no prepared fight");
        ExitCharacterSelect();
        return;
    }
    // A runner left from an earlier fight is disposed before the factory makes the next one.
    DisposeRunner();
    _runner = factory->MakeRunner(m_activeCombatData, *_activeCombatConstantsProto, LogGroup());
    if (_runner == nullptr)
    {
        Log().Error("Cannot start combat {0}: the factory made no runner", m_activeCombatProtoId);
        ExitCharacterSelect();
        return;
    }
    // Set before Start, so the runner has its game mode from its first step.
    _runner->SetGameMode(_gameMode);
    _runner->Start(isPlayerExperienceQueue);
}

void CombatVisualsManager::FinishCombat(bool playerWin)
{
    std::vector<Protos::Rpc::ConsumableToSpend> consumables;
    std::int32_t healthDamage = 0;
    std::int32_t shieldDamage = 0;
    // Read now, because DisposeRunner below takes the runner away. Without someone to report to,
    // the consumables are not prepared at all.
    if (_rpcMetaData && _runner)
    {
        consumables = _runner->PrepConsumablesForConsumption();
        healthDamage = _runner->PlayerHealthDamage();
        shieldDamage = _runner->PlayerShieldDamage();
    }
    // The fight is dropped and its screens closed before the report goes out: what the report sets off (the
    // encounter's end, a next encounter) must find this fight gone, not drop a fight it started.
    DropRecord();
    DisposeRunner();
    if (auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get()) // none in a boot without screens
    {
        // The first pop closes the top screen. The second follows only when that uncovers the
        // character select screen, so a fight opened from another screen returns there.
        ui->Pop(false);
        if (const auto current = ui->CurrScreen(); current != nullptr && current->ScreenId() == CHARACTER_SELECT_SCREEN)
            ui->Pop(false);
    }
    // The reporter keeps itself alive until its reply; the line-up stays set until the next fight.
    if (const auto reporter = _rpcMetaData)
    {
        const CharacterList chosen = _activeCombatChosenCharacters; // a fight the report starts may replace them
        reporter->OnFinishCombat(playerWin, consumables, {}, healthDamage, shieldDamage, chosen);
    }
}

// The event goes out last: a listener may prepare the next fight from inside it, and dropping the
// record afterwards would remove that new fight.
void CombatVisualsManager::ExitCharacterSelect()
{
    DropRecord();
    DisposeRunner();
    Ruvadi::Core::StaticCh<EvtCombatCharacterSelectCanceled>::Send({});
}

void CombatVisualsManager::DisposeRunner()
{
    if (_runner == nullptr)
        return;
    // The runner is disposed now but kept until another one is retired or the manager stops: FinishCombat is called
    // from inside the runner, and what its report sets off may start the next fight before that call returns.
    m_retiredRunner = std::move(_runner);
    // By now _runner is empty, so a call back into the manager during this Dispose finds no runner
    // and does not dispose it a second time.
    m_retiredRunner->Dispose();
}

// Without an active fight the instance stays empty. With a fight that has no actor for the player
// it carries the fight's data but no character ids.
Protos::Rpc::CombatInstanceProto CombatVisualsManager::GetActiveCombatInstance() const
{
    Protos::Rpc::CombatInstanceProto instance;
    if (m_activeCombatData == nullptr)
        return instance;
    instance.CombatData = *m_activeCombatData;
    const auto& teamA = m_activeCombatData->TeamA;
    if (teamA.empty() || teamA.front().Rows.empty() || teamA.front().Rows.front().Actor.empty())
        return instance;
    for (const auto& wrapper : teamA.front().Rows.front().Actor.front().CharacterData)
        instance.SelectedCharacters.push_back(SelectedId(wrapper));
    return instance;
}

std::optional<std::string> CombatVisualsManager::GetCrimeType() const
{
    // The case is tested before Spawn() is read: an encounter from another kind of source, or no
    // source at all, has no crime type.
    if (!_encounterSource ||
        _encounterSource->SourceTypeCase() != Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn)
        return std::nullopt;
    return _encounterSource->Spawn().CrimeTypeId;
}

std::optional<std::string> CombatVisualsManager::GetAbility01Selected() const
{
    const auto* avatar = ChosenAvatar(_activeCombatChosenCharacters);
    // No value means that no avatar was chosen. An avatar's own choice is passed on as it stands,
    // even when the string is empty.
    return avatar != nullptr ? std::optional(avatar->Ref_Action_AB01Chosen()) : std::nullopt;
}

std::optional<std::string> CombatVisualsManager::GetAbility02Selected() const
{
    const auto* avatar = ChosenAvatar(_activeCombatChosenCharacters);
    return avatar != nullptr ? std::optional(avatar->Ref_Action_AB02Chosen()) : std::nullopt;
}

void CombatVisualsManager::ToggleSlowMo(bool enableSlowMo)
{
    // Not remembered: without a runner the call has no effect, and one started later does not
    // learn of it from here.
    if (_runner)
        _runner->SetSlowMo(enableSlowMo);
}

void CombatVisualsManager::SetCharacterAnimationSpeed(float speed)
{
    // Kept whether or not a runner exists, unlike the slow motion switch above.
    _characterAnimationSpeed = speed;
    if (_runner)
        _runner->SetCharacterAnimationSpeed(speed);
}

Protos::Common::AbilityInfo CombatVisualsManager::CreateAbilityInfo(std::string abilityID, bool isPlayer,
                                                                    std::string characterId)
{
    Protos::Common::AbilityInfo info;
    info.AbilityId = std::move(abilityID);
    info.IsPlayer = isPlayer;
    info.CharacterId = std::move(characterId);
    return info;
}

} // namespace Ruvadi::Combat::Presentation
