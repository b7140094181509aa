#pragma once
// Whether a fired trigger is the one a template awaits, where an encounter's trigger source comes from, and the
// cinematic-complete trigger. Stateless; main thread only (conditions read the player's state).

#include "protocol/core/Trigger.msg.h"

#include <string_view>

namespace Ruvadi::Protos::Common
{
class EncounterSource;
}

namespace Ruvadi::State::Rules
{

class TriggerHelpers
{
public:
    TriggerHelpers() = delete;

    // Spawn, daily, campaign and faction-base encounters give the source of the same number; any other source
    // (the landing screen, the player experience queue, none, an absent source) gives TRIGGER_SOURCE_UNSET.
    [[nodiscard]] static Protos::Common::TriggerSourceType
    GetTriggerSourceType(const Protos::Common::EncounterSource* source);
    [[nodiscard]] static Protos::Common::TriggerSourceType GetTriggerSourceType(int sourceCase);

    // Activates a cinematic-complete trigger for the cinematic (no condition).
    static void CallOnCinematicEnd(std::string_view cineId);

    // trigger1 is the fired trigger, trigger2 the awaited one from a template. Kinds must agree; then each kind
    // compares its own fields (screen contexts: see ScreenContextsAgree; a task's progress: the amounts differ).
    [[nodiscard]] static bool IsEquivalent(const Protos::Common::TriggerProto& trigger1,
                                           const Protos::Common::TriggerProto& trigger2);

    // Empty or unset contexts on both sides agree, one empty side disagrees, two filled maps agree when equal.
    [[nodiscard]] static bool
    ScreenContextsAgree(const Protocol::MessageField<Protos::Common::ScreenContextualData>& a,
                        const Protocol::MessageField<Protos::Common::ScreenContextualData>& b);

    // An awaited source of 0 accepts any fired source.
    [[nodiscard]] static bool IsTriggerSourceAccurate(Protos::Common::TriggerSourceType sourceA,
                                                      Protos::Common::TriggerSourceType sourceB);

    // A template's condition: an empty id holds; otherwise the conditional manager decides, with no provider.
    [[nodiscard]] static bool ConditionHolds(std::string_view conditionalId);
};

} // namespace Ruvadi::State::Rules
