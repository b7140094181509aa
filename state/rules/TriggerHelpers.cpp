/*
 * Decides whether a fired trigger satisfies an awaited one, maps encounter sources to trigger
 * sources, and fires the trigger for a finished cinematic. IsEquivalent first requires equal
 * kinds, then compares the fields that matter for that kind, handing combat, rift-rescue and
 * campaign triggers to their own helpers. Sources are compared through one shared rule in which an
 * unset awaited source accepts any. The trigger and conditional managers are looked up at the time
 * of each call, so nothing here holds game state.
 */
#include "state/rules/TriggerHelpers.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/CampaignTriggerHelper.h"
#include "state/rules/CombatTriggerHelper.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/RiftRescueTriggerHelper.h"

namespace Ruvadi::State::Rules
{
namespace
{

namespace Common = Protos::Common;
using Kind = Common::TriggerProto::TriggerTypeOneofCase;
using SourceType = Common::TriggerSourceType;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("trigger.trigger_manager", Core::LogLevel::Error);
    return s_log;
}

// Takes the fired trigger first, while the source check inside takes the awaited source first, so
// the arguments change places there.
bool TasksEquivalent(const Common::TaskTrigger& fired, const Common::TaskTrigger& awaited)
{
    using TaskType = Common::TaskTrigger_TaskTriggerType;
    if (fired.RefTaTaskId != awaited.RefTaTaskId ||
        !TriggerHelpers::IsTriggerSourceAccurate(awaited.SourceTask, fired.SourceTask) ||
        fired.TaskTriggerType != awaited.TaskTriggerType)
        return false;
    // A progress report also names its amount, compared as a number; any other type needs no more.
    return awaited.TaskTriggerType != TaskType::TRIGGER_TASK_PROGRESS ||
           fired.HowMuchProgress == awaited.HowMuchProgress;
}

} // namespace

Common::TriggerSourceType TriggerHelpers::GetTriggerSourceType(const Common::EncounterSource* source)
{
    if (source == nullptr)
        return SourceType::TRIGGER_SOURCE_UNSET;
    // Goes through the integer overload so that the mapping is kept in one switch.
    return GetTriggerSourceType(static_cast<int>(source->SourceTypeCase()));
}

// Any case not listed, including a number outside the enum, becomes unset. Used as an awaited
// source, that value matches every source.
Common::TriggerSourceType TriggerHelpers::GetTriggerSourceType(int sourceCase)
{
    using Case = Common::EncounterSource::SourceTypeOneofCase;
    switch (static_cast<Case>(sourceCase))
    {
    case Case::Spawn:
        return SourceType::TRIGGER_SOURCE_SPAWN;
    case Case::Daily:
        return SourceType::TRIGGER_SOURCE_DAILY;
    case Case::Campaign:
        return SourceType::TRIGGER_SOURCE_CAMPAIGN;
    case Case::FactionBase:
        return SourceType::TRIGGER_SOURCE_FACTION_BASE;
    default:
        return SourceType::TRIGGER_SOURCE_UNSET;
    }
}

void TriggerHelpers::CallOnCinematicEnd(std::string_view cineId)
{
    Common::TriggerProto trigger;
    // The Mutable calls select the cinematic kind and its completion case, the two that
    // IsEquivalent looks for when it compares cinematic triggers.
    trigger.MutableCinematicTrigger().MutableOnCinematicComplete().U3DRefCineId = std::string(cineId);
    Core::Singleton<ITriggerManager>::Require().ActivateTrigger(trigger);
}

// trigger1 is the fired trigger and trigger2 the awaited one. The order matters, because unset
// sources and the cinematic condition are taken from trigger2 only; swapping the arguments can
// change the answer.
bool TriggerHelpers::IsEquivalent(const Common::TriggerProto& trigger1, const Common::TriggerProto& trigger2)
{
    // Once the kinds are equal, each case below may read the same member from both messages.
    if (trigger1.TriggerTypeCase() != trigger2.TriggerTypeCase())
        return false;
    switch (trigger1.TriggerTypeCase())
    {
    case Kind::CombatTrigger:
        // The helper takes the awaited trigger first, so the two are passed in reverse; the
        // rift-rescue and campaign cases do the same.
        return CombatTriggerHelper::CheckCombatConditions(trigger2, trigger1);
    case Kind::ScreenOpenTrigger:
        return trigger1.ScreenOpenTrigger().RefSciScreenInfoId == trigger2.ScreenOpenTrigger().RefSciScreenInfoId &&
               ScreenContextsAgree(trigger1.ScreenOpenTrigger().Context, trigger2.ScreenOpenTrigger().Context);
    case Kind::ScreenCloseTrigger:
        return trigger1.ScreenCloseTrigger().RefSciScreenInfoId == trigger2.ScreenCloseTrigger().RefSciScreenInfoId &&
               ScreenContextsAgree(trigger1.ScreenCloseTrigger().Context, trigger2.ScreenCloseTrigger().Context);
    case Kind::RiftRescueTrigger:
        return RiftRescueTriggerHelper::CheckRiftRescueConditions(trigger2, trigger1);
    case Kind::CampaignTrigger:
        return CampaignTriggerHelper::CheckCampaignConditions(trigger2, trigger1);
    case Kind::UiInteractionTrigger:
        return trigger1.UiInteractionTrigger().ElementId == trigger2.UiInteractionTrigger().ElementId &&
               trigger1.UiInteractionTrigger().BeforeInteractionAction ==
                   trigger2.UiInteractionTrigger().BeforeInteractionAction;
    case Kind::VfxTrigger:
        return trigger1.VfxTrigger().ElementId == trigger2.VfxTrigger().ElementId;
    case Kind::CinematicTrigger:
        // An awaited cinematic trigger that names no completion awaits nothing.
        return trigger2.CinematicTrigger().TypeCase() == Common::CinematicTrigger::TypeOneofCase::OnCinematicComplete &&
               trigger1.CinematicTrigger().OnCinematicComplete().U3DRefCineId ==
                   trigger2.CinematicTrigger().OnCinematicComplete().U3DRefCineId &&
               ConditionHolds(trigger2.CinematicTrigger().RefCondConditionalToRun);
    case Kind::OnCharacterUnlockEnd:
        return trigger1.OnCharacterUnlockEnd().RefCiCharacter == trigger2.OnCharacterUnlockEnd().RefCiCharacter;
    case Kind::TaskTrigger:
        return TasksEquivalent(trigger1.TaskTrigger(), trigger2.TaskTrigger());
    case Kind::QuestGiverTrigger:
        // Only the source may be left open by the awaited trigger. The quest id must be equal even
        // when the source is unset.
        return IsTriggerSourceAccurate(trigger2.QuestGiverTrigger().QuestSourceType,
                                       trigger1.QuestGiverTrigger().QuestSourceType) &&
               trigger1.QuestGiverTrigger().RefQgQuestId == trigger2.QuestGiverTrigger().RefQgQuestId;
    case Kind::FactionBaseTrigger:
        return trigger1.FactionBaseTrigger().ActivityType == trigger2.FactionBaseTrigger().ActivityType &&
               trigger1.FactionBaseTrigger().RefFacFaction == trigger2.FactionBaseTrigger().RefFacFaction;
    default:
        // Quest and POI triggers, and two triggers of no kind: the whole messages.
        return trigger1 == trigger2;
    }
}

bool TriggerHelpers::ScreenContextsAgree(const Protocol::MessageField<Common::ScreenContextualData>& a,
                                         const Protocol::MessageField<Common::ScreenContextualData>& b)
{
    // A missing context and a present one without entries count as the same thing.
    const bool aEmpty = !a.HasValue() || a->Data.empty();
    const bool bEmpty = !b.HasValue() || b->Data.empty();
    // Two empty contexts agree, and an empty one never agrees with a filled one. Returning here
    // also keeps the comparison below from dereferencing a missing message.
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    // Map equality: the same keys with equal values, whatever their order.
    return *a == *b;
}

// Not symmetric: sourceA is the awaited side. Unset against daily is true, daily against unset is
// false.
bool TriggerHelpers::IsTriggerSourceAccurate(Common::TriggerSourceType sourceA, Common::TriggerSourceType sourceB)
{
    return sourceA == SourceType::TRIGGER_SOURCE_UNSET || sourceA == sourceB;
}

bool TriggerHelpers::ConditionHolds(std::string_view conditionalId)
{
    // No condition named means nothing to fulfil, so it holds, even when there is no conditional
    // manager.
    if (conditionalId.empty())
        return true;
    const auto* conditions = Core::Singleton<IConditionalManager>::Get(); // Get: absent is logged, reads as false
    if (conditions == nullptr)
    {
        Log().Error("no conditional manager to evaluate {0}; read as not holding", conditionalId);
        return false;
    }
    // No variable provider is passed, so the condition is evaluated without any variables from the
    // trigger.
    return conditions->Holds(conditionalId, nullptr);
}

} // namespace Ruvadi::State::Rules
