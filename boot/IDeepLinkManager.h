#pragma once
// Links that open the app, turned into navigation requests (StaticCh<State::EvtNavigationRequested>) for the feature
// screens: followed only when no popup sequence runs, the current screen allows deep-link navigation and the
// deep-link template's condition holds. Installed at boot as Singleton<IDeepLinkManager> by the system
// "deeplink_manager"; main thread only.
//
//     Singleton<IDeepLinkManager>::Require().ActivateBasicDeepLink("ruvadi://action=OPEN_MAP");

#include <string_view>

namespace Ruvadi::Protos::Gmt
{
class DeepLinkingProto;
}

namespace Ruvadi::Boot
{

// What became of a link; every outcome but Navigated is a refusal (the link is not kept for later).
enum class DeepLinkOutcome
{
    Navigated,
    PopupNotIdle,
    ScreenRefuses,
    NoDeepLinkTemplate,
    ConditionReferenceMissing,
    ConditionTemplateMissing,
    ConditionFalse,
    NothingParsed,
    RepeatedKey,
    Failed, // the handling failed inside (logged); the link is refused
};

class IDeepLinkManager
{
public:
    virtual ~IDeepLinkManager() = default;

    // The whole check: popup state, screen, deep-link template and its condition, then the link's parameters.
    virtual DeepLinkOutcome OnDeepLinkActivated(std::string_view url) = 0;
    // Popup state and screen only, then the link's parameters (no template, no condition).
    virtual DeepLinkOutcome ActivateBasicDeepLink(std::string_view url) = 0;
    // Whether the template's condition holds; a missing reference or condition template does not (logged).
    [[nodiscard]] virtual bool EvaluateConditional(const Protos::Gmt::DeepLinkingProto& proto) const = 0;
};

} // namespace Ruvadi::Boot
