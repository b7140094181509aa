#pragma once
// The onboarding's discoverability step, shown while the account's contact-list consent is still unknown: a toggle
// that lets people who have the player in their address book find the player. Continuing stores the toggle's answer
// as the consent (opting out also continues) and, when opted in, quietly tells the contacts. One Show per instance.
// Main thread only.

#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/InputBlock.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Ruvadi::Engine
{
class CanvasGroup;
class GameObject;
class Toggle;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizationManager;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
class ICrossGameSocialService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::AddressBookImport::Internal
{

class DiscoverabilityOnboardingStep final : public AbiOnboardingStep
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> LearnMoreText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ToggleDescText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ToggleNoteText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::GameObject* LearnMoreObject = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> DiscoverableToggle;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters) override;
    [[nodiscard]] Promises::Future<bool> ShouldBeShown() override;
    [[nodiscard]] Promises::Future<bool> Show() override;
    [[nodiscard]] std::string_view StepName() const override { return "discoverability"; }
    void ChooseAsPlayer(bool proceed) override;

    // Bound to the buttons.
    void OnContinue();
    void OnCancel();
    void OnClickLearnMore();

protected:
    void OnDestroy() override;

private:
    Fields m_fields;
    SocialClientApis::IAccountSettingsService* m_accountSettingsService = nullptr;
    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> m_localizationManager;
    AbiOnboardingParams m_abiOnboardingParams;
    bool m_requestPending = false;
    std::shared_ptr<InputBlock> m_block; // raised while the consent is being stored
};

} // namespace Corvane::Platform::AddressBookImport::Internal
