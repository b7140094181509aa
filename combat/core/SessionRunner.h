#pragma once
// The engine of one fight: the fight's only random generator, the event queue, the pending results with the
// temp-state prediction, and the entity table with its lookups. Every other class of the engine reaches the fight
// through it. It owns every actor created in the fight until it is destroyed (an actor removed from the entity
// table is kept), so the pointers that events carry stay valid. Single-threaded: one fight, one thread.
//
//     SessionRunner runner(constants, record, [&](std::string_view line) { trace.Append(line); });
//     Actor& hero = runner.CreateActor(1, characters, {0, 0}, CombatTeam::CCO_T_TEAMA, {});
//     runner.AddResult(result, false);              // predicted at once on the temp states
//     std::shared_ptr<Event> next = runner.GetNextEvent();

#include "combat/core/CombatRNG.h"
#include "combat/core/CombatTypes.h"
#include "combat/core/EntityTable.h"
#include "combat/core/HeadQueue.h"
#include "combat/core/LogLines.h"
#include "combat/core/SessionObjectPool.h"
#include "combat/core/StatUndo.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class ActorState;
class Event;
class ICombatRules;
class IEntity;
class Result;
class Session;

// A fight record and constants read in place instead of copied: the caller keeps both alive and unchanged until
// the runner (or the session holding it) is destroyed. Seed stands in for the record's RandomSeed.
struct BorrowedFightData
{
    const Gmt::CombatCoreDataProto& Record;
    const Gmt::CombatConstantsProto& Constants;
    std::uint32_t Seed = 0;
};

// A log callback: called with one line at a time. It either keeps a callable of its own or calls a member function
// of an object it does not own (Into): one indirect call from the caller to that member. A kept callable that is
// trivially copyable and no bigger than a pointer (a lambda holding one reference) is kept in the callback itself and
// called directly; any other is held in a std::function. A callback made with IntoLines writes each line into the
// string a LogLines object hands out (a line given whole is assigned to it).
//
//     LogCallback kept = [&trace](std::string_view line) { trace.Append(line); };
//     LogCallback into = LogCallback::Into<&Adapter::AddLog>(adapter);   // adapter outlives the callback
//     LogCallback lines = LogCallback::IntoLines(ring);                   // ring: a LogLines that outlives it
class LogCallback
{
public:
    LogCallback() = default;
    // Unset, as a default one is (and without a std::function made and tested on the way).
    LogCallback(std::nullptr_t) noexcept {}
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, LogCallback> &&
             std::is_constructible_v<std::function<void(std::string_view)>, F&&>) LogCallback(F&& callable)
    {
        using D = std::decay_t<F>;
        if constexpr (IsInline<D>())
        {
            if constexpr (std::is_pointer_v<D>)
                if (callable == nullptr)
                    return;
            ::new (static_cast<void*>(m_inline)) D(std::forward<F>(callable));
            m_call = [](const LogCallback& self, std::string_view line)
            {
                (*std::launder(reinterpret_cast<const D*>(self.m_inline)))(line);
            };
        }
        else
        {
            m_function = std::forward<F>(callable);
            if (m_function)
                m_call = &CallFunction;
        }
    }
    // Calls (target.*Method)(line); target must outlive the callback or see it replaced first.
    template <auto Method, typename C> [[nodiscard]] static LogCallback Into(C& target)
    {
        LogCallback callback;
        ::new (static_cast<void*>(callback.m_inline)) C*(&target);
        callback.m_call = [](const LogCallback& self, std::string_view line)
        {
            ((*std::launder(reinterpret_cast<C* const*>(self.m_inline)))->*Method)(line);
        };
        return callback;
    }
    // Writes each line into the string lines hands out; lines must outlive the callback or see it replaced first.
    [[nodiscard]] static LogCallback IntoLines(LogLines& lines)
    {
        LogCallback callback;
        ::new (static_cast<void*>(callback.m_inline)) LogLines*(&lines);
        callback.m_call = &CallLines;
        return callback;
    }
    LogCallback(const LogCallback&) = default;
    LogCallback& operator=(const LogCallback&) = default;
    // The callback moved from is left unset.
    LogCallback(LogCallback&& other) noexcept : m_call(std::exchange(other.m_call, nullptr))
    {
        std::memcpy(m_inline, other.m_inline, sizeof(m_inline));
        // Most callbacks hold no std::function: then there is nothing to move.
        if (other.m_function)
            m_function.swap(other.m_function);
    }
    LogCallback& operator=(LogCallback&& other) noexcept
    {
        m_call = std::exchange(other.m_call, nullptr);
        std::memcpy(m_inline, other.m_inline, sizeof(m_inline));
        // Most callbacks hold no std::function: then there is nothing to move.
        if (m_function || other.m_function)
            m_function = std::move(other.m_function);
        return *this;
    }
    ~LogCallback() = default;

    [[nodiscard]] explicit operator bool() const { return m_call != nullptr; }
    // Only when set.
    void operator()(std::string_view line) const { m_call(*this, line); }
    // Whether the lines are written into strings a LogLines object hands out (IntoLines).
    [[nodiscard]] bool WritesInPlace() const { return m_call == &CallLines; }
    // The empty string the next line is to be appended to, already the newest line; only when WritesInPlace.
    [[nodiscard]] std::string& NextLine() const { return Lines().NextLine(); }

private:
    template <typename D> static constexpr bool IsInline()
    {
        return std::is_trivially_copyable_v<D> && std::is_invocable_v<const D&, std::string_view> &&
               sizeof(D) <= sizeof(void*) && alignof(D) <= alignof(void*);
    }
    static void CallFunction(const LogCallback& self, std::string_view line) { self.m_function(line); }
    // Out of line, so that its address, which tells an IntoLines callback, is one in every library.
    static void CallLines(const LogCallback& self, std::string_view line);
    [[nodiscard]] LogLines& Lines() const { return **std::launder(reinterpret_cast<LogLines* const*>(m_inline)); }

    void (*m_call)(const LogCallback& self, std::string_view line) = nullptr;
    // Into's object, IntoLines' LogLines, or a kept callable small enough to live here.
    alignas(void*) unsigned char m_inline[sizeof(void*)] = {};
    std::function<void(std::string_view)> m_function;
};

class SessionRunner
{
public:
    // The log callback: receives each queued event's text and the runner's own lines. Texts are formatted only
    // when one is set.
    using OnLog = LogCallback;
    using ResultTest = std::function<bool(const Result&)>;

    SessionRunner(Gmt::CombatConstantsProto constantsProto, Gmt::CombatCoreDataProto combatData, OnLog onLog);
    // Borrows the record and constants (see BorrowedFightData for the lifetime rule).
    SessionRunner(BorrowedFightData data, OnLog onLog);
    ~SessionRunner();
    // Starts another fight on borrowed data, as a runner made with (data, onLog) would start it, keeping the
    // storage of the fight before: the pool, the actors (taken again in creation order by the new fight's
    // CreateActor and CreateDummyActor), the event and result lists and the scratch lists. The fight before is
    // over: its actors, events and results must not be read afterwards (an event still held names an actor of the
    // new fight). The callbacks and debug toggles are cleared, the rules and the owner stay.
    void Reset(BorrowedFightData data, OnLog onLog);
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    [[nodiscard]] CombatRNG& Rng() { return m_rng; }
    [[nodiscard]] const Gmt::CombatConstantsProto& CombatConstantsProto() const { return *m_constants; }
    [[nodiscard]] const Gmt::CombatCoreDataProto& CombatData() const { return *m_record; }
    // The later layers' rules (borrowed; may be none).
    [[nodiscard]] ICombatRules* Rules() const { return m_rules; }
    void SetRules(ICombatRules* rules) { m_rules = rules; }
    // The session that drives this runner (borrowed; none for a runner used on its own).
    [[nodiscard]] Session* Owner() const { return m_owner; }
    void SetOwner(Session* owner) { m_owner = owner; }
    void Log(std::string_view line) const
    {
        if (m_onLog)
            m_onLog(line);
    }
    [[nodiscard]] bool HasLogCallback() const { return static_cast<bool>(m_onLog); }
    // Replaces the log callback (none: texts are no longer formatted).
    void SetLogCallback(OnLog onLog)
    {
        m_onLog = std::move(onLog);
        m_logLine = LogLineFor(m_onLog);
    }

    // A new shared event or result (any small shared object of the fight) in the runner's pool. It may outlive
    // the runner (see SessionObjectPool for the lifetime rule) but is released on the fight's thread.
    template <typename T, typename... Args> [[nodiscard]] std::shared_ptr<T> Make(Args&&... args)
    {
        return std::allocate_shared<T>(PoolAllocator<T>(*m_pool), std::forward<Args>(args)...);
    }

    // Events.
    void AddEvent(std::shared_ptr<Event> e);
    // The oldest queued event, removed from the queue; none when it is empty. Inline: the presentation takes every
    // event here.
    [[nodiscard]] std::shared_ptr<Event> GetNextEvent() { return m_events.Take(); }
    [[nodiscard]] std::size_t EventCount() const { return m_events.size(); }
    // Called for every queued event after the owning session has heard of it (Session::OnQueued, a direct call).
    std::function<void(const Event&)> OnEventAdded;
    std::function<void(const Event&)> OnCombatResolution;

    // Pending results.
    void AddResult(const std::shared_ptr<Result>& r, bool resimulate);
    void ResimulateResults();
    // The temp state of actor id, created on demand; none when the id names no actor of the entity table.
    [[nodiscard]] IActorState* TempStateGather(int id);
    void ClearTempStates();
    [[nodiscard]] int ResultCount() const { return static_cast<int>(m_results.size()); }
    // None when index is out of range.
    [[nodiscard]] std::shared_ptr<Result> ParseResult(int index) const;
    // Whether a pending result names actor id as its source or its target (asked for every dead actor after
    // every shown result).
    [[nodiscard]] bool IsInPendingResult(int id) const;
    // The oldest pending result, removed from the pending list; none when nothing is pending. Inline: every shown
    // result is taken here.
    [[nodiscard]] std::shared_ptr<Result> TakeOldestResult() { return m_results.Take(); }
    [[nodiscard]] int GetLastResultIndex(const ResultTest& test, int from, int to) const;
    [[nodiscard]] std::shared_ptr<Result> GetLastResult(const ResultTest& test, int from, int to) const;
    // The newest pending result whose target is actor id; none without one.
    [[nodiscard]] std::shared_ptr<Result> GetLastResultOn(int id) const;

    // Actors.
    // ownership Borrowed: characterData is part of CombatData() (or outlives the runner) and is read in place.
    Actor& CreateActor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData,
                       Position position, Gmt::CombatTeam team, std::vector<Gmt::StatModifierTaskEntry> actorStatMods,
                       CharacterData ownership = CharacterData::Copied);
    // Consumes the next id but stays out of the entity table.
    Actor& CreateDummyActor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData,
                            Position position, Gmt::CombatTeam team, CharacterData ownership = CharacterData::Copied);
    // Takes the actor out of the entity table; the actor itself lives on with the session.
    bool RemoveEntity(int id);
    // Called after an actor enters the entity table (added true) or leaves it (false).
    std::function<void(int id, bool added)> OnEntitiesChanged;
    [[nodiscard]] Actor* GetEntity(int id) const { return m_entities.Find(id); }
    [[nodiscard]] Actor* GetActor(int id) const { return m_entities.Find(id); }
    [[nodiscard]] const EntityTable& Entities() const { return m_entities; }
    void GetActors(std::vector<Actor*>& res, const Actor* except, const Actor* sourceActor,
                   Gmt::CCORelationship rel) const;
    // The first actor GetActors would list, else sourceActor.
    [[nodiscard]] Actor* GetActor(const Actor* except, Actor* sourceActor, Gmt::CCORelationship rel) const;
    [[nodiscard]] Actor* GetDefaultActor(const Actor* sourceActor) const;
    // Every living actor refreshes its passive stats against the current actor (the rules walk the board).
    void OnCharacterChange();

    // Passives waiting for the next advance, run in the order queued.
    void AddPassiveToQueue(std::function<void()> action);
    // The queued passives, oldest first; the queue is empty afterwards.
    [[nodiscard]] std::vector<std::function<void()>> TakePassiveQueue();
    [[nodiscard]] std::size_t PassiveQueueSize() const { return m_passiveQueue.size(); }
    // Attaches an EventPassiveTrigger to the newest pending passive result from index startRes on, naming e
    // (none: that result's source). Nothing when there is no such result.
    void AddPassiveLabelEvent(int startRes, IEntity* e);

    // An aura: a stat change that an owner's character grants to the actors its filter accepts.
    struct GlobalStatEntry
    {
        GlobalStatEntry(const Gmt::GlobalStatModifier& global, Actor& owner) : Global(&global), Owner(&owner) {}
        const Gmt::GlobalStatModifier* Global;
        Actor* Owner;
    };
    // Registers the aura (once per team for equal modifiers) and tries it on every living actor; an OnlySelf
    // modifier is tried on its owner alone and not registered.
    void AddGlobalStat(const Gmt::GlobalStatModifier& s, Actor& owner);
    // Changes target's stat once per character of target that the aura's inline filter accepts; never undone.
    void TryGlobalStat(const GlobalStatEntry& entry, Actor& target);
    [[nodiscard]] const std::vector<GlobalStatEntry>& GlobalStats() const { return m_globalStat; }

    [[nodiscard]] Actor* Current() const { return m_current; }
    void SetCurrent(Actor* actor) { m_current = actor; }
    [[nodiscard]] Gmt::CombatTeam CurrentTeam() const { return m_currentTeam; }
    void SetCurrentTeam(Gmt::CombatTeam team) { m_currentTeam = team; }
    [[nodiscard]] Gmt::CombatTeam Winner() const { return m_winner; }
    void SetWinner(Gmt::CombatTeam team) { m_winner = team; }
    [[nodiscard]] bool IsWinnerDecided() const { return m_winner != Gmt::CombatTeam::CCO_T_UNDEFINED; }
    [[nodiscard]] int NextId() const { return m_nextId; }

    // The first proc template of the fight of that type, or none.
    [[nodiscard]] const Gmt::ProcProto* GetProcData(Gmt::CCOProcType type) const;

    // The effect of the first status-effect record of kind T whose name equals statusEffectId (exact text), or
    // none. T is one of the eleven CombatCoreStatusEffect... messages.
    template <typename T> [[nodiscard]] const T* GetStatusEffect(std::string_view statusEffectId) const
    {
        const auto find = [&](const auto& list, auto member) -> const T*
        {
            for (const auto& record : list)
                if (record.StatusEffectName == statusEffectId)
                    return (record.*member).HasValue() ? &(record.*member).Get() : nullptr;
            return nullptr;
        };
        const auto& r = *m_record;
        if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectStunned>)
            return find(r.StunStatusDatabase, &Gmt::StunnedEffectData::StunStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectBound>)
            return find(r.BoundStatusDatabase, &Gmt::BoundEffectData::BoundStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectWeakened>)
            return find(r.WeakenedStatusDatabase, &Gmt::WeakenedEffectData::WeakenedStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectEnhanced>)
            return find(r.EnhancedStatusDatabase, &Gmt::EnhancedEffectData::EnhancedStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectMegaBoosted>)
            return find(r.MboostedStatusDatabase, &Gmt::MegaboostedEffectData::MegaboostedStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectProtected>)
            return find(r.ProtectedStatusDatabase, &Gmt::ProtectedEffectData::ProtectedStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectDodging>)
            return find(r.DodgingStatusDatabase, &Gmt::DodgingEffectData::DodgingStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectBlocking>)
            return find(r.BlockingStatusDatabase, &Gmt::BlockingEffectData::BlockingStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectSplash>)
            return find(r.SplashStatusDatabase, &Gmt::SplashEffectData::SplashStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectRicochet>)
            return find(r.RicochetStatusDatabase, &Gmt::RicochetEffectData::RicochetStatusEffect);
        else if constexpr (std::is_same_v<T, Gmt::CombatCoreStatusEffectPiercing>)
            return find(r.PiercingStatusDatabase, &Gmt::PiercingEffectData::PiercingStatusEffect);
        else
            static_assert(sizeof(T) == 0, "not a status-effect kind of the fight record");
    }

    // The result tags and cut-scene keys of the task being performed (TaskPerformer::DoPerform): taken for the
    // task and given back after it so that their storage is reused; a nested task finds them taken and starts
    // new ones.
    std::vector<Gmt::ActionResultsTag> TaskTagScratch;
    std::vector<std::string> TaskCutsceneScratch;
    // Lists of actors for the walks of a fight (a task's action targets, the actors a global passive walks, the
    // targets the input display lists): taken for a walk (empty) and given back after it, so that their storage
    // is reused; walks inside walks each take a list of their own.
    [[nodiscard]] std::vector<Actor*> TakeActorList()
    {
        if (m_actorLists.empty())
            return {};
        std::vector<Actor*> list = std::move(m_actorLists.back());
        m_actorLists.pop_back();
        list.clear();
        return list;
    }
    void GiveActorList(std::vector<Actor*> list) { m_actorLists.push_back(std::move(list)); }

    // The proc tick's work copy of a temp state (ProcProtoHelper::OnTrigger): taken for a tick and given back
    // after it so that its storage is reused; a tick inside a tick finds it taken and makes its own.
    std::shared_ptr<ActorState> ProcTickWork;

    // The session's stat-lock undo records (one list per fight, shared by its actors).
    std::optional<std::vector<StatUndo>> StatLockUndo;

    // Debug toggles.
    bool IsDamageDisabled = false;
    bool OneShotKillForPlayer = false;
    bool AlwaysDodge = false;
    bool AlwaysBlock = false;
    bool PlayerNoDamage = false;
    bool IsAbilityMeterAlwaysFull = false;
    bool IsUnitTest = false;
    int CurrentBotCombo = 0;

private:
    // Released, not deleted, when the runner goes (SessionObjectPool).
    struct PoolRelease
    {
        void operator()(SessionObjectPool* pool) const noexcept { pool->Release(); }
    };
    std::unique_ptr<SessionObjectPool, PoolRelease> m_pool{new SessionObjectPool};
    OnLog m_onLog;
    // The text of the event being queued, handed to a log callback that does not write in place; reused from event
    // to event.
    std::string m_logBuffer;
    // Where the text of a queued event goes: the runner's buffer (free, or holding a line the callback is still
    // reading), or the string the callback hands out.
    enum class LogLine : std::uint8_t
    {
        Buffer,
        BufferInUse,
        InPlace,
    };
    [[nodiscard]] static LogLine LogLineFor(const LogCallback& onLog)
    {
        return onLog.WritesInPlace() ? LogLine::InPlace : LogLine::Buffer;
    }
    LogLine m_logLine = LogLine::Buffer;
    std::vector<std::function<void()>> m_passiveQueue;
    std::vector<GlobalStatEntry> m_globalStat;
    // The runner's own copies when it was given the data by value; empty when it borrows them.
    std::optional<Gmt::CombatConstantsProto> m_ownConstants;
    std::optional<Gmt::CombatCoreDataProto> m_ownRecord;
    const Gmt::CombatConstantsProto* m_constants;
    // The fight record (own or borrowed); its proc and status-effect databases are the runner's.
    const Gmt::CombatCoreDataProto* m_record;
    CombatRNG m_rng;
    // The queued events and the pending results, oldest first.
    HeadQueue<std::shared_ptr<Event>> m_events;
    HeadQueue<std::shared_ptr<Result>> m_results;
    Actor* m_current = nullptr;
    Gmt::CombatTeam m_currentTeam{};
    int m_nextId = 0;
    EntityTable m_entities;
    // Every actor of the fight, in creation order; never shrinks during a fight.
    std::vector<std::unique_ptr<Actor>> m_actors;
    // The actors of the fights before a Reset, taken again in order by CreateActor and CreateDummyActor.
    std::vector<std::unique_ptr<Actor>> m_spareActors;
    std::size_t m_spareTaken = 0;
    // Whether GetActors lists actor.
    [[nodiscard]] static bool Admits(const Actor& actor, const Actor* except, const Actor* sourceActor,
                                     Gmt::CCORelationship rel);
    [[nodiscard]] Actor& NewActor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData,
                                  Position position, Gmt::CombatTeam team,
                                  std::vector<Gmt::StatModifierTaskEntry> actorStatMods, CharacterData ownership);
    Gmt::CombatTeam m_winner{};
    std::vector<std::vector<Actor*>> m_actorLists;
    // The buffer of OnCharacterChange's walk.
    std::vector<Actor*> m_walkBuffer;
    ICombatRules* m_rules = nullptr;
    Session* m_owner = nullptr;
};

} // namespace Ruvadi::Combat::Core
