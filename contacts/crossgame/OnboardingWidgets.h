#pragma once
// The parts the social introductions are made of:
// - OnboardingFeatureWidget: one feature row of the first introduction (its picture, title and description);
// - OnboardingProgressIndicator: the online onboarding's dots, one per page, the current page's on;
// - OnlineStatusOnboardingGuiController: the online-status page's texts and picture;
// - OnlineToggleOnboardingGuiController: the consent question (show my online status to friends, yes or no), which
//   saves the answer as the online-status consent, stores its introductions as completed and then closes its owner.
// A picture is made once, from the host's template when given, else from the part's default. Every request blocks
// input while it runs and unblocks it on each outcome; a reply that arrives after its part was destroyed touches
// nothing. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/promises/Exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class InputBlock;
class InputEventService;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class OnboardingHelperService;

using PictureTemplate = std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>;
using ErrorCallback = std::function<void(const Promises::ExceptionPtr&)>;

// A picture made once under a container: from the given template, or from the default when none is given.
class OnboardingPicture
{
public:
    void SetDefault(PictureTemplate defaultPicture) { m_default = std::move(defaultPicture); }
    void SetContainer(Ruvadi::Engine::Transform* container);
    // Makes the picture unless one was made already.
    void Make(Ruvadi::Engine::Runtime& runtime, const PictureTemplate& custom);
    [[nodiscard]] Ruvadi::Engine::GameObject* Instance() const { return m_instance.Get(); }
    // Whether the picture was made from the custom template.
    [[nodiscard]] bool IsCustom() const { return m_custom; }

private:
    PictureTemplate m_default;
    Ruvadi::Engine::ObjectRef m_container;
    Ruvadi::Engine::ObjectRef m_instance;
    bool m_custom = false;
};

class OnboardingFeatureWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template: the default picture, its container and the two texts (their keys on the template).
    void SetDefaultPicture(PictureTemplate picture) { m_picture.SetDefault(std::move(picture)); }
    void SetFeatureImageParent(Ruvadi::Engine::Transform* parent) { m_picture.SetContainer(parent); }
    void SetTexts(LocalizedText* title, LocalizedText* description);

    // The picture (the given template, or the default), then the texts.
    void Initialize(const ServiceLocator& serviceLocator, const PictureTemplate& featureImageTemplate);
    void InitializeFeatureImage(const PictureTemplate& featureImageTemplate);

    [[nodiscard]] Ruvadi::Engine::GameObject* FeatureImageInstance() const { return m_picture.Instance(); }
    [[nodiscard]] bool HasCustomImage() const { return m_picture.IsCustom(); }
    [[nodiscard]] LocalizedText* FeatureTitle() const { return m_featureTitle.Get(); }
    [[nodiscard]] LocalizedText* FeatureDescription() const { return m_featureDescription.Get(); }

private:
    OnboardingPicture m_picture;
    Ruvadi::Engine::WeakRef<LocalizedText> m_featureTitle;
    Ruvadi::Engine::WeakRef<LocalizedText> m_featureDescription;
};

// The dots stand on the framework's tab indicator (its marks are the dots; no back or next controls).
class OnboardingProgressIndicator final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetIndicator(SelectedTabIndicator* indicator);

    // maxImages dots, all off, then SetIndex(startingIndex).
    void Initialize(int maxImages, int startingIndex);
    // The current dot off and dot i on; nothing before Initialize or for an index outside the dots.
    void SetIndex(int index);
    [[nodiscard]] int CurrentIndex() const;
    [[nodiscard]] int DotCount() const;
    // Whether the dot at the index is on (false outside the dots).
    [[nodiscard]] bool IsOn(int index) const;

private:
    Ruvadi::Engine::WeakRef<SelectedTabIndicator> m_indicator;
};

class OnlineStatusOnboardingGuiController final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetDefaultPicture(PictureTemplate picture) { m_picture.SetDefault(std::move(picture)); }
    void SetPictureContainer(Ruvadi::Engine::Transform* container) { m_picture.SetContainer(container); }
    void SetTexts(LocalizedText* title, LocalizedText* description, LocalizedText* continueButton);

    // Title and continue texts; the description is the custom one unchanged when given, else the template key's;
    // the picture once (custom or default).
    void Initialize(const ServiceLocator& serviceLocator, const PictureTemplate& customPicture,
                    const std::string& customDescription);

    [[nodiscard]] Ruvadi::Engine::GameObject* PictureInstance() const { return m_picture.Instance(); }
    [[nodiscard]] bool HasCustomPicture() const { return m_picture.IsCustom(); }
    [[nodiscard]] LocalizedText* DescriptionText() const { return m_descriptionText.Get(); }

private:
    OnboardingPicture m_picture;
    Ruvadi::Engine::WeakRef<LocalizedText> m_titleText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_descriptionText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_continueButtonText;
};

class OnlineToggleOnboardingGuiController final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* kConsentFailedPrefix = "Failed to set consent status with result ";

    // Set on the template.
    void SetDefaultPicture(PictureTemplate picture) { m_picture.SetDefault(std::move(picture)); }
    void SetPictureContainer(Ruvadi::Engine::Transform* container) { m_picture.SetContainer(container); }
    struct Texts
    {
        LocalizedText* Title = nullptr;
        LocalizedText* Description = nullptr;
        LocalizedText* Privacy = nullptr;
        LocalizedText* ConfirmButton = nullptr;
        LocalizedText* DeclineButton = nullptr;
    };
    void SetTexts(const Texts& texts);

    // Takes the registry's InputEventService, OnboardingHelperService and IAccountSettingsService. onboardingTypes:
    // the introductions a saved answer completes (empty: none, the consent question alone).
    void Initialize(const ServiceLocator& serviceLocator, std::vector<OnboardingType> onboardingTypes,
                    const PictureTemplate& customPicture, const std::string& customDescription,
                    std::function<void()> onClose, std::function<void()> onToggleConfirm,
                    std::function<void()> onToggleDecline, ErrorCallback onError);

    // Bound to the two buttons.
    void OnConfirmToggle();
    void OnDeclineToggle();
    // Saves the online-status consent (OPT_IN or OPT_OUT; the other consents unchanged, an empty full name), then
    // CompleteOnboarding; a refusal or a failed request goes to onError.
    void SetConsent(bool onlineStatusOptIn);
    // Stores the introductions as completed (none: at once), then HandleClose; a failure goes to onError.
    void CompleteOnboarding(bool optInStatus);
    // onClose (it closes the owner), then onToggleConfirm when opted in, onToggleDecline otherwise.
    void HandleClose(bool optInStatus);

    [[nodiscard]] Ruvadi::Engine::GameObject* PictureInstance() const { return m_picture.Instance(); }
    [[nodiscard]] bool HasCustomPicture() const { return m_picture.IsCustom(); }
    [[nodiscard]] LocalizedText* DescriptionText() const { return m_descriptionText.Get(); }

private:
    void Fail(const Promises::ExceptionPtr& error);
    // A request's failure while this part lives: the block lowered, then the error to onError.
    [[nodiscard]] std::function<void(const Promises::ExceptionPtr&)>
    FailureStep(std::shared_ptr<GuiFrameworkCommon::InputBlock> block);

    OnboardingPicture m_picture;
    Ruvadi::Engine::WeakRef<LocalizedText> m_titleText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_descriptionText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_privacyText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_confirmButtonText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_declineButtonText;
    std::function<void()> m_onClose;
    ErrorCallback m_onError;
    std::function<void()> m_onToggleConfirm;
    std::function<void()> m_onToggleDecline;
    SocialClientApis::IAccountSettingsService* m_accountSettingsService = nullptr;
    OnboardingHelperService* m_onboardingHelperService = nullptr;
    std::vector<OnboardingType> m_onboardingTypes;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> m_inputEventService;
    bool m_optInStatus = false;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
