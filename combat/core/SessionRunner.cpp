#include "combat/core/SessionRunner.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/TaskPerformer.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.runner", Ruvadi::Core::LogLevel::Warning);

} // namespace

void LogCallback::CallLines(const LogCallback& self, std::string_view line)
{
    self.Lines().NextLine().assign(line);
}

SessionRunner::SessionRunner(Gmt::CombatConstantsProto constantsProto, Gmt::CombatCoreDataProto combatData, OnLog onLog)
    : m_onLog(std::move(onLog)), m_logLine(LogLineFor(m_onLog)), m_ownConstants(std::move(constantsProto)),
      m_ownRecord(std::move(combatData)), m_constants(&*m_ownConstants), m_record(&*m_ownRecord),
      m_rng(m_record->RandomSeed), m_currentTeam(m_record->CurrentPlayer)
{
}

SessionRunner::SessionRunner(BorrowedFightData data, OnLog onLog)
    : m_onLog(std::move(onLog)), m_logLine(LogLineFor(m_onLog)), m_constants(&data.Constants), m_record(&data.Record),
      m_rng(data.Seed), m_currentTeam(m_record->CurrentPlayer)
{
}

SessionRunner::~SessionRunner() = default;

void SessionRunner::Reset(BorrowedFightData data, OnLog onLog)
{
    // What the fight before left goes first: its events and results go back to the pool, its undo records let go
    // of the states they kept.
    m_events.Clear();
    m_results.Clear();
    m_passiveQueue.clear();
    m_globalStat.clear();
    StatLockUndo.reset();
    m_entities.Clear();
    // This fight's actors, then the spare ones it did not take, become the spares of the next fight, in that order.
    for (std::size_t i = m_spareTaken; i < m_spareActors.size(); ++i)
        m_actors.push_back(std::move(m_spareActors[i]));
    m_spareActors.clear();
    m_spareActors.swap(m_actors);
    m_actors.reserve(m_spareActors.size());
    m_spareTaken = 0;

    SetLogCallback(std::move(onLog));
    m_constants = &data.Constants;
    m_record = &data.Record;
    // Own copies are dropped unless they are the data now borrowed.
    if (m_ownConstants && &*m_ownConstants != m_constants)
        m_ownConstants.reset();
    if (m_ownRecord && &*m_ownRecord != m_record)
        m_ownRecord.reset();
    m_rng = CombatRNG(data.Seed);
    m_current = nullptr;
    m_currentTeam = m_record->CurrentPlayer;
    m_nextId = 0;
    m_winner = {};
    OnEventAdded = nullptr;
    OnCombatResolution = nullptr;
    OnEntitiesChanged = nullptr;
    IsDamageDisabled = false;
    OneShotKillForPlayer = false;
    AlwaysDodge = false;
    AlwaysBlock = false;
    PlayerNoDamage = false;
    IsAbilityMeterAlwaysFull = false;
    IsUnitTest = false;
    CurrentBotCombo = 0;
}

void SessionRunner::AddEvent(std::shared_ptr<Event> e)
{
    if (!e)
        return;
    if (m_onLog)
    {
        // The line is written into the runner's buffer, which keeps its storage from line to line; a callback that
        // queues an event itself gets that line in a buffer of its own, leaving the outer line untouched. A callback
        // that hands out its own strings gets the line written there at once, each line in a string of its own.
        if (m_logLine == LogLine::Buffer)
        {
            struct InUse
            {
                LogLine& Line;
                explicit InUse(LogLine& line) : Line(line) { Line = LogLine::BufferInUse; }
                InUse(const InUse&) = delete;
                InUse& operator=(const InUse&) = delete;
                // A callback replaced meanwhile gets its lines through the buffer (a callback that writes in place
                // is then called with them): right for either kind.
                ~InUse() { Line = LogLine::Buffer; }
            } inUse(m_logLine);
            m_logBuffer.clear();
            e->AppendText(m_logBuffer);
            m_onLog(m_logBuffer);
        }
        else if (m_logLine == LogLine::InPlace)
        {
            e->AppendText(m_onLog.NextLine());
        }
        else
        {
            m_onLog(TextOf(*e));
        }
    }
    // The parameter keeps the event alive through the callbacks, which may take it off the queue.
    m_events.Push(e);
    if (m_owner != nullptr)
        m_owner->OnQueued(*e);
    if (OnEventAdded)
        OnEventAdded(*e);
    if (OnCombatResolution && e->Kind() == EventKind::CombatResolution)
        OnCombatResolution(*e);
}

void SessionRunner::AddResult(const std::shared_ptr<Result>& r, bool resimulate)
{
    if (!r)
        return;
    m_results.Push(r);
    if (r->OnAdded)
    {
        auto callback = std::move(r->OnAdded);
        r->OnAdded = nullptr;
        callback(*this, *r);
    }
    r->InSession = true;
    if (resimulate)
        ResimulateResults();
    else
        r->Apply(*this, ResultStates::Temp);
}

void SessionRunner::ResimulateResults()
{
    ClearTempStates();
    for (std::size_t i = 0; i < static_cast<std::size_t>(ResultCount()); ++i)
    {
        const auto& r = m_results[i];
        if (!Ruvadi::Core::Dbg::Check(s_log, r->InSession && !r->OnAdded, "pending result {0} not settled", i))
        {
            // Safe path for our own slip: settle it the way AddResult would have.
            r->OnAdded = nullptr;
            r->InSession = true;
        }
        r->Apply(*this, ResultStates::Temp);
    }
}

IActorState* SessionRunner::TempStateGather(int id)
{
    Actor* actor = GetActor(id);
    return actor != nullptr ? &actor->TempState() : nullptr;
}

void SessionRunner::ClearTempStates()
{
    m_entities.ForEach([](Actor& actor) { actor.ClearTempState(); });
}

std::shared_ptr<Result> SessionRunner::ParseResult(int index) const
{
    if (index < 0 || index >= ResultCount())
        return nullptr;
    return m_results[static_cast<std::size_t>(index)];
}

bool SessionRunner::IsInPendingResult(int id) const
{
    return std::any_of(m_results.begin(), m_results.end(),
                       [id](const std::shared_ptr<Result>& r) { return r->SourceID() == id || r->TargetID() == id; });
}

int SessionRunner::GetLastResultIndex(const ResultTest& test, int from, int to) const
{
    if (from < 0)
        from = 0;
    if (to < 0 || to >= ResultCount())
        to = ResultCount() - 1;
    for (int i = to; i >= from; --i)
        if (!test || test(*m_results[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

std::shared_ptr<Result> SessionRunner::GetLastResult(const ResultTest& test, int from, int to) const
{
    const int index = GetLastResultIndex(test, from, to);
    return index < 0 ? nullptr : m_results[static_cast<std::size_t>(index)];
}

std::shared_ptr<Result> SessionRunner::GetLastResultOn(int id) const
{
    for (auto it = m_results.end(); it != m_results.begin();)
        if ((*--it)->TargetID() == id)
            return *it;
    return nullptr;
}

Actor& SessionRunner::NewActor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData,
                               Position position, Gmt::CombatTeam team,
                               std::vector<Gmt::StatModifierTaskEntry> actorStatMods, CharacterData ownership)
{
    const int id = m_nextId++;
    if (m_spareTaken < m_spareActors.size())
    {
        std::unique_ptr<Actor> spare = std::move(m_spareActors[m_spareTaken++]);
        spare->Reuse(maxActionPoints, characterData, position, team, id, std::move(actorStatMods), ownership);
        m_actors.push_back(std::move(spare));
    }
    else
    {
        m_actors.push_back(std::make_unique<Actor>(maxActionPoints, characterData, position, team, id, *this,
                                                   std::move(actorStatMods), ownership));
    }
    return *m_actors.back();
}

Actor& SessionRunner::CreateActor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData,
                                  Position position, Gmt::CombatTeam team,
                                  std::vector<Gmt::StatModifierTaskEntry> actorStatMods, CharacterData ownership)
{
    Actor& actor = NewActor(maxActionPoints, characterData, position, team, std::move(actorStatMods), ownership);
    const int id = actor.Id();
    m_entities.Add(id, actor);
    if (OnEntitiesChanged)
        OnEntitiesChanged(id, true);
    actor.InitEnergies();
    actor.OnCurrent(m_current);
    // Entries may be added below while this walks them: index, do not iterate.
    const std::size_t registered = m_globalStat.size();
    for (std::size_t i = 0; i < registered; ++i)
        TryGlobalStat(m_globalStat[i], actor);
    using VersionCase = Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase;
    for (int c = 0; c < actor.GetNumberOfCharacters(); ++c)
    {
        const Gmt::CombatCoreCharacterVersion* v = actor.CharacterAt(c).VersionData();
        if (v == nullptr)
            continue;
        const std::vector<Gmt::GlobalStatModifier>* auras = nullptr;
        if (v->OneofVersionCase() == VersionCase::Avatar)
            auras = &v->Avatar().GlobalStats;
        else if (v->OneofVersionCase() == VersionCase::Npc)
            auras = &v->Npc().GlobalStats;
        if (auras != nullptr)
            for (const auto& aura : *auras)
                AddGlobalStat(aura, actor);
    }
    return actor;
}

Actor& SessionRunner::CreateDummyActor(int maxActionPoints,
                                       const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
                                       Gmt::CombatTeam team, CharacterData ownership)
{
    return NewActor(maxActionPoints, characterData, position, team, {}, ownership);
}

bool SessionRunner::RemoveEntity(int id)
{
    const bool removed = m_entities.Remove(id);
    if (removed && OnEntitiesChanged)
        OnEntitiesChanged(id, false);
    return removed;
}

// Inline: the walks of every target selection ask it for each actor.
inline bool SessionRunner::Admits(const Actor& actor, const Actor* except, const Actor* sourceActor,
                                  Gmt::CCORelationship rel)
{
    if (&actor == except)
        return false;
    // The relation first: it needs no stat read, and a walk of one side passes over the other side's actors.
    if (sourceActor != nullptr)
    {
        const bool sameTeam = actor.Team() == sourceActor->Team();
        if ((rel == Gmt::CCORelationship::CCO_R_ENEMY && sameTeam) ||
            (rel == Gmt::CCORelationship::CCO_R_ALLY && !sameTeam))
            return false;
    }
    return !actor.IsDead();
}

void SessionRunner::GetActors(std::vector<Actor*>& res, const Actor* except, const Actor* sourceActor,
                              Gmt::CCORelationship rel) const
{
    res.clear();
    m_entities.ForEach(
        [&](Actor& actor)
        {
            if (Admits(actor, except, sourceActor, rel))
                res.push_back(&actor);
        });
}

Actor* SessionRunner::GetActor(const Actor* except, Actor* sourceActor, Gmt::CCORelationship rel) const
{
    // The first actor GetActors would list.
    Actor* first = nullptr;
    m_entities.ForEach(
        [&](Actor& actor)
        {
            if (first == nullptr && Admits(actor, except, sourceActor, rel))
                first = &actor;
        });
    return first != nullptr ? first : sourceActor;
}

Actor* SessionRunner::GetDefaultActor(const Actor* sourceActor) const
{
    const Actor* other = sourceActor != nullptr ? sourceActor : m_current;
    Actor* found = nullptr;
    m_entities.ForEach(
        [&](Actor& actor)
        {
            if (found == nullptr && &actor != other && !actor.IsDead())
                found = &actor;
        });
    return found;
}

void SessionRunner::OnCharacterChange()
{
    // Every shown result changes the character: the rules walk the board. Without them every living actor as it
    // comes, over a snapshot of the table in the walk buffer (a nested change, from a passive, finds it taken and
    // fills a fresh one).
    if (m_rules != nullptr)
    {
        m_rules->OnCharacterChange(m_entities, m_walkBuffer, m_current);
        return;
    }
    std::vector<Actor*> actors = std::move(m_walkBuffer);
    m_entities.SnapshotInto(actors);
    for (Actor* actor : actors)
        if (!actor->IsDead())
            actor->OnCurrent(m_current);
    m_walkBuffer = std::move(actors);
}

void SessionRunner::AddPassiveToQueue(std::function<void()> action)
{
    if (action)
        m_passiveQueue.push_back(std::move(action));
}

std::vector<std::function<void()>> SessionRunner::TakePassiveQueue()
{
    return std::exchange(m_passiveQueue, {});
}

void SessionRunner::AddPassiveLabelEvent(int startRes, IEntity* e)
{
    if (startRes < 0)
        startRes = 0;
    for (int i = ResultCount() - 1; i >= startRes; --i)
    {
        Result& r = *m_results[static_cast<std::size_t>(i)];
        if (r.Ability() != Gmt::CCOTaskType::CCO_TASK_PASSIVE_ABILITY)
            continue;
        auto label = Make<EventPassiveTrigger>();
        label->Entity = e != nullptr ? e : GetEntity(r.SourceID());
        r.AddResultEvents(std::move(label));
        return;
    }
}

void SessionRunner::AddGlobalStat(const Gmt::GlobalStatModifier& s, Actor& owner)
{
    if (s.OnlySelf)
    {
        TryGlobalStat(GlobalStatEntry(s, owner), owner);
        return;
    }
    // Each character holds its own copy of the templates, so one aura carried by two actors is recognised by
    // its content.
    for (const auto& entry : m_globalStat)
        if (entry.Owner->Team() == owner.Team() && (entry.Global == &s || *entry.Global == s))
            return;
    m_globalStat.emplace_back(s, owner);
    const GlobalStatEntry entry = m_globalStat.back();
    for (Actor* target : m_entities.Snapshot())
        if (!target->IsDead())
            TryGlobalStat(entry, *target);
}

void SessionRunner::TryGlobalStat(const GlobalStatEntry& entry, Actor& target)
{
    const Gmt::GlobalStatModifier& s = *entry.Global;
    if (!s.ApplyIf.HasValue() || s.ApplyIf->FilterTypeCase() != Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue)
        return;
    if (m_rules == nullptr)
    {
        s_log.Warning("aura with an inline filter but no filter rules: not applied");
        return;
    }
    const int level = TaskPerformer::GetAbilityLevel(*entry.Owner, Gmt::CCOTaskType::CCO_TASK_PASSIVE_ABILITY);
    const int delta = State::Rules::LevelNumberHelper::Get(s.CharacterDelta, level, 0);
    for (int c = 0; c < target.GetNumberOfCharacters(); ++c)
        if (m_rules->IsValid(s.ApplyIf->FilterValue(), entry.Owner, &target, &target.CharacterAt(c)))
            target.Change(s.CharacterStat, delta, false, 99);
}

const Gmt::ProcProto* SessionRunner::GetProcData(Gmt::CCOProcType type) const
{
    for (const auto& proc : m_record->ProcDatabase)
        if (proc.Type == type)
            return &proc;
    return nullptr;
}

} // namespace Ruvadi::Combat::Core
