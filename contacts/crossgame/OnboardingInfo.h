#pragma once
// The records of the social introductions: what an info asset lists (the features and introductions of the online
// onboarding, the feature entries of the first introduction), what the host adds (a picture per introduction), and
// what the first introduction decides to show. The assets are content documents (OnboardingContent reads them);
// every record here is a plain value.

#include "contacts/crossgame/GameInvite.h"
#include "social/client/FeatureType.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial
{

// The online onboarding's asset: the introductions it completes and the features it needs (none disabled).
struct GenericOnboardingInfo
{
    std::vector<SocialClientApis::FeatureType> Features;
    std::vector<OnboardingType> OnboardingTypes;
};

// What one feature row of the first introduction shows: its texts' keys and its picture, the content key of a
// picture's layout document (empty: the rows' default picture). The row's layout is the library's feature-row
// document.
struct OnboardingFeatureWidgetContent
{
    std::string TitleKey;
    std::string DescriptionKey;
    std::string Picture;
};

struct InitialOnboardingFeatureWidgetInfo
{
    CrossGameSocial::OnboardingType OnboardingType = CrossGameSocial::OnboardingType::UNSET;
    SocialClientApis::FeatureType FeatureType = SocialClientApis::FeatureType::UNSET;
    bool AvailableToMinors = true;
    OnboardingFeatureWidgetContent OnboardingFeatureWidget;
};

// The first introduction's asset.
struct InitialOnboardingInfo
{
    std::vector<InitialOnboardingFeatureWidgetInfo> InfoList;
};

// Given by the host: a picture that replaces the row's default one for that introduction.
struct CustomOnboardingFeatureInfo
{
    CrossGameSocial::OnboardingType OnboardingType = CrossGameSocial::OnboardingType::UNSET;
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> FeatureImageTemplate;
};

// The first introduction's decision: whether the player meets these features for the first time (nothing of the
// list completed yet) and the rows to show, in list order.
struct OnboardingWidgetStatus
{
    bool IsFirstOnboarding = true;
    std::vector<InitialOnboardingFeatureWidgetInfo> WidgetsToShow;
};

} // namespace Corvane::Platform::CrossGameSocial
