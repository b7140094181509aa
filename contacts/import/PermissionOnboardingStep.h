#pragma once
// The onboarding's read-contacts step, shown only while the permission is missing. The first time it asks the
// system's dialog (which the step never covers); once the system will not ask again it shows how to grant the
// permission by hand for the device's Android version and opens the app settings. Back from there (the app has
// regained the focus), it checks the permission again after a short delay. Input is blocked while it waits for
// the phone and unblocked on every path, also when a reply never comes (the request times out) or the step goes
// first. Main thread only.

#include "contacts/common/AbiScheduler.h"
#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/InputBlock.h"
#include "engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport
{
class INativeRequestService;
class PermissionService;
} // namespace Corvane::Platform::AddressBookImport

namespace Corvane::Platform::AddressBookImport::Internal
{

class PermissionOnboardingStep final : public AbiOnboardingStep
{
public:
    static constexpr float kDefaultAppSettingsDelaySeconds = 0.25f;
    // Game time after asking for the app settings without the app losing the focus: the settings did not open, so
    // the permission is checked at once rather than never.
    static constexpr float kSettingsNotOpenedSeconds = 5.0f;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::Transform* InstructionListParent = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> InstructionTemplate;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
        Ruvadi::Engine::WeakRef<AbiScheduler> Scheduler;
        float AppSettingsDelaySeconds = kDefaultAppSettingsDelaySeconds;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters) override;
    [[nodiscard]] Promises::Future<bool> ShouldBeShown() override;
    [[nodiscard]] Promises::Future<bool> Show() override;
    [[nodiscard]] std::string_view StepName() const override { return "permission"; }
    void ChooseAsPlayer(bool proceed) override;

    // Bound to the manual screen's buttons.
    void Confirm();
    void Cancel();

    // The instruction rows made for the manual screen.
    [[nodiscard]] std::size_t InstructionCount() const { return m_instructionCount; }
    [[nodiscard]] bool IsWaitingForFocus() const { return m_waitingForFocus; }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OpenManualPermissionContent();
    void InitializeInstructionInfo(const std::string& nativeVersion);
    // After the settings: the delay, then the permission asked again.
    void CheckPermissionAfterDelay();

    Fields m_fields;
    INativeRequestService* m_nativeRequestService = nullptr;
    PermissionService* m_permissionService = nullptr;
    ServiceLocator* m_serviceLocator = nullptr;
    AbiOnboardingParams m_parameters;
    std::shared_ptr<InputBlock> m_block; // the blocker raised while the step waits for the phone, or none
    std::size_t m_instructionCount = 0;
    bool m_waitingForFocus = false;
    bool m_focusLost = false;
    std::uint64_t m_settingsVisit = 0; // counts the visits to the settings, so a stale fallback does nothing
};

} // namespace Corvane::Platform::AddressBookImport::Internal
