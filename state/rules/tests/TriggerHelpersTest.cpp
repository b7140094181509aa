/*
 * Checks the static calls of TriggerHelpers: comparing a fired trigger with an awaited one,
 * turning an encounter's source into a trigger source, and announcing the end of a cinematic.
 * Small builders make triggers of one kind each, and tables of named cases feed them to
 * parameterised tests, the fired trigger first and the awaited one second. That order matters,
 * because some rules look at one side only: an unset source on the awaited task accepts whatever
 * source was fired. The managers the helpers reach for are swapped into the process-wide locator,
 * so a test has to install its own before it makes the call.
 */
#include "state/rules/TriggerHelpers.h"

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/world/Ui.msg.h"
#include "state/rules/ITriggerListener.h"
#include "state/rules/TriggerManager.h"
#include "state/rules/tests/TableConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Common = Protos::Common;
using Proto = Common::TriggerProto;
using Source = Common::TriggerSourceType;
using TaskType = Common::TaskTrigger_TaskTriggerType;

// The flag matters only when there are no keys: false then leaves the context absent, true makes
// it present with an empty map. With keys the context is created in either case by the loop below.
Proto Screen(std::string id, std::vector<std::string> contextKeys, bool setContext = true)
{
    Proto trigger;
    auto& screen = trigger.MutableScreenOpenTrigger();
    screen.RefSciScreenInfoId = std::move(id);
    // The call is made for its effect alone: it creates the context, and the reference it returns
    // is not needed.
    if (setContext)
        screen.Context.Mutable();
    // Indexing inserts the key with a default value, so two contexts built here can differ in
    // their keys but not in the values.
    for (const auto& key : contextKeys)
        screen.Context.Mutable().Data[key];
    return trigger;
}

// Unlike the open trigger there is no flag: an empty key list leaves the context absent, because
// nothing else here touches it.
Proto ScreenClose(std::string id, std::vector<std::string> contextKeys)
{
    Proto trigger;
    auto& screen = trigger.MutableScreenCloseTrigger();
    screen.RefSciScreenInfoId = std::move(id);
    for (const auto& key : contextKeys)
        screen.Context.Mutable().Data[key];
    return trigger;
}

// The source defaults to unset, so a case that does not care about it leaves it out on both sides.
// The amounts used below, 0, 0.25 and 0.5, are exact in binary floating point, so comparing them
// for equality has no rounding to worry about.
Proto Task(std::string id, TaskType type, float progress, Source source = Source::TRIGGER_SOURCE_UNSET)
{
    Proto trigger;
    auto& task = trigger.MutableTaskTrigger();
    task.RefTaTaskId = std::move(id);
    task.TaskTriggerType = type;
    task.HowMuchProgress = progress;
    task.SourceTask = source;
    return trigger;
}

// The event type has a default so that one case can change it alone and show that the result stays
// the same.
Proto QuestGiver(std::string quest, Source source,
                 Common::QuestGiverTrigger_QuestTriggerType type =
                     Common::QuestGiverTrigger_QuestTriggerType::TRIGGER_QUEST_GIVER_ENTER)
{
    Proto trigger;
    auto& giver = trigger.MutableQuestGiverTrigger();
    giver.RefQgQuestId = std::move(quest);
    giver.QuestSourceType = source;
    giver.QuestGiverTriggerType = type;
    return trigger;
}

// Both leading arguments are strings and easy to swap: the first is the faction that the
// comparison reads, the second an id that it passes over. Swapping them would turn the case with
// "id1" and "id2" into a mismatch.
Proto FactionBase(std::string faction, std::string factionId, Common::FactionBaseTrigger_ActivityType activity,
                  Common::FactionBaseTrigger_FactionBaseTriggerType type =
                      Common::FactionBaseTrigger_FactionBaseTriggerType::TRIGGER_FACTION_BASE_ENTER)
{
    Proto trigger;
    auto& base = trigger.MutableFactionBaseTrigger();
    base.RefFacFaction = std::move(faction);
    base.RefFacFactionId = std::move(factionId);
    base.ActivityType = activity;
    base.TriggerType = type;
    return trigger;
}

// The flag is part of the comparison: the same element fired before the action does not match one
// awaited after it.
Proto Ui(std::string element, bool before)
{
    Proto trigger;
    trigger.MutableUiInteractionTrigger().ElementId = std::move(element);
    trigger.MutableUiInteractionTrigger().BeforeInteractionAction = before;
    return trigger;
}

Proto Vfx(std::string element)
{
    Proto trigger;
    trigger.MutableVfxTrigger().ElementId = std::move(element);
    return trigger;
}

Proto Unlock(std::string character)
{
    Proto trigger;
    trigger.MutableOnCharacterUnlockEnd().RefCiCharacter = std::move(character);
    return trigger;
}

// The id goes into the nested completion message, the condition into the cinematic trigger around
// it. The second Mutable call has to return the message the first one filled, or the id would be
// lost. An empty condition counts as none.
Proto Cinematic(std::string cine, std::string condition = {})
{
    Proto trigger;
    trigger.MutableCinematicTrigger().MutableOnCinematicComplete().U3DRefCineId = std::move(cine);
    trigger.MutableCinematicTrigger().RefCondConditionalToRun = std::move(condition);
    return trigger;
}

// Quest triggers are compared as whole messages, so a field added here would take part in the
// comparison at once.
Proto Quest(std::string quest, Common::QuestTrigger_QuestTriggerType type)
{
    Proto trigger;
    trigger.MutableQuestTrigger().RefQgQuestId = std::move(quest);
    trigger.MutableQuestTrigger().QuestTriggerType = type;
    return trigger;
}

// The type sits two messages deep. Both Mutable calls are needed, the outer one to select the POI
// kind and the inner one to select the basic form of it.
Proto Poi(Common::BasicPoiTrigger_BasicPoiTriggerType type)
{
    Proto trigger;
    trigger.MutablePoiTrigger().MutableBasicPoiTrigger().TriggerType = type;
    return trigger;
}

// Takes both fields the comparison looks at, so a case can hold the type steady and vary the
// source, or the reverse.
Proto Rift(Common::RiftRescueTrigger_RiftRescueTriggerType type, Source source)
{
    Proto trigger;
    trigger.MutableRiftRescueTrigger().RrTriggerType = type;
    trigger.MutableRiftRescueTrigger().RrSourceType = source;
    return trigger;
}

// Each campaign event has its own setter and its own enum, so the caller passes a function that
// picks one. A function that does nothing still yields a campaign trigger, since
// MutableCampaignTrigger has run by then, but one with no event selected inside it.
Proto Campaign(std::function<void(Common::CampaignTrigger&)> set)
{
    Proto trigger;
    set(trigger.MutableCampaignTrigger());
    return trigger;
}

// The cases below use wave 2 on both sides, which leaves the source as the one thing that can
// decide the result.
Proto Combat(Source source, int wave)
{
    Proto trigger;
    trigger.MutableCombatTrigger().TriggerSource = source;
    trigger.MutableCombatTrigger().MutableOnWaveBegin().WaveNumberToCompare = wave;
    return trigger;
}

// One row of the table. The triggers are built when googletest registers the cases, before any
// fixture exists, so a builder must not depend on the conditions table being installed.
struct EquivalenceCase
{
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters, digits and underscores. Being a string literal, it needs no owner.
    const char* Name;
    Proto Fired;
    Proto Awaited;
    bool Equivalent;
};

// Gives each case a fresh conditions table, installed before the body runs and taken out when the
// fixture goes. "holds" and "fails" are the two known answers; any other id that is not empty does
// not hold.
class TriggerEquivalence : public testing::TestWithParam<EquivalenceCase>
{
protected:
    Testing::TableConditions m_conditions{{{"holds", true}, {"fails", false}}};
};

// One body serves all kinds: the row supplies both triggers and the verdict.
TEST_P(TriggerEquivalence, ComparesWhatTheKindCompares)
{
    // Fired goes first and awaited second. Reversed, the row TaskAwaitedSourceUnset would compare
    // an unset fired source with an awaited daily one, which is a different question.
    EXPECT_EQ(TriggerHelpers::IsEquivalent(GetParam().Fired, GetParam().Awaited), GetParam().Equivalent);
}

using QuestType = Common::QuestTrigger_QuestTriggerType;
using PoiType = Common::BasicPoiTrigger_BasicPoiTriggerType;
using RiftType = Common::RiftRescueTrigger_RiftRescueTriggerType;
using Activity = Common::FactionBaseTrigger_ActivityType;
using GiverType = Common::QuestGiverTrigger_QuestTriggerType;
using BaseType = Common::FactionBaseTrigger_FactionBaseTriggerType;

// Most kinds have a matching row and rows that differ from it in a single field, so a failing name
// points at the rule that changed. For example TaskProgressSameHalf matches 0.5 with 0.5, while
// TaskProgressAwaitedHalf changes only the fired amount to 0 and must not match.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerEquivalence,
    testing::Values(
        EquivalenceCase{"DifferentKinds", Vfx("a"), Ui("a", false), false},
        EquivalenceCase{"NoKindOnBoth", Proto{}, Proto{}, true},
        // Screens: the id, then the contexts (absent and empty are both empty).
        EquivalenceCase{"ScreenBothContextsAbsent", Screen("store", {}, false), Screen("store", {}, false), true},
        EquivalenceCase{"ScreenAbsentAgainstEmptyMap", Screen("store", {}, false), Screen("store", {}), true},
        EquivalenceCase{"ScreenOtherId", Screen("store", {}), Screen("vault", {}), false},
        EquivalenceCase{"ScreenOneSideFilled", Screen("store", {}), Screen("store", {"filter"}), false},
        EquivalenceCase{"ScreenFilledOtherSide", Screen("store", {"filter"}, true), Screen("store", {}, false), false},
        EquivalenceCase{"ScreenSameKeys", Screen("store", {"a", "b"}), Screen("store", {"b", "a"}), true},
        EquivalenceCase{"ScreenOtherKeys", Screen("store", {"a"}), Screen("store", {"b"}), false},
        EquivalenceCase{"ScreenCloseSameKeys", ScreenClose("vault", {"x"}), ScreenClose("vault", {"x"}), true},
        EquivalenceCase{"ScreenCloseAgainstOpen", ScreenClose("vault", {}), Screen("vault", {}), false},
        // Tasks: completion matches whatever the amounts; progress matches only the same amount.
        EquivalenceCase{"TaskCompleted", Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0),
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0), true},
        EquivalenceCase{"TaskCompletedOtherAmount", Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0.25f),
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0.5f), true},
        EquivalenceCase{"TaskProgressAwaitedHalf", Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0),
                        Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0.5f), false},
        EquivalenceCase{"TaskProgressSameHalf", Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0.5f),
                        Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0.5f), true},
        EquivalenceCase{"TaskProgressAwaitedZero", Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0),
                        Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0), true},
        EquivalenceCase{"TaskOtherType", Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0),
                        Task("t1", TaskType::TRIGGER_TASK_PROGRESS, 0.5f), false},
        EquivalenceCase{"TaskOtherId", Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0),
                        Task("t2", TaskType::TRIGGER_TASK_COMPLETED, 0), false},
        EquivalenceCase{"TaskAwaitedSourceUnset",
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0, Source::TRIGGER_SOURCE_DAILY),
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0), true},
        EquivalenceCase{"TaskAwaitedSourceOther",
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0, Source::TRIGGER_SOURCE_DAILY),
                        Task("t1", TaskType::TRIGGER_TASK_COMPLETED, 0, Source::TRIGGER_SOURCE_SPAWN), false},
        // Quest givers: source and quest compared, the event type not.
        EquivalenceCase{"QuestGiverTypeNotCompared",
                        QuestGiver("q", Source::TRIGGER_SOURCE_SPAWN, GiverType::TRIGGER_QUEST_GIVER_EXIT),
                        QuestGiver("q", Source::TRIGGER_SOURCE_UNSET), true},
        EquivalenceCase{"QuestGiverOtherSource", QuestGiver("q", Source::TRIGGER_SOURCE_DAILY),
                        QuestGiver("q", Source::TRIGGER_SOURCE_SPAWN), false},
        EquivalenceCase{"QuestGiverOtherQuest", QuestGiver("q", Source::TRIGGER_SOURCE_SPAWN),
                        QuestGiver("r", Source::TRIGGER_SOURCE_SPAWN), false},
        // Faction bases: activity and faction compared, the event type and the faction id not.
        EquivalenceCase{"FactionBaseUncomparedFields",
                        FactionBase("red", "id1", Activity::TRIGGER_POI_ENTER, BaseType::TRIGGER_FACTION_BASE_EXIT),
                        FactionBase("red", "id2", Activity::TRIGGER_POI_ENTER), true},
        EquivalenceCase{"FactionBaseOtherActivity", FactionBase("red", "id", Activity::TRIGGER_POI_EXIT),
                        FactionBase("red", "id", Activity::TRIGGER_POI_ENTER), false},
        EquivalenceCase{"FactionBaseOtherFaction", FactionBase("red", "id", Activity::TRIGGER_POI_ENTER),
                        FactionBase("blue", "id", Activity::TRIGGER_POI_ENTER), false},
        EquivalenceCase{"UiSame", Ui("shop.buy", true), Ui("shop.buy", true), true},
        EquivalenceCase{"UiOtherMoment", Ui("shop.buy", true), Ui("shop.buy", false), false},
        EquivalenceCase{"VfxSame", Vfx("burst"), Vfx("burst"), true},
        EquivalenceCase{"VfxOther", Vfx("burst"), Vfx("glow"), false},
        EquivalenceCase{"UnlockSame", Unlock("hero"), Unlock("hero"), true},
        EquivalenceCase{"UnlockOther", Unlock("hero"), Unlock("villain"), false},
        // Cinematics: the id, then the awaited condition (the fired one's is not read).
        EquivalenceCase{"CinematicNoCondition", Cinematic("intro"), Cinematic("intro"), true},
        EquivalenceCase{"CinematicConditionHolds", Cinematic("intro"), Cinematic("intro", "holds"), true},
        EquivalenceCase{"CinematicConditionFails", Cinematic("intro"), Cinematic("intro", "fails"), false},
        EquivalenceCase{"CinematicFiredConditionIgnored", Cinematic("intro", "fails"), Cinematic("intro"), true},
        EquivalenceCase{"CinematicOtherId", Cinematic("intro"), Cinematic("outro"), false},
        EquivalenceCase{"CinematicAwaitedWithoutCompletion", Cinematic(""),
                        []
                        {
                            // Selects the cinematic kind but no completion. The fired trigger does
                            // carry a completion, with an empty id, so this row shows that a
                            // missing completion is not taken for one whose id is empty.
                            Proto trigger;
                            (void)trigger.MutableCinematicTrigger();
                            return trigger;
                        }(),
                        false},
        // Quests and POIs: the whole messages.
        EquivalenceCase{"QuestEqual", Quest("q", QuestType::TRIGGER_QUEST_BEGIN),
                        Quest("q", QuestType::TRIGGER_QUEST_BEGIN), true},
        EquivalenceCase{"QuestOtherType", Quest("q", QuestType::TRIGGER_QUEST_BEGIN),
                        Quest("q", QuestType::TRIGGER_QUEST_EXIT), false},
        EquivalenceCase{"PoiEqual", Poi(PoiType::TRIGGER_POI_EXIT), Poi(PoiType::TRIGGER_POI_EXIT), true},
        EquivalenceCase{"PoiOther", Poi(PoiType::TRIGGER_POI_EXIT), Poi(PoiType::TRIGGER_POI_ENTER), false},
        // The three check helpers, reached through the kinds.
        EquivalenceCase{"RiftAwaitedUnsetSource",
                        Rift(RiftType::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_DAILY),
                        Rift(RiftType::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_UNSET), true},
        EquivalenceCase{"RiftAwaitedOtherSource",
                        Rift(RiftType::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_DAILY),
                        Rift(RiftType::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_SPAWN), false},
        EquivalenceCase{"RiftOtherType", Rift(RiftType::TRIGGER_RIFT_RESCUE_BEGIN, Source::TRIGGER_SOURCE_UNSET),
                        Rift(RiftType::TRIGGER_RIFT_RESCUE_FAILURE, Source::TRIGGER_SOURCE_UNSET), false},
        EquivalenceCase{"CampaignSameEvent",
                        Campaign(
                            [](auto& c) {
                                // Both sides set the same event of the same campaign kind, the
                                // plain match that the two mismatches below are measured against.
                                c.SetEncounterNodeTrigger(
                                    Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN);
                            }),
                        Campaign(
                            [](auto& c) {
                                c.SetEncounterNodeTrigger(
                                    Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN);
                            }),
                        true},
        // Value 0 of two campaign kinds: the kind tells them apart.
        EquivalenceCase{"CampaignOtherKindSameNumber",
                        Campaign(
                            [](auto& c) {
                                // Comparing the bare numbers would give 0 == 0 and a false match
                                // here, so the kind has to be compared as well as the value.
                                c.SetRewardNodeTrigger(
                                    Common::RewardNodeTriggerType::TRIGGER_CAMPAIGN_REWARD_NODE_REWARD_COLLECTED);
                            }),
                        Campaign(
                            [](auto& c) {
                                c.SetTaskNodeTrigger(
                                    Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_REWARD_COLLECTED);
                            }),
                        false},
        EquivalenceCase{"CampaignOtherEvent",
                        Campaign(
                            [](auto& c) {
                                // The opposite of the row above: the campaign kind is the same on
                                // both sides and only the event differs.
                                c.SetCinematicNodeTrigger(
                                    Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_BEGIN);
                            }),
                        Campaign(
                            [](auto& c) {
                                c.SetCinematicNodeTrigger(
                                    Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_SELECTED);
                            }),
                        false},
        EquivalenceCase{"CampaignNoKindOnBoth", Campaign([](auto&) {}), Campaign([](auto&) {}), true},
        EquivalenceCase{"CombatAwaitedSourceUnset", Combat(Source::TRIGGER_SOURCE_DAILY, 2),
                        Combat(Source::TRIGGER_SOURCE_UNSET, 2), true},
        EquivalenceCase{"CombatAwaitedSpawnFiredDaily", Combat(Source::TRIGGER_SOURCE_DAILY, 2),
                        Combat(Source::TRIGGER_SOURCE_SPAWN, 2), false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Looks at how the condition is asked rather than at the verdict alone, which is why it reads the
// table's record of calls.
TEST(TriggerEquivalenceConditions, AsksTheAwaitedConditionWithNoProvider)
{
    // Lives until the end of the test, so it is the manager the helper finds in the locator.
    Testing::TableConditions conditions{{{"holds", true}}};
    // "ignored" is not in the table and would not hold if it were asked. The match therefore
    // depends on "holds" alone.
    EXPECT_TRUE(TriggerHelpers::IsEquivalent(Cinematic("intro", "ignored"), Cinematic("intro", "holds")));
    // Comparing the whole list shows that there was exactly one question, and that the fired
    // trigger's condition was not among them.
    EXPECT_EQ(conditions.Asked, std::vector<std::string>{"holds"});
    EXPECT_FALSE(conditions.ProviderGiven);
}

// Covers a locator with no conditional manager in it: an awaited condition then blocks the match
// instead of causing a crash.
TEST(TriggerEquivalenceConditions, ReadsAConditionAsFailingWithoutTheConditionalManager)
{
    // Empties the slot for the rest of the test; the returned object has to stay alive, as it puts
    // the former content back when destroyed.
    auto swap = Core::Singleton<IConditionalManager>::Temp(nullptr);
    // The ids agree, so only the condition that cannot be answered makes this false.
    EXPECT_FALSE(TriggerHelpers::IsEquivalent(Cinematic("intro"), Cinematic("intro", "anything")));
    // With no condition awaited, the missing manager makes no difference and the id decides.
    EXPECT_TRUE(TriggerHelpers::IsEquivalent(Cinematic("intro"), Cinematic("intro")));
}

// One row for the source mapping. It holds a function instead of a finished message, so the test
// can start from an empty source and let the row select the case.
struct SourceCase
{
    // Used as the test name suffix, under the same rules as in the table of equivalences.
    const char* Name;
    std::function<void(Common::EncounterSource&)> Set;
    Source Expected;
};

// Carries the parameter type and nothing else; the mapping is tested without installing any
// manager.
class TriggerSourceOfEncounter : public testing::TestWithParam<SourceCase>
{
};

// Runs both overloads on the same source, since a caller may hold the message or just its case
// number.
TEST_P(TriggerSourceOfEncounter, KeepsOnlyTheFourTriggerSources)
{
    Common::EncounterSource source;
    GetParam().Set(source);
    EXPECT_EQ(TriggerHelpers::GetTriggerSourceType(&source), GetParam().Expected);
    // The case number is passed as a plain int. For the row None it is the number of the case
    // where nothing is set, which must also give unset.
    EXPECT_EQ(TriggerHelpers::GetTriggerSourceType(static_cast<int>(source.SourceTypeCase())), GetParam().Expected);
}

// The last two rows select a real source that has no trigger counterpart. They show that unset
// stands for "not one of the four" as well as for "nothing selected".
INSTANTIATE_TEST_SUITE_P(
    Sources, TriggerSourceOfEncounter,
    testing::Values(
        SourceCase{"None", [](auto&) {}, Source::TRIGGER_SOURCE_UNSET},
        SourceCase{"Spawn", [](auto& s) { s.MutableSpawn(); }, Source::TRIGGER_SOURCE_SPAWN},
        SourceCase{"Daily", [](auto& s) { s.MutableDaily(); }, Source::TRIGGER_SOURCE_DAILY},
        SourceCase{"Campaign", [](auto& s) { s.MutableCampaign(); }, Source::TRIGGER_SOURCE_CAMPAIGN},
        SourceCase{"FactionBase", [](auto& s) { s.MutableFactionBase(); }, Source::TRIGGER_SOURCE_FACTION_BASE},
        SourceCase{"LandingScreen", [](auto& s) { s.MutableLandingScreen(); }, Source::TRIGGER_SOURCE_UNSET},
        SourceCase{"PlayerExperienceQueue", [](auto& s) { s.MutablePlayerExperienceQueue(); },
                   Source::TRIGGER_SOURCE_UNSET}),
    [](const auto& info) { return std::string(info.param.Name); });

// Inputs that no row can express: no message at all, and numbers outside the cases.
TEST(TriggerSourceOfEncounter, AnAbsentSourceOrAnUnknownCaseIsUnset)
{
    // nullptr converts to a pointer but not to int, so this picks the message overload.
    EXPECT_EQ(TriggerHelpers::GetTriggerSourceType(nullptr), Source::TRIGGER_SOURCE_UNSET);
    EXPECT_EQ(TriggerHelpers::GetTriggerSourceType(99), Source::TRIGGER_SOURCE_UNSET);
    // A negative number checks the lower side of the range, where a lookup by index would read
    // before its start.
    EXPECT_EQ(TriggerHelpers::GetTriggerSourceType(-1), Source::TRIGGER_SOURCE_UNSET);
}

// Keeps a copy of each trigger it hears, so the test can inspect them after the call has returned,
// when the sender's own trigger may be gone.
class RecordingListener final : public ITriggerListener
{
public:
    void TriggerAction(const Proto& triggerProto) override { Heard.push_back(triggerProto); }
    std::vector<Proto> Heard;
};

// Follows the announcement through a real TriggerManager to a listener, so it covers both the
// message that is built and the bus that is found.
TEST(CallOnCinematicEnd, ActivatesACinematicCompleteTriggerWithoutCondition)
{
    TriggerManager triggers;
    // Declared after the manager, so it is destroyed first and the locator does not keep pointing
    // at a dead object.
    auto swap = Core::Singleton<ITriggerManager>::Temp(triggers);
    RecordingListener listener;
    // Has to come before the call: delivery goes to the listeners registered at that moment, and
    // nothing is replayed to later ones.
    triggers.RegisterTriggerAction(Proto::TriggerTypeOneofCase::CinematicTrigger, listener);

    TriggerHelpers::CallOnCinematicEnd("cine_intro");

    // An assertion that stops the test, because the next line reads element 0 and must not do so
    // on an empty list.
    ASSERT_EQ(listener.Heard.size(), 1u);
    // Compares the whole message. The expected one is built with an empty condition, so a
    // condition filled in by the helper would fail here.
    EXPECT_EQ(listener.Heard[0], Cinematic("cine_intro"));
}

} // namespace
} // namespace Ruvadi::State::Rules
