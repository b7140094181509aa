/*
 * Gives a target procs picked by chance from the action's entry list. DoAction rolls the dodge,
 * has GetProcIndices fix the order, then asks GetCount for each entry tried, collecting what is
 * won in one result. All draws come from the session's shared generator, so their number and order
 * are part of the outcome.
 */
#include "combat/core/Actions/ActionProcAddHelper.h"

#include "combat/core/Actions/ActionRecordHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/IActorState.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/SessionRunner.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Core::Actions
{

void ActionProcAddHelper::DoAction(const Gmt::ActionProcAdd& d, const ActionContent& content, int actionIndex,
                                   EventResult& eventResult, IActorState& t)
{
    if (content.owner == nullptr || content.session == nullptr)
        return;
    // A target without health leaves before the dodge roll and uses no draw.
    if (t.Health() < 1)
        return;
    SessionRunner& session = *content.session;
    Actor& targetActor = t.GetActor();
    auto res = ResultHelper::NewResult(*content.owner, t, content.taskType, content.char_level, content.combo);

    // Allies never dodge and draw nothing here.
    if (targetActor.Team() != content.owner->GetActor().Team())
    {
        // The roll stands first in the chain so that it is drawn even when the toggle or a dodge
        // proc settles the matter; put later, short-circuiting would skip it and shift the
        // following draws.
        const bool dodged = ResultHelper::CheckSideOutcome(targetActor, Gmt::CCOCharacterStats::CCO_CS_DODGE_CHANCE_PCT,
                                                           session.Rng()) ||
                            session.AlwaysDodge || targetActor.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_ONCE) ||
                            targetActor.HasProc(Gmt::CCOProcType::CCO_PT_DODGE_TURN);
        if (dodged)
        {
            res->Outcome.push_back(Gmt::CCOOutcome::CCO_O_DODGED);
            ActionRecordHelper::RaiseEvade(content, t, *res);
            return;
        }
    }
    if (d.Entry.empty())
        return;

    const SmallVector<int, 8> order = GetProcIndices(d, session.Rng());
    const int n = State::Rules::LevelNumberHelper::Get(d.ApplyCount, content.ability_level, 0);
    // A negative count tries every entry and 0 tries none. With five entries, 2 tries two, while
    // -1 or 9 tries all five.
    const std::size_t tried = n < 0 ? order.size() : std::min(order.size(), static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < tried; ++k)
    {
        const auto& entry = d.Entry[static_cast<std::size_t>(order[k])];
        const int turns = GetCount(entry, content);
        // An entry that fails still uses up one of the tries; no later entry takes its place.
        if (turns <= 0)
            continue;
        // A kind without a template in the fight adds nothing; its draw above is still part of the sequence.
        const Gmt::ProcProto* data = session.GetProcData(entry.Type);
        if (data == nullptr)
            continue;
        res->AddProc(*content.owner, t, session.Make<ProcInstance>(data, content.ability_level, turns));
    }
    if (res->ProcAdd() == nullptr || res->ProcAdd()->empty())
        return;
    ActionRecordHelper::Record(content, actionIndex, eventResult, res);
}

SmallVector<int, 8> ActionProcAddHelper::GetProcIndices(const Gmt::ActionProcAdd& d, CombatRNG& rng)
{
    const int count = static_cast<int>(d.Entry.size());
    SmallVector<int, 8> order;
    order.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    if (!d.Random)
        return order;
    // Shuffles from the back, where j may equal i - 1 and leave the slot alone. For 0, 1, 2, a
    // first draw of 0 gives 2, 1, 0, and a second draw of 0 gives 1, 2, 0.
    for (int i = count; i >= 2; --i)
    {
        const int j = rng.Get(0, i);
        std::swap(order[static_cast<std::size_t>(i - 1)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

int ActionProcAddHelper::GetCount(const Gmt::ActionProcAdd::Types::Entry& d, const ActionContent& c)
{
    if (c.session == nullptr)
        return 0;
    const int p = State::Rules::LevelNumberHelper::Get(d.SelectPct, c.ability_level, 0);
    // Drawn even when p already decides the result. The draw runs from 0 to 99: with p at 30, 29
    // takes the entry and 30 does not.
    const int r = c.session->Rng().Get(0, 100);
    return r < p ? State::Rules::LevelNumberHelper::Get(d.UseCount, c.ability_level, 0) : 0;
}

} // namespace Ruvadi::Combat::Core::Actions
