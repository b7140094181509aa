/*
 * Lays out one side's waves and keeps its board consistent as actors die. StartNextWave fills the
 * rows, the boss list and the list of actors in play from the current wave; UpdateFormation takes
 * the dead off these lists and closes the gaps, at once or later through the pending dead;
 * WaveEnded clears the board and steps the index for the next StartNextWave. The lists hold the
 * same actor pointers and must change together, and an actor's y must stay the index of its row.
 * The queries in between only read this state.
 */
#include "combat/core/WaveHandler.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreConstants.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/InsertionSort.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "state/rules/CombatMath.h"

#include <algorithm>

namespace Ruvadi::Combat::Core
{

namespace
{

using Waves = Gmt::CombatCoreDataProto::Types::CombatWaves;

// An unset condition, or one of another kind than ShouldSpawn, counts as not spawning.
bool Spawns(const Protocol::MessageField<Gmt::SpawningConditional>& f)
{
    return f.HasValue() && f->TypeCase() == Gmt::SpawningConditional::TypeOneofCase::ShouldSpawn && f->ShouldSpawn();
}

// The k-th actor of a row takes the k-th lane of the column order; places past the table get lane
// 0.
int Lane(std::size_t k)
{
    return k < CoreConstants::GridColumnOrder.size() ? CoreConstants::GridColumnOrder[k] : 0;
}

// The objective of a side before its first wave.
const Gmt::CombatObjective kNoObjective{};

// Takes the pointer off the list without destroying the actor and keeps the order of the rest. An
// absent actor changes nothing, so the same dead may pass here twice.
void Erase(std::vector<Actor*>& list, const Actor* a)
{
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

} // namespace

// The board pointer is set from the start because the queries dereference it without a check. If
// currentWave names no wave, the empty objective stays.
WaveHandler::WaveHandler(Session& session, Gmt::CombatTeam forTeam, const std::vector<Waves>& waves, int currentWave)
    : m_session(&session), m_team(forTeam), m_actorsInPlay(std::make_shared<std::vector<Actor*>>()),
      m_currentObjective(&kNoObjective), m_currentWave(currentWave), m_waves(&waves)
{
    if (HasCurrentWave())
        SetCurrentObjective((*m_waves)[static_cast<std::size_t>(m_currentWave)].HowToEndWave.Get());
}

void WaveHandler::Reset(const std::vector<Waves>& waves, int currentWave)
{
    m_rows.clear();
    m_bosses.clear();
    // The board of the fight before may still be shared by its announcement: a new one.
    if (m_actorsInPlay.use_count() == 1)
        m_actorsInPlay->clear();
    else
        m_actorsInPlay = std::make_shared<std::vector<Actor*>>();
    // Set before the new waves are looked at: if the index names none of them, the objective must
    // not go on pointing into the waves of the fight before.
    SetCurrentObjective(kNoObjective);
    m_currentWave = currentWave;
    m_waves = &waves;
    m_pendingDead.clear();
    m_prevWaveEnded = false;
    if (HasCurrentWave())
        SetCurrentObjective((*m_waves)[static_cast<std::size_t>(m_currentWave)].HowToEndWave.Get());
}

// Keeps a pointer, so the argument must outlive its use here: an objective inside the waves or
// kNoObjective, not a temporary. The kind is worked out in the same step so that the two can't
// disagree.
void WaveHandler::SetCurrentObjective(const Gmt::CombatObjective& objective)
{
    m_currentObjective = &objective;
    m_currentObjectiveKind = ObjectiveHelper::KindOf(objective);
}

// Creates the actors first, then takes off those that don't spawn or are already dead, and only
// then sends the events, so spawns and announcement describe the closed formation.
void WaveHandler::StartNextWave()
{
    // Teams count from 1 in the enum and from 0 here, so 1 - teamIndex is the other side: team 1
    // gives index 0 and opponent 1.
    const int teamIndex = static_cast<int>(m_team) - 1;
    if (!HasCurrentWave())
    {
        m_session->EndFight("no wave left for team " + std::to_string(static_cast<int>(m_team)));
        return;
    }
    const Waves& w = (*m_waves)[static_cast<std::size_t>(m_currentWave)];
    if (!Spawns(w.ShouldSpawn))
    {
        // A wave that does not spawn is passed over like a finished one, also the first: passing the first over
        // as a first wave would lay out the same wave again without end.
        m_session->CheckAndStartNewWave(teamIndex, false, 1 - teamIndex);
        return;
    }
    SessionRunner& runner = m_session->Runner();
    // Runs when the wave was not reached through WaveEnded, as in a fight that starts in the
    // middle. At wave 2 the actors of waves 0 and 1 are made as dummies, in the same row and lane
    // order as a real layout; at wave 0 the loop does nothing.
    if (!m_prevWaveEnded)
        for (int earlier = 0; earlier < m_currentWave; ++earlier)
        {
            const Waves& e = (*m_waves)[static_cast<std::size_t>(earlier)];
            if (!Spawns(e.ShouldSpawn))
                continue;
            for (std::size_t r = 0; r < e.Rows.size(); ++r)
                for (std::size_t k = 0; k < e.Rows[r].Actor.size(); ++k)
                {
                    const auto& info = e.Rows[r].Actor[k];
                    (void)runner.CreateDummyActor(info.ActionPoints, info.CharacterData,
                                                  Position{Lane(k), static_cast<int>(r)}, m_team,
                                                  CharacterData::Borrowed);
                }
        }
    // A new board (the wave's announcement shares it), with room for the whole wave; the rows keep their storage
    // from wave to wave.
    m_actorsInPlay = runner.Make<std::vector<Actor*>>();
    std::size_t actors = 0;
    for (const auto& row : w.Rows)
        actors += row.Actor.size();
    m_actorsInPlay->reserve(actors);
    m_rows.resize(w.Rows.size());
    for (auto& row : m_rows)
        row.clear();
    m_bosses.clear();
    // A wave without rows leaves the objective as it was.
    if (!w.Rows.empty())
        SetCurrentObjective(w.HowToEndWave.Get());
    std::vector<int> dead;
    std::vector<Actor*> damaged;
    // Row by row, so the list of actors in play is ordered front to back. GetNext takes its turn
    // order from this, and GetFrontLiner stops at the first actor of a further row.
    for (std::size_t r = 0; r < w.Rows.size(); ++r)
    {
        for (std::size_t k = 0; k < w.Rows[r].Actor.size(); ++k)
        {
            const auto& info = w.Rows[r].Actor[k];
            // The waves are the session's record: the actors read their characters in place.
            Actor& actor =
                runner.CreateActor(info.ActionPoints, info.CharacterData, Position{Lane(k), static_cast<int>(r)},
                                   m_team, info.ActorStatModApplied, CharacterData::Borrowed);
            bool isDamaged = false;
            if (info.ActorHistoryData.HasValue())
            {
                // Recorded damage is taken off the fresh values: health 100 with damage 30
                // continues at 70.
                const auto& history = info.ActorHistoryData.Get();
                // The record check refuses negative damage; the difference saturates so that no damage from a
                // record can wrap the health round.
                actor.UpdateHealthValueForPartialMission(
                    State::Rules::CombatMath::SaturatingSub(actor.Health(), history.HealthDamage));
                actor.UpdateShieldValueForPartialMission(
                    State::Rules::CombatMath::SaturatingSub(actor.Shield(), history.ShieldDamage));
                isDamaged = history.HealthDamage > 0 || history.ShieldDamage > 0;
            }
            // An actor that doesn't spawn is still created and placed, then goes out with the dead
            // below, which closes its gap like any other.
            const bool spawns = Spawns(info.ShouldSpawn);
            if (isDamaged && spawns)
                damaged.push_back(&actor);
            m_rows[r].push_back(&actor);
            m_actorsInPlay->push_back(&actor);
            if (info.ActorTypeCase() ==
                Gmt::CombatCoreDataProto::Types::ActorInfo::ActorTypeOneofCase::RefBossActorDetails)
                m_bosses.push_back(&actor);
            if (actor.IsDead() || !spawns)
                dead.push_back(actor.Id());
        }
    }
    // Sends no position event: nothing of this wave has been announced yet, so the shifted places
    // are simply where its actors first appear.
    UpdateFormation(&dead, false, true);
    // UpdateFormation removes entities itself only for the pending dead or in test mode, so a list
    // passed in is removed here, after the formation has looked its ids up.
    m_session->RemoveEntities(dead);
    for (Actor* a : *m_actorsInPlay)
        runner.AddEvent(runner.Make<EventSpawn>(a, a->GetMaxActionPoints()));
    // If the session's update event is of another type, the cast gives null and the announcement
    // carries no update.
    auto update = std::dynamic_pointer_cast<EventInputAbilityUpdate>(m_session->ConstructUpdateEvent());
    runner.AddEvent(runner.Make<EventNewWave>(
        m_currentWave, static_cast<int>(m_waves->size()), m_team, m_actorsInPlay, *m_currentObjective,
        m_team == Gmt::CombatTeam::CCO_T_TEAMA ? m_session->NewConsumableInstances()
                                               : std::vector<std::shared_ptr<IConsumableInstance>>{},
        update));
    // Cleared only after a layout. Calling StartNextWave again without WaveEnded would make the
    // dummies of the earlier waves once more.
    m_prevWaveEnded = false;
    // Comes after the announcement, as a change from full to current value: with maximum 100 and
    // 70 left, the event goes from 100 to 70. Both events are sent even if only one of the values
    // was damaged.
    for (Actor* a : damaged)
    {
        auto health = runner.Make<EventHealth>();
        health->Entity = a;
        health->OldHealth = a->MaxHealth();
        health->Health = a->Health();
        runner.AddEvent(health);
        auto shield = runner.Make<EventShield>();
        shield->Entity = a;
        shield->OldShield = a->MaxShield();
        shield->Shield = a->Shield();
        runner.AddEvent(shield);
    }
}

// The index may step past the last wave; HasCurrentWave is then false and StartNextWave ends the
// fight. The pending dead will see no further formation update, so their entities go here.
void WaveHandler::WaveEnded()
{
    m_prevWaveEnded = true;
    ++m_currentWave;
    m_actorsInPlay->clear();
    m_rows.clear();
    m_bosses.clear();
    m_session->RemoveEntities(m_pendingDead);
    m_pendingDead.clear();
}

Actor* WaveHandler::GetNext(const Actor* current) const
{
    const auto& list = *m_actorsInPlay;
    std::size_t start = 0;
    if (current != nullptr)
    {
        // Found by id, then the search starts one place behind. On a board A, B, C with B dead,
        // the next after A is C and after C there is none; the search doesn't wrap around.
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const Actor* a) { return a->Id() == current->Id(); });
        if (it == list.end())
            return nullptr;
        start = static_cast<std::size_t>(it - list.begin()) + 1;
    }
    for (std::size_t i = start; i < list.size(); ++i)
        if (!list[i]->IsDead() && !ShouldSkipActorTurn(*list[i]))
            return list[i];
    return nullptr;
}

// A melee attacker behind row 0 passes its turn until the rows in front are gone. The selected
// character decides; without a valid selection the actor is not skipped.
bool WaveHandler::ShouldSkipActorTurn(const Actor& actor) const
{
    const int sel = actor.GetSelectedCharacter();
    if (sel < 0 || sel >= actor.GetNumberOfCharacters())
        return false;
    const auto& gmt = actor.CharacterAt(sel).DataProto().CharacterGmt;
    return gmt.HasValue() && gmt->AttackerType == Gmt::CCOAttackSubType::CCO_AST_MELEE && actor.GetPosition().y > 0;
}

Actor* WaveHandler::GetFrontLiner(const Actor& inFrontOf) const
{
    const auto& list = *m_actorsInPlay;
    if (list.empty())
        return nullptr;
    // The row of the first actor in play counts as the front, whatever its number, so an emptied
    // row 0 that hasn't been closed yet doesn't hide the row behind it.
    const int firstRow = list.front()->GetPosition().y;
    for (Actor* a : list)
    {
        if (a->GetPosition().y > firstRow)
            break;
        if (a->GetPosition().x == inFrontOf.GetPosition().x)
            return a;
    }
    return nullptr;
}

// Null means a free cell; the loops that close gaps in UpdatePositions use this as their stop
// condition.
Actor* WaveHandler::GetActorAtPosition(int x, int y) const
{
    for (Actor* a : *m_actorsInPlay)
        if (a->GetPosition().x == x && a->GetPosition().y == y)
            return a;
    return nullptr;
}

// Looks only at the row of pos and leaves out its own lane: from lane 0 with actors in lanes -1, 1
// and 2, direction 1 gives 1, 2 and direction 0 gives -1. Any other direction gives an empty list.
SmallVector<Actor*, 8> WaveHandler::GetActorsToEitherSide(Position pos, int dir) const
{
    SmallVector<Actor*, 8> out;
    if (dir != 0 && dir != 1)
        return out;
    for (Actor* a : *m_actorsInPlay)
    {
        const Position p = a->GetPosition();
        if (p.y == pos.y && (dir == 1 ? p.x > pos.x : p.x < pos.x))
            out.push_back(a);
    }
    // The actors were collected in creation order, which follows the column order and not the
    // distance.
    InsertionSort(out.begin(), out.end(),
                  [&](const Actor* a, const Actor* b) {
                      return dir == 1 ? a->GetPosition().x < b->GetPosition().x
                                      : a->GetPosition().x > b->GetPosition().x;
                  });
    return out;
}

// Must use the same test as GetActorsToEitherSide, or the two would answer differently for one
// position.
bool WaveHandler::AnyToEitherSide(Position pos, int dir) const
{
    if (dir != 0 && dir != 1)
        return false;
    for (const Actor* a : *m_actorsInPlay)
    {
        const Position p = a->GetPosition();
        if (p.y == pos.y && (dir == 1 ? p.x > pos.x : p.x < pos.x))
            return true;
    }
    return false;
}

// Counts by row index, so a row emptied by NoteDead still exists and gives 0, as does a number out
// of range.
int WaveHandler::GetCountForActorsInRow(int rowNumber) const
{
    if (rowNumber < 0 || rowNumber >= static_cast<int>(m_rows.size()))
        return 0;
    return static_cast<int>(m_rows[static_cast<std::size_t>(rowNumber)].size());
}

bool WaveHandler::IsActorPresentInRow(const Actor& entity, Gmt::CCORowSelect rowSelect) const
{
    const int n = static_cast<int>(m_rows.size());
    const auto inRow = [&](int row)
    {
        if (row < 0 || row >= n)
            return false;
        const auto& r = m_rows[static_cast<std::size_t>(row)];
        return std::find(r.begin(), r.end(), &entity) != r.end();
    };
    switch (rowSelect)
    {
    case Gmt::CCORowSelect::CCO_ROW_SELECT_FRONT:
        return inRow(0);
    case Gmt::CCORowSelect::CCO_ROW_SELECT_BOSS_ROW:
        return inRow(n - 1);
    case Gmt::CCORowSelect::CCO_ROW_SELECT_BACK:
        // While a boss is on the board the last row is the boss's, and the back row is the one
        // before it: of 3 rows, index 1 with a boss and 2 without. With a single row the max makes
        // back and front the same.
        return inRow(std::max(0, n - 1 - (m_bosses.empty() ? 0 : 1)));
    default:
        return true;
    }
}

// Looks at the first actor left in each row, not at row 0. When that actor is taken off, the next
// one in the row's list takes its place.
bool WaveHandler::IsFirstRowActor(const Actor& a) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& r) { return !r.empty() && r.front() == &a; });
}

// The middle lane goes by the order within a row, the current lane by equal x. An unlisted
// selection matches nobody, whereas IsActorPresentInRow lets it match everybody.
bool WaveHandler::IsActorPresentInLane(const Actor& target, const Actor& owner, Gmt::CCOLaneSelect laneSelect) const
{
    switch (laneSelect)
    {
    case Gmt::CCOLaneSelect::CCO_LANE_SELECT_MIDDLE_LANE:
        return IsFirstRowActor(target);
    case Gmt::CCOLaneSelect::CCO_LANE_SELECT_CURRENT_LANE:
        return std::any_of(m_rows.begin(), m_rows.end(),
                           [&](const auto& r) { return std::find(r.begin(), r.end(), &target) != r.end(); }) &&
               target.GetPosition().x == owner.GetPosition().x;
    default:
        return false;
    }
}

bool WaveHandler::IsActorOfType(const Actor& target, const Actor& source, Gmt::CCOActorFilter actorFilter) const
{
    // Goes by the live boss list: a boss taken off the board counts as standard from then on.
    const bool boss = std::find(m_bosses.begin(), m_bosses.end(), &target) != m_bosses.end();
    switch (actorFilter)
    {
    case Gmt::CCOActorFilter::CCO_AF_BOSS:
        return boss;
    case Gmt::CCOActorFilter::CCO_AF_STANDARD:
        return !boss;
    case Gmt::CCOActorFilter::CCO_AF_SELF:
        return &target == &source;
    default:
        return true;
    }
}

// Works in two ways. With a list and no position update, the dead are only noted and taken off the
// board; with a position update, the gaps are closed for the given list or, when it is null, for
// the dead noted so far.
void WaveHandler::UpdateFormation(const std::vector<int>* deadCharacters, bool sendPositionEvent, bool updatePosition)
{
    if (!updatePosition && deadCharacters != nullptr)
    {
        // The dead wait for a later update (after every shown result, while a side's dead stay on the board): they
        // are noted and leave the board's lists, nobody moves.
        NoteDead(*deadCharacters);
        return;
    }
    // The caller's list is read in place; the pending dead are taken over.
    std::vector<int> pending;
    const std::vector<int>& list = deadCharacters != nullptr ? *deadCharacters : pending;
    bool fromPending = false;
    if (updatePosition && deadCharacters == nullptr)
    {
        // Swapped out before the loop because UpdatePositions erases from m_pendingDead and may
        // clear it, which would break a walk over that same list.
        pending.swap(m_pendingDead);
        fromPending = true;
    }
    if (!updatePosition)
        for (int id : list)
            if (std::find(m_pendingDead.begin(), m_pendingDead.end(), id) == m_pendingDead.end())
                m_pendingDead.push_back(id);
    SessionRunner& runner = m_session->Runner();
    for (int id : list)
    {
        Actor* a = runner.GetActor(id);
        // In test mode the other side's update may already have taken this side's dead out of the entity table;
        // its board must still let them go.
        if (a == nullptr)
        {
            const auto it = std::find_if(m_actorsInPlay->begin(), m_actorsInPlay->end(),
                                         [id](const Actor* p) { return p->Id() == id; });
            a = it != m_actorsInPlay->end() ? *it : nullptr;
        }
        // The list may name dead of the other side; they are passed over here.
        if (a != nullptr && a->Team() == m_team)
            UpdatePositions(*a, sendPositionEvent, updatePosition);
    }
    // Last, because the loop above still looks the actors up by id.
    if (fromPending || m_session->IsUnitTest())
        m_session->RemoveEntities(list);
}

void WaveHandler::NoteDead(const std::vector<int>& dead)
{
    // Notes each id once and whatever its side; the team is checked when the pending dead are
    // worked off.
    for (int id : dead)
        if (std::find(m_pendingDead.begin(), m_pendingDead.end(), id) == m_pendingDead.end())
            m_pendingDead.push_back(id);
    SessionRunner& runner = m_session->Runner();
    for (int id : dead)
    {
        Actor* a = runner.GetActor(id);
        // In test mode the other side's update may already have taken this side's dead out of the entity table;
        // its board must still let them go.
        if (a == nullptr)
        {
            const auto it = std::find_if(m_actorsInPlay->begin(), m_actorsInPlay->end(),
                                         [id](const Actor* p) { return p->Id() == id; });
            a = it != m_actorsInPlay->end() ? *it : nullptr;
        }
        if (a == nullptr || a->Team() != m_team)
            continue;
        const int y = a->GetPosition().y;
        Erase(*m_actorsInPlay, a);
        Erase(m_bosses, a);
        // The row itself stays even when empty, so the rows behind keep their numbers until a
        // position update closes it.
        if (y >= 0 && y < static_cast<int>(m_rows.size()))
            Erase(m_rows[static_cast<std::size_t>(y)], a);
    }
    if (m_session->IsUnitTest())
        m_session->RemoveEntities(dead);
}

// Closes the gap in two steps: an emptied row is removed and the rows behind move up, then
// neighbours in the dead actor's row move inward. The player is moved only if it is left without a
// target, and one event reports all the moves.
void WaveHandler::UpdatePositions(Actor& dead, bool sendPositionEvent, bool updatePosition)
{
    const Position p = dead.GetPosition();
    const int x = p.x;
    const int y = p.y;
    Erase(*m_actorsInPlay, &dead);
    Erase(m_bosses, &dead);
    if (y >= 0 && y < static_cast<int>(m_rows.size()))
        Erase(m_rows[static_cast<std::size_t>(y)], &dead);
    // Without a position update nobody moves and no event is sent: the dead only leave the board's lists (a side
    // whose dead wait for the next formation update passes here after every shown result).
    if (!updatePosition)
        return;
    // Handled now, so a later update of the pending dead must not treat it again.
    m_pendingDead.erase(std::remove(m_pendingDead.begin(), m_pendingDead.end(), dead.Id()), m_pendingDead.end());

    EventPosition::Entities moved;
    EventPosition::Positions newPositions;
    EventPosition::Entities targets;
    // The three lists run in parallel, one entry per move. The target is asked for after
    // SetPosition, so it reflects the new place.
    const auto move = [&](Actor& a, Position to)
    {
        a.SetPosition(to);
        moved.push_back(&a);
        newPositions.push_back(to);
        targets.push_back(m_session->GetDefaultTarget(&a));
    };
    const auto& players = m_session->PlayerActors();
    const bool hasPlayer = !players.empty();

    if (y >= 0 && y < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(y)].empty())
    {
        // Walks a copy, so the loop doesn't depend on the list staying unchanged while move calls
        // into the session.
        for (Actor* a : std::vector<Actor*>(*m_actorsInPlay))
            if (a->GetPosition().y > y)
                move(*a, Position{a->GetPosition().x, a->GetPosition().y - 1});
        // Goes with the moves above to keep y equal to the row index: when row 1 of 3 empties,
        // actors at y 2 move to 1 and two rows remain.
        m_rows.erase(m_rows.begin() + y);
        m_pendingDead.clear();
        if (sendPositionEvent && !m_rows.empty() && hasPlayer)
            m_session->RepositionPlayerActor(Position{0, 0});
    }
    // Fills the gap from the outer side: with lane 0 free and 1 and 2 taken, 1 moves to 0 and 2 to
    // 1, until no neighbour follows.
    if (hasPlayer && x >= 0)
        for (int e = x; GetActorAtPosition(e + 1, y) != nullptr && GetActorAtPosition(e, y) == nullptr; ++e)
            move(*GetActorAtPosition(e + 1, y), Position{e, y});
    // The mirror for the left side. For a death in lane 0 the right side goes first; once it has
    // filled the lane, this loop stops at its first test.
    if (hasPlayer && x <= 0)
        for (int e = x; GetActorAtPosition(e - 1, y) != nullptr && GetActorAtPosition(e, y) == nullptr; --e)
            move(*GetActorAtPosition(e - 1, y), Position{e, y});
    // Checked after the shifts, since a neighbour that moved up may already give the player a
    // target. Otherwise it goes left of the gap, then right, then to the origin if row 0 has
    // actors; at most one of these happens.
    if (hasPlayer && sendPositionEvent)
    {
        const auto noTarget = [&]()
        {
            return m_session->GetDefaultTarget(players.front()) == nullptr;
        };
        if (GetActorAtPosition(x - 1, y) != nullptr && noTarget())
            m_session->RepositionPlayerActor(Position{x - 1, y});
        else if (GetActorAtPosition(x + 1, y) != nullptr && noTarget())
            m_session->RepositionPlayerActor(Position{x + 1, y});
        else if (noTarget() && GetCountForActorsInRow(0) > 0)
            m_session->RepositionPlayerActor(Position{0, 0});
    }
    // Stays at the end because it gives the lists away; without a move no event is sent.
    if (sendPositionEvent && !moved.empty())
        m_session->Runner().AddEvent(
            m_session->Runner().Make<EventPosition>(std::move(moved), std::move(newPositions), std::move(targets)));
}

} // namespace Ruvadi::Combat::Core
