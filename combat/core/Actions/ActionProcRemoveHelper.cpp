#include "combat/core/Actions/ActionProcRemoveHelper.h"

#include "combat/core/Actions/ActionRecordHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IActorState.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/SessionRunner.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Core::Actions
{
namespace
{

// A candidate proc with the number of times it stands in the pool (its uses left for an on-use proc, else one).
// Kept as runs rather than one entry per use, so a proc with a huge use count costs no memory; the draws and the
// picks are those of the expanded pool.
struct Run
{
    std::shared_ptr<ProcInstance> proc;
    std::int64_t copies;
};

bool Contains(const std::vector<Gmt::CCOProcType>& list, Gmt::CCOProcType type)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

} // namespace

void ActionProcRemoveHelper::DoAction(const Gmt::ActionProcRemove& d, const ActionContent& content, int actionIndex,
                                      EventResult& eventResult, IActorState& t)
{
    if (content.owner == nullptr || content.session == nullptr)
        return;
    SessionRunner& session = *content.session;
    Actor& targetActor = t.GetActor();
    auto res = ResultHelper::NewResult(*content.owner, t, content.taskType, content.char_level, content.combo);

    bool dodged = false;
    if (targetActor.Team() != content.owner->GetActor().Team())
        dodged =
            ResultHelper::CheckSideOutcome(targetActor, Gmt::CCOCharacterStats::CCO_CS_DODGE_CHANCE_PCT, session.Rng());
    // A dodge proc or the debug toggle dodges a cleanse by an ally too.
    dodged = dodged || t.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE) ||
             t.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_TURN) || session.AlwaysDodge;
    if (dodged)
    {
        res->SetDamage(0);
        res->SetShieldDamage(0);
        res->Outcome = {Gmt::CCOOutcome::CCO_O_DODGED};
        ActionRecordHelper::RaiseEvade(content, t, *res);
        session.AddResult(res, false);
        eventResult.Result.push_back(res);
        return;
    }

    std::vector<Run> pool;
    std::int64_t total = 0;
    for (int i = 0;; ++i)
    {
        auto proc = t.EnumProc(i);
        if (!proc)
            break;
        const Gmt::ProcProto* data = proc->Data();
        if (data == nullptr || data->Category != d.Category || Contains(d.Exclude, data->Type))
            continue;
        if (!d.OnlyProcs.empty() && !Contains(d.OnlyProcs, data->Type))
            continue;
        const std::int64_t copies = data->OnUse ? std::max(proc->TurnsLeft(), 0) : 1;
        if (copies == 0)
            continue;
        pool.push_back({proc, copies});
        total += copies;
    }

    int n = State::Rules::LevelNumberHelper::Get(d.NumOfProcs, content.ability_level, 0);
    bool removed = false;
    while (n > 0 && total > 0)
    {
        // The generator takes a 32-bit range; a pool beyond it (only from absurd use counts) draws over its end.
        const int range = static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
        std::int64_t j = session.Rng().Get(0, range);
        auto run = pool.begin();
        while (j >= run->copies)
        {
            j -= run->copies;
            ++run;
        }
        res->RemoveProc(t, run->proc, false);
        removed = true;
        if (--run->copies == 0)
            pool.erase(run);
        --total;
        --n;
    }
    if (!removed)
        return;
    ActionRecordHelper::Record(content, actionIndex, eventResult, res);
}

} // namespace Ruvadi::Combat::Core::Actions
