#pragma once
// Picks and plays a quest giver's cinematic: the quest giver screen plays it when the player meets the giver, the
// quest tracker's rows ask whether a quest has one to replay and replay its introduction. Stateless; main thread
// only. Declared here for the folders after this one; defined in ruvadi_activities.
//
//     if (!QuestGiverHelper::PlayQuestGiverCinematic(giver, [this] { ShowOffer(); }, true))
//         ShowOffer(); // nothing qualified: no cinematic, no finish callback
//
// An interaction qualifies when its condition id is empty or its condition holds (a condition that cannot be
// evaluated does not hold); interactions are walked in template order and the first that qualifies is played.

#include <functional>

namespace Ruvadi::Protos::Gmt
{
class QuestGiverProto;
class QuestCinematic;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Activities
{

class QuestGiverHelper
{
public:
    QuestGiverHelper() = delete;

    static constexpr const char* kLogGroup = "helpers.quest_giver_helper";

    // Plays the first qualifying interaction's cinematic; false (nothing played, no callback) when none qualifies.
    static bool PlayQuestGiverCinematic(const Protos::Gmt::QuestGiverProto& questGiver,
                                        std::function<void()> onCutSceneFinished, bool callTrigger);
    // Plays the first interaction without a condition (conditions are not evaluated); false when there is none.
    static bool PlayQuestGiverIntroCinematic(const Protos::Gmt::QuestGiverProto& questGiver,
                                             std::function<void()> onCutSceneFinished, bool callTrigger);
    // Whether some interaction qualifies, as PlayQuestGiverCinematic would choose; plays nothing.
    [[nodiscard]] static bool IsQuestGiverHasCinematic(const Protos::Gmt::QuestGiverProto& questGiver);
    // Plays the quest cinematic (null: an interaction without one, played with an empty id). When it finishes,
    // onCutSceneFinished runs (if given), then with callTrigger the cinematic-complete trigger fires with its id.
    static void PlayQuestCinematic(const Protos::Gmt::QuestCinematic* questCinematic,
                                   std::function<void()> onCutSceneFinished, bool callTrigger);
};

} // namespace Ruvadi::Activities
