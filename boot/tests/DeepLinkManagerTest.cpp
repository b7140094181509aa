/*
 * Checks how deep links are accepted, refused and turned into navigation requests, both by direct
 * calls to DeepLinkManager and through the engine's link activation. The fixture installs
 * substitute services, then builds the manager and listens on two static channels: m_sent collects
 * the parameters of links that were followed, m_dropped the refusals. A link passes the popup
 * check, the screen check, the template and its condition, and is parsed last. Further tests cover
 * the launch link, which is handled once and waits for a pending landing, and the parser in
 * NavigationUtils on its own.
 */
#include "boot/DeepLinkManager.h"

#include "boot/EvtDeepLinkDropped.h"
#include "boot/LandingSignal.h"
#include "boot/tests/DeepLinkTestKit.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/DeepLinkActivation.h"
#include "protocol/gmt/Deeplinking.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "ui/screens/api/NavigationUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

using Parameters = std::map<std::string, std::string>;
using UI::Framework::PopupState;
using UI::Screens::NavigationUtils;

// Member order matters: the log group comes before anything that could create it at another level,
// the services exist before the manager that uses them, and the subscriptions come last because
// their callbacks fill the vectors above.
class DeepLinks : public testing::Test
{
protected:
    // The group's first creation decides its level: at Warning here, so the tests see the system's three warnings
    // (the product keeps it at Error).
    const Core::LogGroup& m_log = Core::LogGroup::Create("systems.deeplink_manager", Core::LogLevel::Warning);
    Testing::DeepLinkServices m_services;
    DeepLinkManager m_manager;
    std::vector<Parameters> m_sent;
    std::vector<EvtDeepLinkDropped> m_dropped;
    Core::ChList m_subscriptions = [this]
    {
        // Both subscriptions end up in one ChList, so they live and end together with the fixture.
        auto list = Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
            [this](const State::EvtNavigationRequested& e) { m_sent.push_back(e.DeepLinkParameters); });
        list.Move(Core::StaticCh<EvtDeepLinkDropped>::Subscribe([this](const EvtDeepLinkDropped& e)
                                                                { m_dropped.push_back(e); }));
        return list;
    }();

    // The runtime's own activation object, which the manager listens to after Startup();
    // activating a link here is the path a link from the platform takes.
    Engine::DeepLinkActivation& Links() { return m_services.Runtime->Extension<Engine::DeepLinkActivation>(); }
};

// One link, the state of the services it meets and the outcome. Sent matters only for Navigated; a
// refused link must send nothing.
struct LinkCase
{
    const char* Name = "";
    std::function<void(Testing::DeepLinkServices&)> Arrange;
    std::string Url;
    DeepLinkOutcome Outcome = DeepLinkOutcome::Navigated;
    Parameters Sent;
};

// The rows follow the order of the checks and change one thing each against services that let the
// link through. The row for "A_first" adds a template that sorts before "Deeplinking" and has no
// condition reference; that one decides although the other template would pass.
TEST_F(DeepLinks, FollowsALinkOnlyWhenNoPopupRunsTheScreenAllowsItAndTheConditionHolds)
{
    const auto none = [](Testing::DeepLinkServices&) {
    };
    // Reused wherever the link itself is fine, so that only the changed service can cause the
    // refusal.
    const std::string shop = "ruvadi://action=OPEN_SHOP;id=abc";
    const std::vector<LinkCase> cases = {
        {"followed on a screen that allows links",
         none,
         shop,
         DeepLinkOutcome::Navigated,
         {{"action", "OPEN_SHOP"}, {"id", "abc"}}},
        {"an empty value is skipped",
         none,
         "ruvadi://action=OPEN_SHOP;id=",
         DeepLinkOutcome::Navigated,
         {{"action", "OPEN_SHOP"}}},
        {"a piece with two '=' is skipped", none, "ruvadi://a=b=c;d=e", DeepLinkOutcome::Navigated, {{"d", "e"}}},
        {"popup checking",
         [](auto& s) { s.Popups.State = PopupState::CHECKING; },
         shop,
         DeepLinkOutcome::PopupNotIdle,
         {}},
        {"reward popup", [](auto& s) { s.Popups.State = PopupState::REWARD; }, shop, DeepLinkOutcome::PopupNotIdle, {}},
        {"heroic reward popup",
         [](auto& s) { s.Popups.State = PopupState::HEROIC_REWARD; },
         shop,
         DeepLinkOutcome::PopupNotIdle,
         {}},
        {"screen that refuses",
         [](auto& s)
         {
             s.Templates.Add(Testing::ScreenTemplate("store", false));
             // The refusal needs both the template and the matching current screen; a screen
             // without a template lets links through.
             s.Screens.ScreenId = "store";
         },
         shop,
         DeepLinkOutcome::ScreenRefuses,
         {}},
        {"screen without a template",
         [](auto& s) { s.Screens.ScreenId = "roster"; },
         shop,
         DeepLinkOutcome::Navigated,
         {{"action", "OPEN_SHOP"}, {"id", "abc"}}},
        {"no deep-link template",
         [](auto& s)
         {
             s.Templates.Clear();
             // Put back after clearing so that a template for a screen still exists and only the
             // deep-link template is absent.
             s.Templates.Add(Testing::ScreenTemplate("map", true));
         },
         shop,
         DeepLinkOutcome::NoDeepLinkTemplate,
         {}},
        {"empty condition reference",
         [](auto& s) { s.Templates.Add(Testing::DeepLinkTemplate("Deeplinking", "")); },
         shop,
         DeepLinkOutcome::ConditionReferenceMissing,
         {}},
        {"the first deep-link template in template id order decides",
         [](auto& s) { s.Templates.Add(Testing::DeepLinkTemplate("A_first", "")); },
         shop,
         DeepLinkOutcome::ConditionReferenceMissing,
         {}},
        {"missing condition template",
         [](auto& s) { s.Templates.Add(Testing::DeepLinkTemplate("Deeplinking", "Nowhere")); },
         shop,
         DeepLinkOutcome::ConditionTemplateMissing,
         {}},
        {"failing condition", [](auto& s) { s.Conditions.Result = false; }, shop, DeepLinkOutcome::ConditionFalse, {}},
        {"condition that cannot be evaluated",
         [](auto& s) { s.Conditions.Result = std::nullopt; },
         shop,
         DeepLinkOutcome::ConditionFalse,
         {}},
        {"repeated key", none, "ruvadi://action=OPEN_MAP;id=1;action=OPEN_SHOP", DeepLinkOutcome::RepeatedKey, {}},
        {"another scheme", none, "https://action=OPEN_SHOP", DeepLinkOutcome::NothingParsed, {}},
        {"no \"://\"", none, "ruvadi:action=OPEN_SHOP", DeepLinkOutcome::NothingParsed, {}},
        {"no pair", none, "ruvadi://action=;x", DeepLinkOutcome::NothingParsed, {}},
        {"empty link", none, "", DeepLinkOutcome::NothingParsed, {}},
        {"a broken service stays inside", [](auto& s) { s.Screens.Throws = true; }, shop, DeepLinkOutcome::Failed, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // New services for each row take the place of the fixture's, so no setting leaks into the
        // next row. The manager is still the fixture's, so it must look its services up at each
        // call and not keep them.
        Testing::DeepLinkServices services;
        c.Arrange(services);
        m_sent.clear();
        m_dropped.clear();
        DeepLinkOutcome outcome = DeepLinkOutcome::Navigated;
        // Even the row with the throwing screen service must return an outcome. The result goes
        // through an outer variable because EXPECT_NO_THROW takes a statement and yields no value.
        EXPECT_NO_THROW(outcome = m_manager.OnDeepLinkActivated(c.Url));
        EXPECT_EQ(outcome, c.Outcome);
        if (c.Outcome == DeepLinkOutcome::Navigated)
        {
            EXPECT_EQ(m_sent, std::vector<Parameters>{c.Sent});
            EXPECT_TRUE(m_dropped.empty());
        }
        else
        {
            EXPECT_TRUE(m_sent.empty());
            // Each refusal is announced once. The assertion is fatal because the next lines read
            // element 0.
            ASSERT_EQ(m_dropped.size(), 1U);
            EXPECT_EQ(m_dropped[0].Outcome, c.Outcome);
            EXPECT_EQ(m_dropped[0].Reason, DeepLinkManager::ReasonOf(c.Outcome));
        }
        // The condition is asked only after the popup and screen checks passed, with no extra variables.
        const bool reachesCondition =
            c.Outcome == DeepLinkOutcome::Navigated || c.Outcome == DeepLinkOutcome::ConditionFalse ||
            c.Outcome == DeepLinkOutcome::RepeatedKey || c.Outcome == DeepLinkOutcome::NothingParsed;
        // RepeatedKey and NothingParsed also expect one evaluation, which fixes the order: the
        // link is parsed only after the condition held. A missing template, reference or condition
        // stops before the evaluator is asked.
        EXPECT_EQ(services.Conditions.Evaluations, reachesCondition ? 1 : 0);
        for (const bool wasNull : services.Conditions.ProviderWasNull)
            EXPECT_TRUE(wasNull);
    }
}

// Compares the complete lines of the group, so an extra warning fails as well as a changed text.
// Refusals by popup or by a false condition are normal play and must stay silent.
TEST_F(DeepLinks, LogsAWarningOnlyForAMissingTemplateReferenceOrCondition)
{
    struct Case
    {
        const char* Name = "";
        std::function<void(Testing::DeepLinkServices&)> Arrange;
        std::string Warning; // empty: none
    };
    const std::vector<Case> cases = {
        {"no deep-link template",
         [](auto& s)
         {
             s.Templates.Clear();
             s.Templates.Add(Testing::ScreenTemplate("map", true));
         },
         "W [systems.deeplink_manager] DeepLinkManager: Could not find a deep link proto"},
        {"empty reference", [](auto& s) { s.Templates.Add(Testing::DeepLinkTemplate("Deeplinking", "")); },
         "W [systems.deeplink_manager] DeepLinkManager: Conditional reference is missing in the proto."},
        {"missing condition", [](auto& s) { s.Templates.Add(Testing::DeepLinkTemplate("Deeplinking", "Nowhere")); },
         "W [systems.deeplink_manager] DeepLinkManager: Could not find deep link conditional Nowhere."},
        {"failing condition", [](auto& s) { s.Conditions.Result = false; }, ""},
        {"popup running", [](auto& s) { s.Popups.State = PopupState::POPUP; }, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Testing::DeepLinkServices services;
        c.Arrange(services);
        // Started after the services are arranged, so lines from the setup are not captured.
        Core::Testing::LogCapture capture;
        EXPECT_NE(m_manager.OnDeepLinkActivated("ruvadi://action=OPEN_MAP"), DeepLinkOutcome::Navigated);
        const auto logged = capture.Containing("[systems.deeplink_manager]");
        if (c.Warning.empty())
        {
            EXPECT_TRUE(logged.empty());
        }
        else
        {
            EXPECT_EQ(logged, std::vector<std::string>{c.Warning});
        }
    }
}

// The first two texts are those of the logged warnings without the group prefix. The others are
// short phrases that reach only the EvtDeepLinkDropped event.
TEST_F(DeepLinks, ReasonsNameTheWarningOrTheRefusingStep)
{
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::NoDeepLinkTemplate),
              "DeepLinkManager: Could not find a deep link proto");
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::ConditionReferenceMissing),
              "DeepLinkManager: Conditional reference is missing in the proto.");
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::PopupNotIdle), "popup not idle");
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::ScreenRefuses), "screen refuses");
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::ConditionFalse), "condition false");
    EXPECT_EQ(DeepLinkManager::ReasonOf(DeepLinkOutcome::NothingParsed), "nothing parsed");
}

// The basic path is tried where the full one would fail twice, with no deep-link template and with
// a false condition, and must still navigate.
TEST_F(DeepLinks, BasicActivationSkipsTemplateAndConditionButNotPopupAndScreen)
{
    m_services.Templates.Clear();
    m_services.Templates.Add(Testing::ScreenTemplate("map", true));
    // Has no effect until the current screen becomes "store" further down.
    m_services.Templates.Add(Testing::ScreenTemplate("store", false));
    m_services.Conditions.Result = false;
    EXPECT_EQ(m_manager.ActivateBasicDeepLink("ruvadi://action=OPEN_MAP"), DeepLinkOutcome::Navigated);
    EXPECT_EQ(m_sent, (std::vector<Parameters>{{{"action", "OPEN_MAP"}}}));
    EXPECT_EQ(m_services.Conditions.Evaluations, 0);

    m_services.Popups.State = PopupState::POPUP;
    EXPECT_EQ(m_manager.ActivateBasicDeepLink("ruvadi://action=OPEN_MAP"), DeepLinkOutcome::PopupNotIdle);
    // Back to idle, or the popup check would refuse first and the screen check would not be
    // reached.
    m_services.Popups.State = PopupState::IDLE;
    m_services.Screens.ScreenId = "store";
    EXPECT_EQ(m_manager.ActivateBasicDeepLink("ruvadi://action=OPEN_MAP"), DeepLinkOutcome::ScreenRefuses);
    // Still the one link from the start: neither refusal sent anything.
    EXPECT_EQ(m_sent.size(), 1U);
}

TEST_F(DeepLinks, EvaluatesTheTemplatesConditionByItsReference)
{
    Protos::Gmt::DeepLinkingProto proto;
    proto.RefCondDeeplinkingCondition = "DeepLinksOpen";
    EXPECT_TRUE(m_manager.EvaluateConditional(proto));
    m_services.Conditions.Result = false;
    EXPECT_FALSE(m_manager.EvaluateConditional(proto));
    m_services.Conditions.Result = true;
    proto.RefCondDeeplinkingCondition = "Nowhere";
    EXPECT_FALSE(m_manager.EvaluateConditional(proto));
    proto.RefCondDeeplinkingCondition.clear();
    EXPECT_FALSE(m_manager.EvaluateConditional(proto));
    // Four calls but two evaluations: a reference that is empty or names no condition gives false
    // before the evaluator is asked.
    EXPECT_EQ(m_services.Conditions.Evaluations, 2);
}

TEST_F(DeepLinks, RegistersAfterTemplatesScreensAndLoginAndInstallsItself)
{
    const auto& systems = m_services.Systems.Systems;
    ASSERT_FALSE(systems.empty());
    // Read before Create() runs, so the first entry comes from the fixture's own manager.
    EXPECT_EQ(systems[0].Name, "deeplink_manager");
    // Guards the start order: templates, screens and login must be up before a link can be
    // checked.
    EXPECT_EQ(systems[0].DependsOn, (std::vector<std::string>{"gmt_manager", "ui_manager", "auth_manager"}));

    // Installs an empty pointer for the length of the test, so the instance found afterwards can
    // only be the one Create() put there.
    auto swap = Core::Singleton<IDeepLinkManager>::Temp(std::shared_ptr<IDeepLinkManager>());
    DeepLinkManager::Create();
    auto* installed = Core::Singleton<IDeepLinkManager>::Get();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->ActivateBasicDeepLink("ruvadi://action=OPEN_HOME"), DeepLinkOutcome::Navigated);
}

TEST_F(DeepLinks, HandlesTheLaunchLinkOnceAndListensFromStartToShutdown)
{
    // The trailing "id=" has no value and is skipped, so one parameter is expected.
    Links().SetLaunchURL("ruvadi://action=OPEN_SHOP;id=");
    // The launch link is handled inside this call, since no landing is pending.
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_sent, (std::vector<Parameters>{{{"action", "OPEN_SHOP"}}}));

    Links().Activate("ruvadi://action=OPEN_MAP");
    ASSERT_EQ(m_sent.size(), 2U);
    EXPECT_EQ(m_sent[1], (Parameters{{"action", "OPEN_MAP"}}));

    // A shut-down unsubscribes; the next start (a logout's restart) listens again without replaying the launch link.
    EXPECT_EQ(m_manager.Shutdown(0), Core::RepeatCall::Done);
    EXPECT_EQ(Links().ListenerCount(), 0U);
    Links().Activate("ruvadi://action=OPEN_MAP");
    EXPECT_EQ(m_sent.size(), 2U);
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    // A second start without a shutdown between must not add a second listener, or each link would
    // be followed twice; the count below stays 1.
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_sent.size(), 2U);
    EXPECT_EQ(Links().ListenerCount(), 1U);
    // Unsubscribes on its own, without waiting for Shutdown().
    m_manager.BeforeShutdown();
    EXPECT_EQ(Links().ListenerCount(), 0U);
}

// The login screen's status marks the landing pending; a launch link opening a screen before the landing would
// retire the login scene, and the game would never land.
TEST_F(DeepLinks, TheLaunchLinkWaitsForAPendingLandingAndGoesWhenItSettles)
{
    Links().SetLaunchURL("ruvadi://action=OPEN_SHOP;id=");
    // Must come before Startup(), which decides there whether the launch link goes at once or is
    // held.
    LandingSignal::MarkPending();
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_TRUE(m_sent.empty());
    // Only the launch link is held back; a link activated meanwhile passes straight through and so
    // ends up first in m_sent.
    Links().Activate("ruvadi://action=OPEN_MAP");
    EXPECT_EQ(m_sent, (std::vector<Parameters>{{{"action", "OPEN_MAP"}}})) << "a link the player taps still goes";

    // Delivers the held link within this call, with no further Startup() needed.
    LandingSignal::Settle();
    EXPECT_EQ(m_sent, (std::vector<Parameters>{{{"action", "OPEN_MAP"}}, {{"action", "OPEN_SHOP"}}}));
    // A second landing, as after a new login, must find no link left to send.
    LandingSignal::MarkPending();
    LandingSignal::Settle();
    EXPECT_EQ(m_sent.size(), 2U) << "the launch link goes once";
}

TEST_F(DeepLinks, AManagerShutDownBeforeThePendingLandingDropsTheLaunchLink)
{
    Links().SetLaunchURL("ruvadi://action=OPEN_SHOP;id=");
    LandingSignal::MarkPending();
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    // Has to drop the wait for the landing along with the listener; otherwise Settle() would still
    // make a stopped manager navigate.
    EXPECT_EQ(m_manager.Shutdown(0), Core::RepeatCall::Done);
    LandingSignal::Settle();
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(DeepLinks, ALinkFromTheEngineThatCannotBeHandledIsRefusedInsideTheHandler)
{
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    // Set after Startup(), so the failure happens while the engine is calling the listener. The
    // exception must become a Failed drop and not travel back into the engine.
    m_services.Screens.Throws = true;
    EXPECT_NO_THROW(Links().Activate("ruvadi://action=OPEN_MAP"));
    EXPECT_TRUE(m_sent.empty());
    ASSERT_EQ(m_dropped.size(), 1U);
    EXPECT_EQ(m_dropped[0].Outcome, DeepLinkOutcome::Failed);
}

// Keys lists the names in link order, while Values is a map sorted by name: for mission, chapter,
// action the map runs action, chapter, mission. Only Keys can therefore show the order.
struct SchemaCase
{
    std::string Url;
    NavigationUtils::SchemaStatus Status = NavigationUtils::SchemaStatus::Parsed;
    std::vector<std::string> Keys;
    Parameters Values;
};

// Pieces are skipped when they lack a name or a value or hold more than one '='. A repeated name
// refuses the whole link: "a=1;b=2;a=3" leaves Keys and Values empty, including the pairs read
// before the repeat. The scheme must match exactly and in lower case.
TEST(NavigationLinks, SplitsTheTextAfterTheFirstDividerIntoPairsInLinkOrder)
{
    using Status = NavigationUtils::SchemaStatus;
    const std::vector<SchemaCase> cases = {
        {"ruvadi://action=OPEN_SHOP;id=abc",
         Status::Parsed,
         {"action", "id"},
         {{"action", "OPEN_SHOP"}, {"id", "abc"}}},
        {"ruvadi://mission=3;chapter=2;action=OPEN_CAMPAIGN_DETAILS",
         Status::Parsed,
         {"mission", "chapter", "action"},
         {{"mission", "3"}, {"chapter", "2"}, {"action", "OPEN_CAMPAIGN_DETAILS"}}},
        // After the first "://" only: a later one is part of a value.
        {"ruvadi://id=x://y;;action=OPEN_MAP;",
         Status::Parsed,
         {"id", "action"},
         {{"id", "x://y"}, {"action", "OPEN_MAP"}}},
        {"ruvadi://a=b=c;d=e", Status::Parsed, {"d"}, {{"d", "e"}}},
        {"ruvadi://=x;y=;z", Status::NoParameter, {}, {}},
        {"ruvadi://", Status::NoParameter, {}, {}},
        {"ruvadi://a=1;b=2;a=3", Status::RepeatedKey, {}, {}},
        {"", Status::NotALink, {}, {}},
        {"Ruvadi://action=OPEN_MAP", Status::NotALink, {}, {}},
        {"xruvadi://action=OPEN_MAP", Status::NotALink, {}, {}},
        {"ruvadi:/action=OPEN_MAP", Status::NotALink, {}, {}},
        // Another scheme that begins with the word, or text before the divider.
        {"ruvadix://action=OPEN_MAP", Status::NotALink, {}, {}},
        {"ruvadi:/x://action=OPEN_MAP", Status::NotALink, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Url);
        const auto schema = NavigationUtils::ParseSchema(c.Url);
        EXPECT_EQ(schema.Status, c.Status);
        EXPECT_EQ(schema.Keys, c.Keys);
        EXPECT_EQ(schema.Values, c.Values);
        // The shorter form has no status: it gives the same values when the link was parsed and
        // nothing for every other case.
        const auto map = NavigationUtils::DeconstructSchema(c.Url);
        EXPECT_EQ(map.has_value(), c.Status == Status::Parsed);
        if (map)
        {
            EXPECT_EQ(*map, c.Values);
        }
    }
}

TEST(NavigationLinks, TakesTextOfAnyBytesAndLength)
{
    std::string url = "ruvadi://";
    // The 256 bytes include both separators. Bytes 0 to 58 form a piece without '=' and are
    // skipped; after the ';' (59) comes '<' (60), then '=' (61), so "<" is a name whose value is
    // the 194 bytes from 62 to 255.
    for (int i = 0; i < 256; ++i)
        url += static_cast<char>(i);
    url += ";k=";
    // Zero bytes must count as ordinary text: a parser that treated the link as a C string would
    // stop at the first byte after the divider.
    url += std::string(100000, '\0');
    const auto schema = NavigationUtils::ParseSchema(url);
    // Fatal, because at("k") below would throw if the link had not been parsed.
    ASSERT_EQ(schema.Status, NavigationUtils::SchemaStatus::Parsed);
    EXPECT_EQ(schema.Values.at("k").size(), 100000U);
}

} // namespace
} // namespace Ruvadi::Boot
