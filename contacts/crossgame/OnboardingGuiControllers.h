#pragma once
// The three entry screens that introduce the social features to a host's player:
// - InitialOnboardingGuiController: one page of the features new to the player (a row per feature of the info
//   asset not yet completed, not switched off, and shown to minors only when available to them), titled as a first
//   introduction or as an update; its continue button stores the shown introductions as completed and closes it.
// - OnlineOnboardingGuiController: pages about the online status ending with the consent question; a saved answer
//   stores the info asset's introductions as completed and closes the onboarding.
// - StandaloneOnlineToggleGuiController: the consent question alone; nothing is stored as completed.
// Each builds its own registry and services over the host's managers (nothing shared between two screens), decides
// first whether it has something to show (the host opens it only after a true answer; the standalone one is always
// ready) and, once opened, closes itself when done; its visible content shows only between open and close complete.
// The services stay until the last request of the screen has ended, also when the host destroys the screen first;
// replies that arrive after that touch no screen. Main thread only.
//
//     auto* screen = MakeFrom<InitialOnboardingGuiController>(runtime, OnboardingScreenTemplates::InitialOnboarding()
//                                                                          .get(), &parent);
//     screen->Initialize(rpc, device, {}, isMinor, onOpen, onClose, onOpenComplete, onCloseComplete, onError)
//         .OnSucceeded([screen](bool show) { if (show) screen->Open(); })
//         .Dispose();

#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/OnboardingInfo.h"
#include "contacts/crossgame/OnboardingWidgets.h"
#include "engine/ObjectRef.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::CrossGameSocial
{

namespace Internal
{
struct OnboardingEntryServices;
}

// The host's callbacks of an entry screen; each may be empty.
struct OnboardingScreenCallbacks
{
    std::function<void()> OnOpen;
    std::function<void()> OnClose;
    std::function<void()> OnOpenComplete;
    std::function<void()> OnCloseComplete;
    Internal::ErrorCallback OnError;
};

// What the three entry screens share: the framework parts of their template, the visible content, and the services
// they build. Not used on its own.
class OnboardingEntryScreen : public Internal::GuiController
{
public:
    // The failure of a second Initialize of an entry.
    static constexpr std::string_view SecondInitializeError =
        "An onboarding screen is initialized once: the second Initialize is refused";

    OnboardingEntryScreen();
    ~OnboardingEntryScreen() override;

    // Set on the template.
    void SetParts(Internal::EntryScreenParts parts) { m_parts = std::move(parts); }
    // The visible content, hidden until the screen opens.
    void SetGuiParent(Ruvadi::Engine::GameObject* content);

    [[nodiscard]] const Internal::EntryScreenParts& Parts() const { return m_parts; }
    [[nodiscard]] bool IsContentShown() const;
    // The registry of this screen (none before Initialize).
    [[nodiscard]] const Internal::ServiceLocator* Locator() const;

protected:
    // Hides the content; makes the registry, the client-settings service (the locale's country), the account-settings
    // service and OnboardingHelperService (registered when `online`), and the first introduction's helper.
    void WireServices(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager, bool online);
    // An entry is initialized once: a second Initialize would build a second registry under the open screen and
    // answer twice. True (with the error logged) when this screen has been initialized already.
    [[nodiscard]] bool RefuseSecondInitialize() const;
    // The screen base with the parent input-event service; the host's callbacks on the four events, the content
    // shown on open and hidden on close complete.
    void InitializeScreenBase(OnboardingScreenCallbacks callbacks);
    [[nodiscard]] Internal::OnboardingEntryServices& Services() const { return *m_services; }
    [[nodiscard]] const Internal::ErrorCallback& OnError() const { return m_onError; }
    void SetContentShown(bool shown) const;
    // The error to the host (the callback may close and destroy this screen: nothing of it is read after).
    void ReportError(const Promises::ExceptionPtr& error) const;

private:
    Internal::EntryScreenParts m_parts;
    Ruvadi::Engine::ObjectRef m_guiParent;
    std::shared_ptr<Internal::OnboardingEntryServices> m_services;
    Internal::ErrorCallback m_onError;
};

class InitialOnboardingGuiController final : public OnboardingEntryScreen
{
public:
    static constexpr std::string_view INITIAL_ONBOARDING_TITLE = "initial_onboarding_title";
    static constexpr std::string_view UPDATES_ONBOARDING_TITLE = "updates_onboarding_title";

    // Set on the template. The info comes from the info asset; `infoError` says why it could not be read (the
    // screen then fails its Initialize with it).
    struct Fields
    {
        Internal::LocalizedText* TopTitleText = nullptr;
        Internal::LocalizedText* BottomTitleText = nullptr;
        Internal::LocalizedText* ContinueButtonText = nullptr;
        Ruvadi::Engine::GameObject* RolloutTextParent = nullptr;
        Internal::LocalizedText* RolloutText = nullptr;
        Ruvadi::Engine::Transform* FeatureWidgetParent = nullptr;
    };
    void SetFields(const Fields& fields);
    void SetOnboardingScreenInfo(std::optional<InitialOnboardingInfo> info, std::string infoError);

    // True when there are rows to show (the screen is ready to be opened), false when not (logged); fails when the
    // completed tutorials, the client settings or the info asset cannot be read.
    [[nodiscard]] Promises::Future<bool>
    Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
               std::vector<CustomOnboardingFeatureInfo> customOnboardingFeatureInfo, bool isMinor,
               OnboardingScreenCallbacks callbacks);
    // Bound to the continue button.
    void CompleteOnboarding();

    // What is shown (for the host's checks and tests).
    [[nodiscard]] const std::vector<InitialOnboardingFeatureWidgetInfo>& DisplayedFeatureWidgetInfo() const
    {
        return m_displayedFeatureWidgetInfo;
    }
    [[nodiscard]] std::vector<Internal::OnboardingFeatureWidget*> FeatureWidgets() const;
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

private:
    void InitializeToShow(const OnboardingWidgetStatus& status,
                          const std::vector<CustomOnboardingFeatureInfo>& customOnboardingFeatureInfo,
                          OnboardingScreenCallbacks callbacks);

    Fields m_fields;
    std::optional<InitialOnboardingInfo> m_onboardingScreenInfo;
    std::string m_infoError;
    std::vector<InitialOnboardingFeatureWidgetInfo> m_displayedFeatureWidgetInfo;
    std::vector<Ruvadi::Engine::WeakRef<Internal::OnboardingFeatureWidget>> m_featureWidgets;
};

class OnlineOnboardingGuiController final : public OnboardingEntryScreen
{
public:
    // Set on the template: the page sequence (status page, then the consent question), the dots, and the info
    // asset (its error as for the first introduction).
    void SetOnboardingScreens(Internal::MultipleDisplayGuiController* pages);
    void SetProgressIndicator(Internal::OnboardingProgressIndicator* indicator);
    void SetOnboardingInfo(std::optional<GenericOnboardingInfo> info, std::string infoError);

    struct OnlineCallbacks
    {
        std::function<void()> OnToggleConfirm;
        std::function<void()> OnToggleDecline;
    };
    // As the first introduction's Initialize: true when an introduction of the info is new and no feature of it is
    // switched off.
    [[nodiscard]] Promises::Future<bool>
    Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
               Internal::PictureTemplate customOnlineStatusImage, Internal::PictureTemplate customOnlineToggleImage,
               std::string customOnlineStatusDescription, std::string customOnlineToggleDescription,
               OnboardingScreenCallbacks callbacks, OnlineCallbacks onlineCallbacks);
    // The page-change step: the dot of the page, the page's part initialised, the back key one page back (nothing on
    // the first page).
    void UpdateMultipleDisplay();

    [[nodiscard]] Internal::MultipleDisplayGuiController* OnboardingScreens() const;
    [[nodiscard]] Internal::OnboardingProgressIndicator* ProgressIndicator() const;

private:
    void InitializeToShow(OnboardingScreenCallbacks callbacks);

    Ruvadi::Engine::WeakRef<Internal::MultipleDisplayGuiController> m_onboardingScreens;
    Ruvadi::Engine::WeakRef<Internal::OnboardingProgressIndicator> m_onboardingProgressIndicator;
    std::optional<GenericOnboardingInfo> m_onboardingInfo;
    std::string m_infoError;
    Internal::PictureTemplate m_customOnlineStatusImage;
    Internal::PictureTemplate m_customOnlineToggleImage;
    std::string m_customOnlineStatusDescription;
    std::string m_customOnlineToggleDescription;
    OnlineCallbacks m_onlineCallbacks;
};

class StandaloneOnlineToggleGuiController final : public OnboardingEntryScreen
{
public:
    // Set on the template.
    void SetOnlineToggleComponent(Internal::OnlineToggleOnboardingGuiController* toggle)
    {
        m_onlineToggleComponent = Ruvadi::Engine::MakeWeakRef(toggle);
    }
    [[nodiscard]] Internal::OnlineToggleOnboardingGuiController* OnlineToggleComponent() const
    {
        return m_onlineToggleComponent.Get();
    }

    // Always ready: the host opens it at once.
    void Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                    Internal::PictureTemplate customOnlineToggleImage, std::string customOnlineToggleDescription,
                    std::function<void()> onToggleConfirm, std::function<void()> onToggleDecline,
                    OnboardingScreenCallbacks callbacks);

private:
    Ruvadi::Engine::WeakRef<Internal::OnlineToggleOnboardingGuiController> m_onlineToggleComponent;
};

} // namespace Corvane::Platform::CrossGameSocial
