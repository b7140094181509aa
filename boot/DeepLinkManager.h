#pragma once
// The system "deeplink_manager" (after "gmt_manager", "ui_manager" and "auth_manager"): listens to the engine's
// deep-link activation from its start to its shut-down and handles the link the app was launched with once, in its
// start. A link is outside input: any text gives a navigation request or a refusal, and whatever fails while one is
// handled stays inside the handler (logged, the link refused). Each refusal is also sent as EvtDeepLinkDropped.
// Main thread only.

#include "boot/IDeepLinkManager.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Boot
{

class DeepLinkManager final : public Core::ISystem, public IDeepLinkManager
{
public:
    static constexpr const char* kSystemName = "deeplink_manager";
    static constexpr std::string_view kNoProtoWarning = "DeepLinkManager: Could not find a deep link proto";
    static constexpr std::string_view kMissingReferenceWarning =
        "DeepLinkManager: Conditional reference is missing in the proto.";
    static constexpr std::string_view kMissingConditionalWarning =
        "DeepLinkManager: Could not find deep link conditional ";

    DeepLinkManager();
    ~DeepLinkManager() override;
    DeepLinkManager(const DeepLinkManager&) = delete;
    DeepLinkManager& operator=(const DeepLinkManager&) = delete;
    // Boot method: registers the system and installs it as IDeepLinkManager.
    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    DeepLinkOutcome OnDeepLinkActivated(std::string_view url) override;
    DeepLinkOutcome ActivateBasicDeepLink(std::string_view url) override;
    [[nodiscard]] bool EvaluateConditional(const Protos::Gmt::DeepLinkingProto& proto) const override;

    // The refusal's text on the road: the warning logged, or the step that refused.
    [[nodiscard]] static std::string_view ReasonOf(DeepLinkOutcome outcome);

private:
    enum class Checks
    {
        Whole,
        Basic,
    };
    DeepLinkOutcome Handle(std::string_view url, Checks checks) const;
    // Handle with the boundary of the engine's callback: nothing escapes, each refusal is announced.
    DeepLinkOutcome Guarded(std::string_view url, Checks checks) const;
    void Unsubscribe();
    void HandleLaunchLink();

    std::uint64_t m_activation = 0; // the engine listener's id; 0: not subscribed
    bool m_launchHandled = false;   // the launch link is handled in the first start only
    Core::ChList m_landing;         // the launch link waiting for a pending landing
};

} // namespace Ruvadi::Boot
