/*
 * Decides which social introductions a player still has to see, and stores finished ones as
 * completed tutorials. Both services run the same path: Initialize takes what it needs from the
 * registry, an asynchronous method checks those references, ReadBoth fetches completed tutorials
 * and feature flags together, and a static function decides from the two results. Since the
 * deciding functions are static and get their input by value or span, a pending answer needs
 * nothing from the service object. Initialize has to run first, or the asynchronous methods answer
 * with a missing dependency.
 */
#include "contacts/crossgame/OnboardingHelperServices.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/Extensions.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ISocialService.h"
#include "social/client/IClientSettingsService.h"
#include "social/client/OnboardingService.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Extensions::OnboardingTypeExt;
using Promises::PromiseUtil;
using SocialClientApis::ClientSettings;
using SocialClientApis::FeatureType;

// Text for MissingDependencyFuture. It names two interfaces because the onboarding service is
// built here from ISocialService, so that is the registration to look for when it is absent.
constexpr std::string_view kOnboardingService = "IOnboardingService (over ISocialService)";
constexpr std::string_view kClientSettings = "IClientSettingsService";

// Linear search. T is deduced from a span argument, so a vector has to be turned into a span
// before the call.
template <typename T, typename V> bool Contains(std::span<const T> list, const V& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::unique_ptr<SocialClientApis::IOnboardingService> OnboardingServiceOver(const ServiceLocator& serviceLocator)
{
    // An absent social service gives a null result instead of an error here; the asynchronous
    // methods test for it on each call and turn it into a failed future.
    auto* socialService = serviceLocator.TryGet<SocialClientApis::ISocialService>();
    if (socialService == nullptr)
        return nullptr;
    return std::make_unique<SocialClientApis::OnboardingService>(*socialService);
}

// Reads the completed tutorials and the feature flags at once, then answers decide(completed, settings); the answer
// fails when either read fails. The continuation holds only what was read.
template <typename T>
Promises::Future<T>
ReadBoth(SocialClientApis::IOnboardingService& onboardingService,
         SocialClientApis::IClientSettingsService& clientSettingsService,
         std::function<T(const std::vector<TutorialType>& completed, const ClientSettings& settings)> decide)
{
    // These holders are filled through the reference parameters of the two calls below. The
    // success callback copies the pointers, so it must be created after both calls.
    std::shared_ptr<PromiseUtil::ReferenceWrapper<std::vector<TutorialType>>> completed;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<ClientSettings>> settings;
    auto completedRead =
        PromiseUtil::AsUntypedFutureThenDisposeParams(onboardingService.GetCompletedTutorials(), completed);
    auto settingsRead =
        PromiseUtil::AsUntypedFutureThenDisposeParams(clientSettingsService.GetClientSettings(), settings);
    // WhenAll takes one list for two different result types, which is why both reads were made
    // untyped and their values travel through the holders. The single handles are disposed once
    // the combined future has been made from them.
    auto both = PromiseUtil::WhenAll({completedRead, settingsRead});
    completedRead.Dispose();
    settingsRead.Dispose();

    Promises::Future<T> future;
    auto promise = Promises::Promise<T>::Create(future);
    both.OnSucceeded([promise, completed, settings, decide]() mutable
                     { promise.CompleteSucceeded(decide(completed->Value, settings->Value)); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace

// Defaulted here because the header only forward-declares IOnboardingService, and destroying the
// unique_ptr needs the complete type.
OnboardingHelperService::OnboardingHelperService() = default;
OnboardingHelperService::~OnboardingHelperService() = default;

void OnboardingHelperService::Initialize(const ServiceLocator& serviceLocator,
                                         std::shared_ptr<const void> servicesOwner)
{
    // The onboarding service is owned by this object, while the settings service is a borrowed
    // pointer that must stay valid as long as reads are started through it.
    _onboardingService = OnboardingServiceOver(serviceLocator);
    _clientSettingsService = serviceLocator.TryGet<SocialClientApis::IClientSettingsService>();
    m_servicesOwner = std::move(servicesOwner);
}

bool OnboardingHelperService::ShowOnboarding(const GenericOnboardingInfo& onboardingInfo,
                                             std::span<const TutorialType> completed,
                                             std::span<const FeatureType> disabledFeatures)
{
    // One disabled feature outweighs any number of open introductions, so this test comes first.
    // An empty Features list blocks nothing.
    for (const auto feature : onboardingInfo.Features)
        if (Contains(disabledFeatures, feature))
            return false;
    // With two types of which one is completed, the other still makes this true. With no types
    // any_of is false, so there is nothing to show.
    return std::any_of(onboardingInfo.OnboardingTypes.begin(), onboardingInfo.OnboardingTypes.end(),
                       [&](OnboardingType type)
                       { return !Contains(completed, OnboardingTypeExt::ToTutorialType(type)); });
}

Promises::Future<bool> OnboardingHelperService::ShowOnboardingFromInfo(const GenericOnboardingInfo& onboardingInfo)
{
    if (_onboardingService == nullptr)
        return MissingDependencyFuture<bool>("OnboardingHelperService", kOnboardingService);
    if (_clientSettingsService == nullptr)
        return MissingDependencyFuture<bool>("OnboardingHelperService", kClientSettings);
    // The info is copied into the callback because the caller's reference may be gone when the
    // reads finish.
    return ReadBoth<bool>(
        *_onboardingService, *_clientSettingsService,
        [info = onboardingInfo](const std::vector<TutorialType>& completed, const ClientSettings& settings)
        { return ShowOnboarding(info, completed, settings.DisabledFeatures); });
}

Promises::Future<> OnboardingHelperService::CompleteOnboardings(std::span<const OnboardingType> onboardingTypes)
{
    if (_onboardingService == nullptr)
        return MissingDependencyFuture("OnboardingHelperService", kOnboardingService);
    std::vector<TutorialType> tutorials;
    tutorials.reserve(onboardingTypes.size());
    for (const auto type : onboardingTypes)
        tutorials.push_back(OnboardingTypeExt::ToTutorialType(type));
    auto stored = _onboardingService->CompleteTutorials(tutorials);
    // The callback does nothing itself; its captured copy of the owner is what keeps the
    // registry's services alive until the store ends.
    if (m_servicesOwner != nullptr)
        stored.OnCompleted([owner = m_servicesOwner] {});
    return stored;
}

InitialOnboardingHelperService::InitialOnboardingHelperService() = default;
InitialOnboardingHelperService::~InitialOnboardingHelperService() = default;

void InitialOnboardingHelperService::Initialize(const ServiceLocator& serviceLocator)
{
    _onboardingService = OnboardingServiceOver(serviceLocator);
    _clientSettingsService = serviceLocator.TryGet<SocialClientApis::IClientSettingsService>();
}

OnboardingWidgetStatus
InitialOnboardingHelperService::WidgetsToShow(std::span<const InitialOnboardingFeatureWidgetInfo> onboardingItems,
                                              bool isMinor, std::span<const TutorialType> completed,
                                              std::span<const FeatureType> disabledFeatures)
{
    OnboardingWidgetStatus status;
    for (const auto& item : onboardingItems)
    {
        // Tested before the feature and age filters, so a completed entry clears IsFirstOnboarding
        // even when its feature is now disabled. For example, one completed, one disabled and one
        // open entry give false and a single row.
        if (Contains(completed, OnboardingTypeExt::ToTutorialType(item.OnboardingType)))
        {
            status.IsFirstOnboarding = false;
            continue;
        }
        // AvailableToMinors matters only when isMinor is set. Entries dropped here leave the flag
        // alone, so a list of nothing but disabled, uncompleted features ends with no rows and
        // IsFirstOnboarding still true.
        if (Contains(disabledFeatures, item.FeatureType) || (isMinor && !item.AvailableToMinors))
            continue;
        status.WidgetsToShow.push_back(item);
    }
    return status;
}

Promises::Future<OnboardingWidgetStatus> InitialOnboardingHelperService::WidgetsToShowFromInfo(
    std::span<const InitialOnboardingFeatureWidgetInfo> onboardingItems, bool isMinor)
{
    if (_onboardingService == nullptr)
        return MissingDependencyFuture<OnboardingWidgetStatus>("InitialOnboardingHelperService", kOnboardingService);
    if (_clientSettingsService == nullptr)
        return MissingDependencyFuture<OnboardingWidgetStatus>("InitialOnboardingHelperService", kClientSettings);
    // A span doesn't own its items, so they are copied into a vector that lives with the callback.
    return ReadBoth<OnboardingWidgetStatus>(
        *_onboardingService, *_clientSettingsService,
        [items = std::vector<InitialOnboardingFeatureWidgetInfo>(onboardingItems.begin(), onboardingItems.end()),
         isMinor](const std::vector<TutorialType>& completed, const ClientSettings& settings)
        { return WidgetsToShow(items, isMinor, completed, settings.DisabledFeatures); });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
