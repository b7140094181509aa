/*
 * Turns the text of a deep link into an EvtNavigationRequested or a refusal. Links from the
 * engine's listener, from the launch and from the two public entry points all pass through
 * Guarded, which calls Handle and sends EvtDeepLinkDropped for every outcome but Navigated. Handle
 * tests the popup state, the current screen and, for whole checks, the template's condition before
 * it parses the text. Startup subscribes; Unsubscribe undoes that and may run several times, since
 * both shutdown steps, Dispose and the destructor call it.
 */
#include "boot/DeepLinkManager.h"

#include "boot/EvtDeepLinkDropped.h"
#include "boot/LandingSignal.h"
#include "core/ChListenerResult.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/DeepLinkActivation.h"
#include "engine/Runtime.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/Deeplinking.msg.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/screens/api/NavigationUtils.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Boot
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("systems.deeplink_manager", Core::LogLevel::Error);
    return s_log;
}

// The condition of the deep-link template: Navigated when it holds, else the refusal.
DeepLinkOutcome ConditionOf(const Protos::Gmt::DeepLinkingProto& proto)
{
    const auto& id = proto.RefCondDeeplinkingCondition;
    if (id.empty())
    {
        Log().Warning("{0}", DeepLinkManager::kMissingReferenceWarning);
        return DeepLinkOutcome::ConditionReferenceMissing;
    }
    const auto* conditional = Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::ConditionalProto>(id);
    if (conditional == nullptr)
    {
        Log().Warning("{0}{1}.", DeepLinkManager::kMissingConditionalWarning, id);
        return DeepLinkOutcome::ConditionTemplateMissing;
    }
    // A condition that cannot be evaluated does not hold (the conditional manager logs why).
    const bool holds = Core::Singleton<State::IConditionalManager>::Require().Holds(*conditional, nullptr, id);
    return holds ? DeepLinkOutcome::Navigated : DeepLinkOutcome::ConditionFalse;
}

} // namespace

DeepLinkManager::DeepLinkManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "ui_manager");
    Core::SystemHelper::AddDependency(*this, "auth_manager");
}

DeepLinkManager::~DeepLinkManager()
{
    // The engine's listener and the landing wait both capture this, so neither may outlive the
    // manager.
    Unsubscribe();
}

void DeepLinkManager::Create()
{
    Core::Singleton<IDeepLinkManager>::Set(std::make_shared<DeepLinkManager>());
}

Core::RepeatCall DeepLinkManager::Startup(float)
{
    auto& links = Core::Singleton<Engine::Runtime>::Require().Extension<Engine::DeepLinkActivation>();
    // A nonzero id means the listener is already in place, so a second Startup without an
    // Unsubscribe in between does not handle each link twice.
    if (m_activation == 0)
        m_activation = links.AddActivated([this](const std::string& url) { (void)Guarded(url, Checks::Whole); });
    // The launch link belongs to the cold start: a restart of the systems (a logout) does not replay it.
    if (!m_launchHandled && !links.AbsoluteURL().empty())
    {
        // Set before the link is handled or parked, so a refused link is not tried again either.
        // An empty launch address leaves the flag unset.
        m_launchHandled = true;
        // A screen the link opens over the loading screen would retire the login scene, and the landing waiting in
        // it, before the game lands: while a landing is pending the link waits for it.
        if (LandingSignal::Pending())
            m_landing.Move(Core::StaticCh<EvtLandingSettled>::Subscribe(
                [this](const EvtLandingSettled&)
                {
                    HandleLaunchLink();
                    // Makes the wait one-shot: a later landing in the same session does not replay
                    // the link.
                    return Core::ChListenerResult::RemoveListener;
                }));
        else
            HandleLaunchLink();
    }
    return Core::RepeatCall::Done;
}

// Reads the address again instead of taking it as an argument, so after a wait it handles what the
// engine reports at that moment, and does nothing if that is empty by then.
void DeepLinkManager::HandleLaunchLink()
{
    // FindExtension: the runtime may be gone when a late landing settles.
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get())
        if (auto* links = runtime->FindExtension<Engine::DeepLinkActivation>(); links && !links->AbsoluteURL().empty())
            (void)Guarded(links->AbsoluteURL(), Checks::Whole);
}

Core::RepeatCall DeepLinkManager::Shutdown(float)
{
    Unsubscribe();
    return Core::RepeatCall::Done;
}

void DeepLinkManager::BeforeShutdown()
{
    Unsubscribe();
}

void DeepLinkManager::Dispose()
{
    Unsubscribe();
}

void DeepLinkManager::Unsubscribe()
{
    // Comes ahead of the early return, so the wait for a landing ends whether or not a listener id
    // is held.
    m_landing.Dispose();
    if (m_activation == 0)
        return;
    // FindExtension: the runtime may be gone when the services are cleared.
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get())
        if (auto* links = runtime->FindExtension<Engine::DeepLinkActivation>())
            links->RemoveActivated(m_activation);
    // Back to 0, so a repeated call returns early and the next Startup subscribes anew.
    m_activation = 0;
}

DeepLinkOutcome DeepLinkManager::OnDeepLinkActivated(std::string_view url)
{
    return Guarded(url, Checks::Whole);
}

DeepLinkOutcome DeepLinkManager::ActivateBasicDeepLink(std::string_view url)
{
    return Guarded(url, Checks::Basic);
}

bool DeepLinkManager::EvaluateConditional(const Protos::Gmt::DeepLinkingProto& proto) const
{
    // Shares the condition step of Handle, including its logged warnings, but looks at neither
    // popup nor screen and sends no event.
    return ConditionOf(proto) == DeepLinkOutcome::Navigated;
}

DeepLinkOutcome DeepLinkManager::Guarded(std::string_view url, Checks checks) const
{
    // Stays in place when Handle throws before it returns, so the link is then announced as
    // refused with the reason "failed".
    DeepLinkOutcome outcome = DeepLinkOutcome::Failed;
    try
    {
        outcome = Handle(url, checks);
    }
    catch (const std::exception& error)
    {
        // Never the link's text: it is outside input.
        Log().Error("DeepLinkManager: a link of {0} bytes could not be handled ({1}); refused", url.size(),
                    error.what());
    }
    if (outcome != DeepLinkOutcome::Navigated)
        Core::StaticCh<EvtDeepLinkDropped>::Send(EvtDeepLinkDropped{outcome, std::string(ReasonOf(outcome))});
    return outcome;
}

DeepLinkOutcome DeepLinkManager::Handle(std::string_view url, Checks checks) const
{
    // The order of the tests decides which reason is reported: a malformed link that arrives while
    // a popup is open gives PopupNotIdle, not NothingParsed. With no current screen the screen
    // test is skipped.
    if (Core::Singleton<UI::Framework::IPopupManager>::Require().GetPopupState() != UI::Framework::PopupState::IDLE)
        return DeepLinkOutcome::PopupNotIdle;

    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const auto screen = Core::Singleton<UI::Framework::IUIManager>::Require().CurrScreen();
    if (screen != nullptr)
    {
        // A screen without a template does not block.
        const auto* info = gmt.TryGet<Protos::Gmt::ScreenInfoProto>(screen->ScreenId());
        if (info != nullptr && !info->SupportsDeepLinkingNavigation)
            return DeepLinkOutcome::ScreenRefuses;
    }

    // Basic leaves out only the template and its condition; the popup and screen tests above apply
    // to both kinds.
    if (checks == Checks::Whole)
    {
        const auto all = gmt.GetAll<Protos::Gmt::DeepLinkingProto>();
        if (all.empty())
        {
            Log().Warning("{0}", kNoProtoWarning);
            return DeepLinkOutcome::NoDeepLinkTemplate;
        }
        // Only the first template is consulted, however many there are. Navigated from ConditionOf
        // means no more than "go on" here, as nothing has been sent yet.
        if (const auto condition = ConditionOf(all[0].second); condition != DeepLinkOutcome::Navigated)
            return condition;
    }

    auto schema = UI::Screens::NavigationUtils::ParseSchema(url);
    switch (schema.Status)
    {
    case UI::Screens::NavigationUtils::SchemaStatus::Parsed:
        break;
    case UI::Screens::NavigationUtils::SchemaStatus::RepeatedKey:
        return DeepLinkOutcome::RepeatedKey;
    // Both cases share one outcome, so the dropped event does not tell a text that is no link from
    // a link without parameters.
    case UI::Screens::NavigationUtils::SchemaStatus::NotALink:
    case UI::Screens::NavigationUtils::SchemaStatus::NoParameter:
        return DeepLinkOutcome::NothingParsed;
    }
    // Navigated therefore means that the request was sent, not that a screen has opened. The
    // values are moved out, so schema must not be read for them after this line.
    Core::StaticCh<State::EvtNavigationRequested>::Send(State::EvtNavigationRequested{std::move(schema.Values)});
    return DeepLinkOutcome::Navigated;
}

std::string_view DeepLinkManager::ReasonOf(DeepLinkOutcome outcome)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // outcome added without a text. Failed and any value outside the list reach the last return.
    switch (outcome)
    {
    case DeepLinkOutcome::Navigated:
        return "navigated";
    case DeepLinkOutcome::PopupNotIdle:
        return "popup not idle";
    case DeepLinkOutcome::ScreenRefuses:
        return "screen refuses";
    case DeepLinkOutcome::NoDeepLinkTemplate:
        return kNoProtoWarning;
    case DeepLinkOutcome::ConditionReferenceMissing:
        return kMissingReferenceWarning;
    case DeepLinkOutcome::ConditionTemplateMissing:
        // Written out because kMissingConditionalWarning ends in a space, ready for the id that
        // only the log line carries.
        return "DeepLinkManager: Could not find deep link conditional";
    case DeepLinkOutcome::ConditionFalse:
        return "condition false";
    case DeepLinkOutcome::NothingParsed:
        return "nothing parsed";
    case DeepLinkOutcome::RepeatedKey:
        return "repeated key";
    case DeepLinkOutcome::Failed:
        break;
    }
    return "failed";
}

} // namespace Ruvadi::Boot
