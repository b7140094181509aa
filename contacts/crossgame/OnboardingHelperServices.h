#pragma once
// The two services behind the social introductions. Each reads the player's completed tutorials through its own
// OnboardingService (over the registry's ISocialService) and the feature flags through the registry's
// IClientSettingsService, both at once; a read that fails fails the answer with its error.
// - OnboardingHelperService: whether the online onboarding has something to show (no feature of the info disabled,
//   and one of its introductions not completed yet) and the storing of introductions as completed tutorials.
// - InitialOnboardingHelperService: which feature rows of the first introduction to show.
// Without its references (not registered, or before Initialize) a service answers failed futures and sends nothing.
// The answers hold no reference to the service: a service destroyed while a read is pending is never touched by it.
// Storing completed tutorials reads and saves through the registry's social service after the answer: the owner of
// the registry's services given to Initialize is kept until each store has ended, so a screen destroyed meanwhile
// leaves no store calling into a service that has gone. Main thread only.
//
//     helper.Initialize(registry.Locator());
//     helper.ShowOnboardingFromInfo(info).OnSucceeded([](bool show) { ... }).Dispose();

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/OnboardingInfo.h"
#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"

#include <memory>
#include <span>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
class IClientSettingsService;
class IOnboardingService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial::Internal
{

using TutorialType = Platform::Internal::Protos::SocialSettings::Types::TutorialType;

class OnboardingHelperService
{
public:
    OnboardingHelperService();
    ~OnboardingHelperService();
    OnboardingHelperService(const OnboardingHelperService&) = delete;
    OnboardingHelperService& operator=(const OnboardingHelperService&) = delete;

    // servicesOwner: what keeps the registry's social service (kept by each store until it has ended; may be none
    // when the registry outlives every store).
    void Initialize(const ServiceLocator& serviceLocator, std::shared_ptr<const void> servicesOwner = {});
    // True exactly when no feature of Features is disabled and one type of OnboardingTypes (an empty list: none) is
    // not completed yet.
    [[nodiscard]] Promises::Future<bool> ShowOnboardingFromInfo(const GenericOnboardingInfo& onboardingInfo);
    // Adds the introductions' tutorial types to the completed ones and saves them; an empty list succeeds at once.
    [[nodiscard]] Promises::Future<> CompleteOnboardings(std::span<const OnboardingType> onboardingTypes);

    // The decision itself, over what was read.
    [[nodiscard]] static bool ShowOnboarding(const GenericOnboardingInfo& onboardingInfo,
                                             std::span<const TutorialType> completed,
                                             std::span<const SocialClientApis::FeatureType> disabledFeatures);

private:
    std::unique_ptr<SocialClientApis::IOnboardingService> _onboardingService;
    SocialClientApis::IClientSettingsService* _clientSettingsService = nullptr;
    std::shared_ptr<const void> m_servicesOwner;
};

class InitialOnboardingHelperService
{
public:
    InitialOnboardingHelperService();
    ~InitialOnboardingHelperService();
    InitialOnboardingHelperService(const InitialOnboardingHelperService&) = delete;
    InitialOnboardingHelperService& operator=(const InitialOnboardingHelperService&) = delete;

    void Initialize(const ServiceLocator& serviceLocator);
    // In list order: a completed entry is not shown and makes this no first introduction; an entry of a disabled
    // feature, or one not available to minors for a minor, is not shown and changes nothing else.
    [[nodiscard]] Promises::Future<OnboardingWidgetStatus>
    WidgetsToShowFromInfo(std::span<const InitialOnboardingFeatureWidgetInfo> onboardingItems, bool isMinor);

    // The decision itself, over what was read.
    [[nodiscard]] static OnboardingWidgetStatus
    WidgetsToShow(std::span<const InitialOnboardingFeatureWidgetInfo> onboardingItems, bool isMinor,
                  std::span<const TutorialType> completed,
                  std::span<const SocialClientApis::FeatureType> disabledFeatures);

private:
    std::unique_ptr<SocialClientApis::IOnboardingService> _onboardingService;
    SocialClientApis::IClientSettingsService* _clientSettingsService = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
