#pragma once
// The social introductions' templates, each built from its layout document under "ui/crossgame/" in the content:
// the three entry screens (with their framework parts and their info assets read from the content), a feature row
// per info entry, the online onboarding's two pages and its progress dot, and the pictures (a picture's document
// carries nothing but its look). A document that cannot be read or bound gives one error and an inactive stand-in
// without the controller. Main thread only.
//
//     auto* screen = MakeFrom<StandaloneOnlineToggleGuiController>(runtime,
//         OnboardingScreenTemplates::StandaloneOnlineToggle().get(), &parent);

#include "contacts/crossgame/OnboardingInfo.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class OnboardingScreenTemplates
{
public:
    OnboardingScreenTemplates() = delete;

    static constexpr std::string_view kInitialOnboardingLayout = "ui/crossgame/CvxInitialOnboarding.layout";
    static constexpr std::string_view kFeatureWidgetLayout = "ui/crossgame/CvxOnboardingFeatureWidget.layout";
    static constexpr std::string_view kDefaultFeaturePictureLayout = "ui/crossgame/CvxOnboardingFeaturePicture.layout";
    static constexpr std::string_view kOnlineOnboardingLayout = "ui/crossgame/CvxOnlineOnboarding.layout";
    static constexpr std::string_view kOnlineStatusPageLayout = "ui/crossgame/CvxOnlineStatusOnboardingPage.layout";
    static constexpr std::string_view kOnlineStatusPictureLayout =
        "ui/crossgame/CvxOnlineStatusOnboardingPicture.layout";
    static constexpr std::string_view kOnlineTogglePageLayout = "ui/crossgame/CvxOnlineToggleOnboardingPage.layout";
    static constexpr std::string_view kOnlineTogglePictureLayout =
        "ui/crossgame/CvxOnlineToggleOnboardingPicture.layout";
    static constexpr std::string_view kProgressDotLayout = "ui/crossgame/CvxOnboardingProgressDot.layout";
    static constexpr std::string_view kStandaloneOnlineToggleLayout = "ui/crossgame/CvxStandaloneOnlineToggle.layout";

    // Entry screens: InitialOnboardingGuiController, OnlineOnboardingGuiController,
    // StandaloneOnlineToggleGuiController on their roots.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> InitialOnboarding();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> OnlineOnboarding();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> StandaloneOnlineToggle();

    // One feature row (OnboardingFeatureWidget) with the entry's texts and default picture (the content's, or the
    // rows' default when it names none).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate>
    FeatureWidget(const OnboardingFeatureWidgetContent& content);
    // The online onboarding's pages (a MultipleDisplayItem with the page's part on each root) and its dot
    // (a ToggleableImage).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> OnlineStatusPage();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> OnlineTogglePage();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ProgressDot();
    // A picture from its document.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Picture(std::string_view layoutKey);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
