#pragma once
// The contact-import library's screen templates, each built from its layout document under
// "ui/contacts/NAME.layout.json" in the content (keys without ".json"), its fields bound by node path and its texts'
// keys set: the confirm and message dialogs, the error toast, the onboarding steps with the introduction's two screens,
// and the manual-permission instruction row. A document that cannot be read or bound makes an inactive empty object
// without the controller (one error names the screen), which its owner treats as a failed screen. Main thread.
//
//     errors.SetToastTemplate(AbiScreenTemplates::ErrorToast());
//     auto& modal = AbiScreenTemplates::ConfirmModal()->Instantiate(runtime, &modalParent);

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiScreenTemplates
{
public:
    AbiScreenTemplates() = delete;

    // The content keys of the documents.
    static constexpr std::string_view kConfirmModalLayout = "ui/contacts/AbiConfirmModal.layout";
    static constexpr std::string_view kMessageModalLayout = "ui/contacts/AbiMessageModal.layout";
    static constexpr std::string_view kErrorToastLayout = "ui/contacts/AbiErrorToast.layout";
    static constexpr std::string_view kNewUserInitialOnboardingLayout =
        "ui/contacts/AbiNewUserInitialOnboarding.layout";
    static constexpr std::string_view kV1UserInitialOnboardingLayout = "ui/contacts/AbiV1UserInitialOnboarding.layout";
    static constexpr std::string_view kPermissionOnboardingLayout = "ui/contacts/AbiPermissionOnboarding.layout";
    static constexpr std::string_view kManualPermissionInstructionLayout =
        "ui/contacts/AbiManualPermissionInstruction.layout";
    static constexpr std::string_view kDiscoverabilityOnboardingLayout =
        "ui/contacts/AbiDiscoverabilityOnboarding.layout";

    // Fade in and out, seconds.
    static constexpr float kFadeSeconds = 0.2f;

    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ConfirmModal();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> MessageModal();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ErrorToast();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> NewUserInitialOnboarding();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> V1UserInitialOnboarding();
    // The three steps (the introduction carries the templates of its two screens).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> InitialOnboardingStep();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> PermissionOnboardingStep();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DiscoverabilityOnboardingStep();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ManualPermissionInstruction();
};

} // namespace Corvane::Platform::AddressBookImport::Internal
