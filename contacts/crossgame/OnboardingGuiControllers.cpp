/*
 * Drives three onboarding entry screens from template set-up to close. Each Initialize passes the
 * second-call guard and then WireServices, which fills one shared services block that the rest of
 * the screen reads through Services() or Locator(). The two screens with an info asset next wait
 * for a read and prepare themselves only when it finds something to show, while the consent
 * question prepares itself at once. InitializeScreenBase then attaches the host's callbacks, so it
 * needs the wiring done first. Replies that arrive later reach a screen through weak references,
 * because the host may destroy it at any time.
 */
#include "contacts/crossgame/OnboardingGuiControllers.h"

#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/Extensions.h"
#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/OnboardingHelperServices.h"
#include "contacts/crossgame/OnboardingScreenTemplates.h"
#include "contacts/crossgame/SocialException.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/debugging/Log.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::CrossGameSocial
{

namespace Internal
{

// What one introduction screen builds over the host's managers. The registry (with the social services) is shared:
// each store of completed introductions keeps it until the store has ended.
struct OnboardingEntryServices
{
    // Declared first and so destroyed last: the services below are gone before this block lets go
    // of its share of the registry.
    std::shared_ptr<CrossGameServiceRegistry> Registry;
    SocialClientApis::ClientSettingsService ClientSettings;
    SocialClientApis::AccountSettingsService AccountSettings;
    OnboardingHelperService OnboardingHelper;
    InitialOnboardingHelperService InitialOnboardingHelper;
};

} // namespace Internal

namespace
{

using Internal::ErrorCallback;
using Internal::LocalizedText;
using Internal::OnboardingEntryServices;
using Internal::WhileAlive;
using Internal::Extensions::ActionExt;

constexpr std::string_view kNothingToShow = "All onboarding items in info completed or unsupported";

// Prepares one label of a template, which may lack it: a null label is skipped. Without a key the
// label is initialised as the template set it up, as for the continue button; with one, such as
// INITIAL_ONBOARDING_TITLE for the top title, that key is used instead.
void Show(LocalizedText* label, const Internal::ServiceLocator& locator, std::string_view key = {})
{
    if (label == nullptr)
        return;
    if (key.empty())
        label->Initialize(locator);
    else
        label->InitializeWithKey(locator, key);
}

// The answer of an entry's Initialize: the decision once the screen is still there to be prepared; a screen that has
// gone meanwhile answers false (nothing to open); a failed read fails it.
template <typename TScreen, typename TRead, typename Prepare>
Promises::Future<bool> AnswerWhenRead(TScreen& screen, Promises::Future<TRead> read, Prepare prepare)
{
    // Create ties the promise to this local future, which is returned at the end. Both handlers
    // below hold their own copy of the promise, so whichever of them runs can settle the answer
    // after this function has returned.
    Promises::Future<bool> answer;
    auto promise = Promises::Promise<bool>::Create(answer);
    read.OnSucceeded(
            [life = Ruvadi::Engine::MakeWeakRef(&screen), prepare, promise](const TRead& value) mutable
            {
                // The weak reference is resolved when the reply arrives, not when the read starts,
                // as the screen may be destroyed in between.
                TScreen* live = life.Get();
                // The && keeps prepare from running on a screen that has gone. Since prepare is
                // evaluated before the promise completes, a host that opens the screen on a true
                // answer finds it fully prepared.
                promise.CompleteSucceeded(live != nullptr && prepare(*live, value));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return answer;
}

} // namespace

OnboardingEntryScreen::OnboardingEntryScreen() = default;
OnboardingEntryScreen::~OnboardingEntryScreen() = default;

void OnboardingEntryScreen::SetGuiParent(Ruvadi::Engine::GameObject* content)
{
    // The reference is stored before the hiding, because SetContentShown works on the stored one.
    m_guiParent = content;
    SetContentShown(false);
}

bool OnboardingEntryScreen::IsContentShown() const
{
    // Content that was never set or has been destroyed counts as not shown.
    const auto* content = m_guiParent.Get();
    return content != nullptr && content->ActiveSelf();
}

// Null until WireServices has run. CompleteOnboarding and UpdateMultipleDisplay also use this as
// their test for an initialised screen, as Services() would dereference a null pointer before
// then.
const Internal::ServiceLocator* OnboardingEntryScreen::Locator() const
{
    return m_services != nullptr ? &m_services->Registry->Locator() : nullptr;
}

void OnboardingEntryScreen::SetContentShown(bool shown) const
{
    if (auto* content = m_guiParent.Get())
        content->SetActive(shown);
}

void OnboardingEntryScreen::ReportError(const Promises::ExceptionPtr& error) const
{
    // The callback is copied to the stack first: if the host destroys the screen inside it,
    // m_onError goes too, and the function being run must not go with it.
    const auto onError = m_onError;
    ActionExt::SafeInvoke(onError, error);
}

// The mark of an initialised screen is m_services, which WireServices sets and nothing here
// resets. An Initialize that failed or answered false therefore uses up the screen as well: a host
// that wants to ask again needs a new one.
bool OnboardingEntryScreen::RefuseSecondInitialize() const
{
    if (m_services == nullptr)
        return false;
    Debugging::Log::ErrorToChannel(Internal::kCrossGameSocialLogChannel, "{0}.", SecondInitializeError);
    return true;
}

// Must run before anything that calls Services() or needs a locator. The order inside matters:
// registry, framework parts, settings services and lastly the helpers, which are handed the
// locator once the registrations made here are in it.
void OnboardingEntryScreen::WireServices(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                                         bool online)
{
    SetContentShown(false);
    // From here on RefuseSecondInitialize answers true, whatever becomes of the rest of this
    // Initialize.
    m_services = std::make_shared<OnboardingEntryServices>();
    auto& services = *m_services;
    services.Registry =
        std::make_shared<CrossGameServiceRegistry>(CrossGameHostServices{.RpcManager = rpcManager,
                                                                         .DeviceManager = deviceManager,
                                                                         .AuthService = nullptr,
                                                                         .TokenProviderService = nullptr});
    auto& locator = services.Registry->Locator();
    m_parts.Register(locator);
    // The locator gets the address of a member of the services block, not a separate object. The
    // service is registered before it is initialised, since its country is known only after the
    // parts below are ready.
    locator.AddInstance<SocialClientApis::IClientSettingsService>(&services.ClientSettings);
    // The localization first: the client settings ask the feature flags of the locale's country. The blocker covers
    // this screen.
    m_parts.Initialize(locator, Owner().GetTransform());
    // Stays null when the registry offers no such service; the client settings are then left
    // without their Initialize.
    auto* crossGame = locator.Has<SocialClientApis::ICrossGameSocialService>()
                          ? locator.TryGet<SocialClientApis::ICrossGameSocialService>()
                          : nullptr;
    const auto* localization = m_parts.Localization.Get();
    const auto* locale = localization != nullptr ? localization->LocaleService() : nullptr;
    // Without a localization part or a locale service the country is passed as an empty string.
    if (crossGame != nullptr)
        services.ClientSettings.Initialize(*crossGame, locale != nullptr ? locale->CountryCode() : std::string());
    if (online)
    {
        // Only the initialisation depends on the social service: the account settings are
        // registered for an online screen either way, so a lookup by the consent question finds
        // them.
        if (auto* social = locator.Has<SocialClientApis::ISocialService>()
                               ? locator.TryGet<SocialClientApis::ISocialService>()
                               : nullptr)
            services.AccountSettings.Initialize(*social);
        locator.AddInstance<SocialClientApis::IAccountSettingsService>(&services.AccountSettings);
        locator.AddInstance<Internal::OnboardingHelperService>(&services.OnboardingHelper);
    }
    // Initialised for offline screens too, although only online ones register it: the first
    // introduction calls it directly to store its completed rows. It takes the shared registry as
    // well as the locator, which lets a running store outlive the screen.
    services.OnboardingHelper.Initialize(locator, services.Registry);
    services.InitialOnboardingHelper.Initialize(locator);
}

// Called once, after WireServices and before the host opens the screen. The callbacks are taken by
// value and moved into the listeners, so the host need not keep its own copies.
void OnboardingEntryScreen::InitializeScreenBase(OnboardingScreenCallbacks callbacks)
{
    InitializeFrom(Services().Registry->Locator());
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The content is shown before the host is told, so its callback already sees the visible
    // screen. The host's function lives in the listener itself and is called even if the weak
    // reference finds no screen.
    OnOpen().AddListener(
        [self, onOpen = std::move(callbacks.OnOpen)]
        {
            if (auto* live = self.Get())
                live->SetContentShown(true);
            ActionExt::SafeInvoke(onOpen);
        });
    // Only a callback that is set becomes a listener, because calling an empty std::function
    // throws.
    if (callbacks.OnClose)
        OnClose().AddListener(std::move(callbacks.OnClose));
    if (callbacks.OnOpenComplete)
        OnOpenComplete().AddListener(std::move(callbacks.OnOpenComplete));
    // Hiding comes before the host's callback, the usual place to destroy the screen; nothing of
    // the screen is touched after it.
    OnCloseComplete().AddListener(
        [self, onCloseComplete = std::move(callbacks.OnCloseComplete)]
        {
            if (auto* live = self.Get())
                live->SetContentShown(false);
            ActionExt::SafeInvoke(onCloseComplete);
        });
    // Until this line m_onError is empty. Failures while deciding whether to show reach the host
    // through the future returned by Initialize, and only later ones through this callback.
    m_onError = std::move(callbacks.OnError);
}

// The first introduction.

void InitialOnboardingGuiController::SetFields(const Fields& fields)
{
    // Copies plain pointers into the template's objects, without ownership or a liveness check, so
    // those objects must stay alive as long as the screen uses them.
    m_fields = fields;
}

// Has to be called before Initialize, which reads the info there and puts the error text into its
// failure when the info is absent.
void InitialOnboardingGuiController::SetOnboardingScreenInfo(std::optional<InitialOnboardingInfo> info,
                                                             std::string infoError)
{
    m_onboardingScreenInfo = std::move(info);
    m_infoError = std::move(infoError);
}

// Rows destroyed since they were built are left out, so the result can be shorter than
// DisplayedFeatureWidgetInfo and its indices need not match: with three rows built and the second
// destroyed, index 1 is the third row.
std::vector<Internal::OnboardingFeatureWidget*> InitialOnboardingGuiController::FeatureWidgets() const
{
    std::vector<Internal::OnboardingFeatureWidget*> widgets;
    for (const auto& widget : m_featureWidgets)
        if (auto* live = widget.Get())
            widgets.push_back(live);
    return widgets;
}

Promises::Future<bool>
InitialOnboardingGuiController::Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                                           std::vector<CustomOnboardingFeatureInfo> customOnboardingFeatureInfo,
                                           bool isMinor, OnboardingScreenCallbacks callbacks)
{
    if (RefuseSecondInitialize())
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            Promises::MakeException<SocialException>(std::string(SecondInitializeError)));
    WireServices(rpcManager, deviceManager, false);
    if (!m_onboardingScreenInfo)
        return Promises::PromiseUtil::GetFailedFuture<bool>(Promises::MakeException<SocialException>(
            Ruvadi::Core::Format("The first introduction's info cannot be read: {0}", m_infoError)));
    // The custom pictures and callbacks move into the handler because the read can finish after
    // this call has returned. The handler is mutable so that it can pass the callbacks on by move,
    // which is fine as it prepares the screen once.
    return AnswerWhenRead(
        *this, Services().InitialOnboardingHelper.WidgetsToShowFromInfo(m_onboardingScreenInfo->InfoList, isMinor),
        [custom = std::move(customOnboardingFeatureInfo), callbacks = std::move(callbacks)](
            InitialOnboardingGuiController& live, const OnboardingWidgetStatus& status) mutable
        {
            // With no rows the screen base is not initialised and the host's callbacks are dropped
            // unattached: after a false answer none of them is called, OnClose included.
            if (status.WidgetsToShow.empty())
            {
                Debugging::Log::WarnToChannel(Internal::kCrossGameSocialLogChannel, "{0}.", kNothingToShow);
                return false;
            }
            live.InitializeToShow(status, custom, std::move(callbacks));
            return true;
        });
}

void InitialOnboardingGuiController::InitializeToShow(
    const OnboardingWidgetStatus& status, const std::vector<CustomOnboardingFeatureInfo>& customOnboardingFeatureInfo,
    OnboardingScreenCallbacks callbacks)
{
    InitializeScreenBase(std::move(callbacks));
    const auto& locator = Services().Registry->Locator();
    Show(m_fields.BottomTitleText, locator);
    Show(m_fields.ContinueButtonText, locator);
    // Kept beyond the building of the rows: CompleteOnboarding takes the types to store from this
    // list.
    m_displayedFeatureWidgetInfo = status.WidgetsToShow;
    // Chooses between the two looks: a first introduction gets its own title and hides the rollout
    // text, an update gets the updates title and shows it.
    if (status.IsFirstOnboarding)
    {
        Show(m_fields.TopTitleText, locator, INITIAL_ONBOARDING_TITLE);
        if (m_fields.RolloutTextParent != nullptr)
            m_fields.RolloutTextParent->SetActive(false);
    }
    else
    {
        Show(m_fields.TopTitleText, locator, UPDATES_ONBOARDING_TITLE);
        if (m_fields.RolloutTextParent != nullptr)
            m_fields.RolloutTextParent->SetActive(true);
        Show(m_fields.RolloutText, locator);
    }
    for (const auto& info : m_displayedFeatureWidgetInfo)
    {
        // Held in a local so that the template outlives the MakeFrom call, which receives only a
        // raw pointer to it.
        auto rowTemplate = Internal::OnboardingScreenTemplates::FeatureWidget(info.OnboardingFeatureWidget);
        auto* widget = Internal::MakeFrom<Internal::OnboardingFeatureWidget>(GetRuntime(), rowTemplate.get(),
                                                                             m_fields.FeatureWidgetParent);
        // A row that could not be made is passed over, and the remaining rows are still built.
        if (widget == nullptr)
            continue;
        // The host's picture is matched by onboarding type. If the host lists a type twice the
        // first entry wins; a type it does not list gets a null picture.
        const auto custom = std::find_if(customOnboardingFeatureInfo.begin(), customOnboardingFeatureInfo.end(),
                                         [&](const CustomOnboardingFeatureInfo& each)
                                         { return each.OnboardingType == info.OnboardingType; });
        widget->Initialize(locator,
                           custom != customOnboardingFeatureInfo.end() ? custom->FeatureImageTemplate : nullptr);
        m_featureWidgets.push_back(Ruvadi::Engine::MakeWeakRef(widget));
    }
}

void InitialOnboardingGuiController::CompleteOnboarding()
{
    if (Locator() == nullptr)
        return;
    std::vector<OnboardingType> types;
    for (const auto& info : m_displayedFeatureWidgetInfo)
        types.push_back(info.OnboardingType);
    // Input stays blocked while the store runs, which keeps a second press of the button from
    // starting another. The handlers share the block and so keep it alive until the request ends.
    auto block = BlockInput();
    Services()
        .OnboardingHelper.CompleteOnboardings(types)
        .OnSucceeded(WhileAlive(*this,
                                [block](InitialOnboardingGuiController& live)
                                {
                                    // Lowered before Close, so that the screen does not close with
                                    // its own block still up.
                                    block->Lower();
                                    live.Close();
                                }))
        .OnFailed(WhileAlive(*this,
                             [block](InitialOnboardingGuiController& live, const Promises::ExceptionPtr& error)
                             {
                                 // A failure leaves the screen open with input restored, so the
                                 // player can press continue again. The report comes last because
                                 // the host may destroy the screen in it.
                                 block->Lower();
                                 live.ReportError(error);
                             }))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

// The online onboarding.

void OnlineOnboardingGuiController::SetOnboardingScreens(Internal::MultipleDisplayGuiController* pages)
{
    // Held weakly, as the pages belong to the template's object tree; each use resolves the
    // reference again and copes with null.
    m_onboardingScreens = Ruvadi::Engine::MakeWeakRef(pages);
}

void OnlineOnboardingGuiController::SetProgressIndicator(Internal::OnboardingProgressIndicator* indicator)
{
    m_onboardingProgressIndicator = Ruvadi::Engine::MakeWeakRef(indicator);
}

void OnlineOnboardingGuiController::SetOnboardingInfo(std::optional<GenericOnboardingInfo> info, std::string infoError)
{
    m_onboardingInfo = std::move(info);
    m_infoError = std::move(infoError);
}

Internal::MultipleDisplayGuiController* OnlineOnboardingGuiController::OnboardingScreens() const
{
    return m_onboardingScreens.Get();
}

Internal::OnboardingProgressIndicator* OnlineOnboardingGuiController::ProgressIndicator() const
{
    return m_onboardingProgressIndicator.Get();
}

Promises::Future<bool> OnlineOnboardingGuiController::Initialize(
    Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
    Internal::PictureTemplate customOnlineStatusImage, Internal::PictureTemplate customOnlineToggleImage,
    std::string customOnlineStatusDescription, std::string customOnlineToggleDescription,
    OnboardingScreenCallbacks callbacks, OnlineCallbacks onlineCallbacks)
{
    if (RefuseSecondInitialize())
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            Promises::MakeException<SocialException>(std::string(SecondInitializeError)));
    WireServices(rpcManager, deviceManager, true);
    if (!m_onboardingInfo)
        return Promises::PromiseUtil::GetFailedFuture<bool>(Promises::MakeException<SocialException>(
            Ruvadi::Core::Format("The online onboarding's info cannot be read: {0}", m_infoError)));
    // Stored in members rather than in the handler, because UpdateMultipleDisplay needs them at
    // each page change. They are set before the read starts, so they are in place whenever its
    // answer arrives.
    m_customOnlineStatusImage = std::move(customOnlineStatusImage);
    m_customOnlineToggleImage = std::move(customOnlineToggleImage);
    m_customOnlineStatusDescription = std::move(customOnlineStatusDescription);
    m_customOnlineToggleDescription = std::move(customOnlineToggleDescription);
    m_onlineCallbacks = std::move(onlineCallbacks);
    return AnswerWhenRead(*this, Services().OnboardingHelper.ShowOnboardingFromInfo(*m_onboardingInfo),
                          [callbacks = std::move(callbacks)](OnlineOnboardingGuiController& live, bool show) mutable
                          {
                              if (!show)
                              {
                                  Debugging::Log::WarnToChannel(Internal::kCrossGameSocialLogChannel, "{0}",
                                                                kNothingToShow);
                                  return false;
                              }
                              live.InitializeToShow(std::move(callbacks));
                              return true;
                          });
}

void OnlineOnboardingGuiController::InitializeToShow(OnboardingScreenCallbacks callbacks)
{
    InitializeScreenBase(std::move(callbacks));
    auto* pages = m_onboardingScreens.Get();
    if (pages == nullptr)
        return;
    // Starts at page 0 and registers the page-change step; the indicator follows because it takes
    // its count and position from the initialised pages.
    pages->Initialize(WhileAlive(*this, [](OnlineOnboardingGuiController& live) { live.UpdateMultipleDisplay(); }), 0);
    if (auto* indicator = m_onboardingProgressIndicator.Get())
        indicator->Initialize(pages->NumItems(), pages->SelectedIndex());
}

// Runs for each page change and can meet the same page again after a step back, so it passes the
// stored pictures, texts and callbacks as copies or references and moves none of them away.
void OnlineOnboardingGuiController::UpdateMultipleDisplay()
{
    auto* pages = m_onboardingScreens.Get();
    if (pages == nullptr || Locator() == nullptr)
        return;
    const int index = pages->SelectedIndex();
    if (auto* indicator = m_onboardingProgressIndicator.Get())
        indicator->SetIndex(index);
    const auto& locator = *Locator();
    if (auto* page = pages->CurrentDisplayItem())
    {
        // Inactive children are searched too, since the content may still be hidden while the
        // screen is being prepared. A page is asked for both parts and may have either one.
        if (auto* status = page->Owner().GetComponentInChildren<Internal::OnlineStatusOnboardingGuiController>(
                Ruvadi::Engine::IncludeInactive::Yes))
            status->Initialize(locator, m_customOnlineStatusImage, m_customOnlineStatusDescription);
        if (auto* toggle = page->Owner().GetComponentInChildren<Internal::OnlineToggleOnboardingGuiController>(
                Ruvadi::Engine::IncludeInactive::Yes))
            toggle->Initialize(locator,
                               m_onboardingInfo ? m_onboardingInfo->OnboardingTypes : std::vector<OnboardingType>{},
                               m_customOnlineToggleImage, m_customOnlineToggleDescription,
                               WhileAlive(*this, [](OnlineOnboardingGuiController& live) { live.Close(); }),
                               m_onlineCallbacks.OnToggleConfirm, m_onlineCallbacks.OnToggleDecline,
                               WhileAlive(*this,
                                          [](OnlineOnboardingGuiController& live, const Promises::ExceptionPtr& error)
                                          {
                                              // The weak reference is taken before the report,
                                              // because the host may destroy the screen in its
                                              // error callback. Close follows only if the screen
                                              // is still there.
                                              const auto self = Ruvadi::Engine::MakeWeakRef(&live);
                                              live.ReportError(error);
                                              if (auto* still = self.Get())
                                                  still->Close();
                                          }));
    }
    // The back key steps one page back; on the first page it does nothing (and is swallowed).
    std::function<void()> back;
    // Bound to the pages' lifetime, not this screen's, as Back is called on them. At index 0 the
    // function stays empty; from index 1 on it is set, and each page change replaces the previous
    // response.
    if (index > 0)
        back = WhileAlive(*pages, [](Internal::MultipleDisplayGuiController& live) { live.Back(); });
    if (GetInputEventService() != nullptr)
        SetBackButtonResponse(Internal::BackButtonResponse::Action, std::move(back));
}

// The consent question alone.

void StandaloneOnlineToggleGuiController::Initialize(
    Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
    Internal::PictureTemplate customOnlineToggleImage, std::string customOnlineToggleDescription,
    std::function<void()> onToggleConfirm, std::function<void()> onToggleDecline, OnboardingScreenCallbacks callbacks)
{
    // There is no future to fail here, so a refused second call shows only in the log and its
    // callbacks are dropped.
    if (RefuseSecondInitialize())
        return;
    WireServices(rpcManager, deviceManager, true);
    // No read precedes this, so the callbacks are attached before Initialize returns and the host
    // can open the screen straight away.
    InitializeScreenBase(std::move(callbacks));
    auto* toggle = m_onlineToggleComponent.Get();
    if (toggle == nullptr)
        return;
    // The empty list stands where the paged onboarding passes its info's types. The confirm and
    // decline callbacks can be moved here, since this question is initialised only once.
    toggle->Initialize(Services().Registry->Locator(), {}, customOnlineToggleImage, customOnlineToggleDescription,
                       WhileAlive(*this, [](StandaloneOnlineToggleGuiController& live) { live.Close(); }),
                       std::move(onToggleConfirm), std::move(onToggleDecline),
                       WhileAlive(*this,
                                  [](StandaloneOnlineToggleGuiController& live, const Promises::ExceptionPtr& error)
                                  {
                                      // Same order as in the paged onboarding: guard, report, then
                                      // close if the host has not destroyed the screen meanwhile.
                                      const auto self = Ruvadi::Engine::MakeWeakRef(&live);
                                      live.ReportError(error);
                                      if (auto* still = self.Get())
                                          still->Close();
                                  }));
}

} // namespace Corvane::Platform::CrossGameSocial
