// The animator element: each parameter request names one parameter and one value kind and is heard at once, the
// pending kind in the animator's numbering, and the subscribers and events that every copy of the record shares.

#include "ui/framework/elements/AnimatorElement.h"

#include "engine/tween/IStateBehaviour.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Kind = AnimatorControllerParameterType;

// The parameter a record asks for: its hash, the value of its kind, and the kind.
struct Pending
{
    // Each value is optional so that a row states emptiness as strictly as content: nullopt
    // against a filled field is a mismatch, and so is a stored false against nullopt.
    std::optional<int> Hash;
    std::optional<bool> Bool;
    std::optional<int> Int;
    std::optional<float> Float;
    Kind Type;
};

// Checks the stored fields one by one as well as the kind, because the kind alone can hide a
// leftover. If SetInt(11, 5) left its 5 behind, SetBool(7, true) would still read as Bool, since
// bool outranks int; the _paramIntValue check is what fails.
void ExpectPending(const AnimatorElementData& data, const Pending& expected)
{
    EXPECT_EQ(data._animatorParamHash, expected.Hash);
    EXPECT_EQ(data._paramBoolValue, expected.Bool);
    EXPECT_EQ(data._paramIntValue, expected.Int);
    EXPECT_EQ(data._paramFloatValue, expected.Float);
    EXPECT_EQ(data.ParameterType(), expected.Type);
}

TEST(AnimatorElement, EachParameterRequestReplacesTheLastOneAndIsHeardAtOnce)
{
    // Every row first asks for a parameter of another kind, whose value must be emptied.
    const auto pending = [](Pending expected)
    {
        // The expected values are captured by copy, because the returned check runs later, when
        // the parameter of the outer lambda is gone.
        return [expected](const AnimatorElementData& seen)
        {
            ExpectPending(seen, expected);
        };
    };
    // Each row gives a name, the operation, the notifications it causes and a check of the record.
    // Two requests in one operation expect two "immediate" entries, so requests are not merged
    // into one.
    const std::vector<OperationCase<AnimatorElement>> cases = {
        {"bool after an int",
         [](AnimatorElement& e)
         {
             e.SetInt(11, 5);
             e.SetBool(7, true);
         },
         {"immediate", "immediate"},
         pending({7, true, std::nullopt, std::nullopt, Kind::Bool})},
        {"false is a bool value too",
         [](AnimatorElement& e)
         {
             // A stored false must differ from an empty value: with hash 7 and false the kind is
             // Bool, while with the value empty the record would read as a trigger.
             e.SetFloat(11, 0.5f);
             e.SetBool(7, false);
         },
         {"immediate", "immediate"},
         pending({7, false, std::nullopt, std::nullopt, Kind::Bool})},
        {"int after a bool",
         [](AnimatorElement& e)
         {
             // The bool comes first because it has the highest rank: left in place, it would keep
             // the kind at Bool although an int was asked for.
             e.SetBool(11, true);
             e.SetInt(7, -3);
         },
         {"immediate", "immediate"},
         pending({7, std::nullopt, -3, std::nullopt, Kind::Int})},
        {"float after an int",
         [](AnimatorElement& e)
         {
             // An int outranks a float, so the old 2 has to be emptied for the kind to become
             // Float.
             e.SetInt(11, 2);
             e.SetFloat(7, 0.25f);
         },
         {"immediate", "immediate"},
         pending({7, std::nullopt, std::nullopt, 0.25f, Kind::Float})},
        {"trigger after a float",
         [](AnimatorElement& e)
         {
             // A trigger has no value of its own; its kind is what remains when all three values
             // are empty. A 1.5 left behind would turn the request into a float.
             e.SetFloat(11, 1.5f);
             e.SetTrigger(7);
         },
         {"immediate", "immediate"},
         pending({7, std::nullopt, std::nullopt, std::nullopt, Kind::Trigger})},
        {"subscribing is not announced",
         [](AnimatorElement& e) { e.SubscribeToNotification("chinfo-hide", [](const auto&) {}); },
         {}},
    };
    Testing::RunOperations<AnimatorElement>([](ElementFixture& f) { return f.Make<AnimatorElement>("hero_anim"); },
                                            cases);
}

TEST(AnimatorElement, ThePendingKindUsesTheAnimatorsNumbers)
{
    struct Row
    {
        Kind Type;
        int Number;
    };
    // The numbers have gaps (1, 3, 4, 9), so they are compared as literals; an enum that merely
    // counted up would not match.
    for (const Row& row : {Row{Kind::Float, 1}, Row{Kind::Int, 3}, Row{Kind::Bool, 4}, Row{Kind::Trigger, 9}})
    {
        EXPECT_EQ(static_cast<int>(row.Type), row.Number);
    }
    // With values of several kinds (a record filled by hand), bool wins over int, int over float.
    AnimatorElementData data("hero_anim");
    // The values are added from the lowest rank to the highest and none is removed, so each step
    // shows the new value winning over those already there.
    data._paramFloatValue = 1.0f;
    EXPECT_EQ(data.ParameterType(), Kind::Float);
    data._paramIntValue = 1;
    EXPECT_EQ(data.ParameterType(), Kind::Int);
    // The value is false on purpose: a value counts because it is present, not because it is true.
    data._paramBoolValue = false;
    EXPECT_EQ(data.ParameterType(), Kind::Bool);
}

TEST(AnimatorElement, StartsWithNoParameterAndNoNotification)
{
    ElementFixture fixture;
    auto animator = fixture.Make<AnimatorElement>("hero_anim");
    auto& probe = fixture.Probe(animator);
    // The pass comes before the check so that a deferred notification would have been delivered by
    // then.
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    const AnimatorElementData data = animator->GetData();
    EXPECT_EQ(data.ElementId(), "hero_anim");
    // A record without a request also reports Trigger, so the kind alone does not say that a
    // trigger is pending; the empty hash tells the two apart.
    ExpectPending(data, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Kind::Trigger});
    EXPECT_TRUE(data.notificationDictionary->empty());
}

TEST(AnimatorElement, ASubscriberIsFoundThroughEveryCopyOfTheRecordAndReplacesTheOneBefore)
{
    ElementFixture fixture;
    auto animator = fixture.Make<AnimatorElement>("hero_anim");
    const AnimatorElementData earlier = animator->GetData(); // read before anyone subscribed
    std::vector<std::string> heard;
    animator->SubscribeToNotification("chinfo-hide", [&](const auto&) { heard.push_back("first"); });
    animator->SubscribeToNotification("chinfo-hide", [&](const AnimatorUIControlNotification& n)
                                      { heard.push_back("second " + n.Id); });
    animator->SubscribeToNotification("poi-opened", [&](const auto&) { heard.push_back("poi"); });

    // Three subscriptions under two ids leave two entries, seen through a copy read before the
    // first of them.
    ASSERT_EQ(earlier.notificationDictionary->size(), 2U);
    const auto action = earlier.notificationDictionary->at("chinfo-hide");
    action(AnimatorUIControlNotification("chinfo-hide", {}, Engine::AnimatorStateInfo{}));
    EXPECT_EQ(heard, (std::vector<std::string>{"second chinfo-hide"}));
    // Compares the pointers, not the contents: both copies must hold the same dictionary, or a
    // later subscriber would be missing from one of them.
    EXPECT_EQ(animator->GetData().notificationDictionary, earlier.notificationDictionary);
}

TEST(AnimatorElement, TheEventsFeatureCodeListensToAreTheOnesTheControlRaises)
{
    ElementFixture fixture;
    auto animator = fixture.Make<AnimatorElement>("hero_anim");
    std::vector<std::string> heard;
    animator->EnabledEvent().AddListener([&] { heard.push_back("enabled"); });
    animator->DisabledEvent().AddListener([&] { heard.push_back("disabled"); });
    // The control raises them on its own copy of the record.
    const AnimatorElementData seen = animator->GetData();
    // Raised in the opposite order to the subscriptions, so that swapped events would show in the
    // list. If both were one event, each Invoke would add two lines.
    seen.DisabledEvent->Invoke();
    seen.EnabledEvent->Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "enabled"}));
    EXPECT_NE(seen.EnabledEvent, seen.DisabledEvent);

    // Another element has events of its own.
    auto other = fixture.Make<AnimatorElement>("map_anim");
    // Nobody listens to the second element, so the list must stay at two lines; events shared
    // between elements would add a third.
    other->GetData().EnabledEvent->Invoke();
    EXPECT_EQ(heard.size(), 2U);
}

} // namespace
} // namespace Ruvadi::UI::Framework
