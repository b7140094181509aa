/*
 * Picks one interaction of a quest giver and plays its cinematic. Two choices exist: the first
 * interaction whose condition holds, or the first one that has no condition at all. Both go
 * through Play to PlayQuestCinematic, which builds the playback request and chains the caller's
 * callback with the trigger for the cinematic's end.
 */
#include "activities/api/QuestGiverHelper.h"

#include "cinematics/CinematicHelper.h"
#include "core/Singleton.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/TriggerHelpers.h"

#include <string>
#include <utility>

namespace Ruvadi::Activities
{

namespace
{

using Protos::Gmt::QuestCinematic;
using Protos::Gmt::QuestGiverProto;
using Protos::Gmt::QuestInteraction;

// The quest cinematic an interaction carries; null for one without.
const QuestCinematic* CinematicOf(const QuestInteraction& interaction)
{
    return interaction.InteractionCase() == QuestInteraction::InteractionOneofCase::QuestCinematic
               ? &interaction.QuestCinematic()
               : nullptr;
}

bool Qualifies(const QuestInteraction& interaction)
{
    // An interaction without a condition qualifies before the manager is asked for, so Require is
    // reached only when there is a condition to check.
    if (interaction.RefCondConditional.empty())
        return true;
    return Core::Singleton<State::IConditionalManager>::Require().Holds(interaction.RefCondConditional, nullptr);
}

const QuestInteraction* FirstQualifying(const QuestGiverProto& questGiver)
{
    // List order decides: with a failing condition first, no condition second and a holding
    // condition third, the second is taken.
    for (const auto& interaction : questGiver.QuestInteraction)
    {
        if (Qualifies(interaction))
            return &interaction;
    }
    return nullptr;
}

const QuestInteraction* FirstUnconditional(const QuestGiverProto& questGiver)
{
    for (const auto& interaction : questGiver.QuestInteraction)
    {
        if (interaction.RefCondConditional.empty())
            return &interaction;
    }
    return nullptr;
}

bool Play(const QuestInteraction* chosen, std::function<void()> onCutSceneFinished, bool callTrigger)
{
    // Without an interaction nothing is played and onCutSceneFinished is not called, so a caller
    // that gets false must carry on by itself.
    if (chosen == nullptr)
        return false;
    QuestGiverHelper::PlayQuestCinematic(CinematicOf(*chosen), std::move(onCutSceneFinished), callTrigger);
    return true;
}

} // namespace

bool QuestGiverHelper::PlayQuestGiverCinematic(const QuestGiverProto& questGiver,
                                               std::function<void()> onCutSceneFinished, bool callTrigger)
{
    return Play(FirstQualifying(questGiver), std::move(onCutSceneFinished), callTrigger);
}

bool QuestGiverHelper::PlayQuestGiverIntroCinematic(const QuestGiverProto& questGiver,
                                                    std::function<void()> onCutSceneFinished, bool callTrigger)
{
    return Play(FirstUnconditional(questGiver), std::move(onCutSceneFinished), callTrigger);
}

bool QuestGiverHelper::IsQuestGiverHasCinematic(const QuestGiverProto& questGiver)
{
    // Makes the same choice as PlayQuestGiverCinematic, so true means that call will find an
    // interaction while the conditions stay as they are.
    return FirstQualifying(questGiver) != nullptr;
}

void QuestGiverHelper::PlayQuestCinematic(const QuestCinematic* questCinematic,
                                          std::function<void()> onCutSceneFinished, bool callTrigger)
{
    std::string cinematicId = questCinematic == nullptr ? std::string() : questCinematic->U3DRefCinematic;
    // The lambda copies the id before the request below moves it away; built after that move, it
    // would hand the trigger a moved-from string.
    auto onFinished = [cinematicId, onCutSceneFinished = std::move(onCutSceneFinished), callTrigger]
    {
        // The caller's callback runs before the trigger, so whatever the trigger sets off finds
        // the caller's own work done.
        if (onCutSceneFinished)
            onCutSceneFinished();
        if (callTrigger)
            State::Rules::TriggerHelpers::CallOnCinematicEnd(cinematicId);
    };
    Cinematics::CinematicHelper::PlayCinematic({
        .CinematicId = std::move(cinematicId),
        .Env = std::nullopt,
        .OnPlaybackStart = [] {},
        .OnFinished = std::move(onFinished),
        .ShowLoadingScreen = true,
        .LoadEnvironmentScene = true,
        .Transform = {},
        .IsPlayerExperienceQueue = false,
        .Context = nullptr,
    });
}

} // namespace Ruvadi::Activities
