#pragma once
// The onboarding's introduction: shown whenever the introduction may be shown, but never reason enough to run the
// sequence on its own. Players whose completed tutorials hold the discoverability tutorial see the earlier-user
// screen, everyone else the new-user screen; the screen is a child of the step and goes with it. Main thread only.

#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "engine/WeakRef.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::SocialClientApis
{
class IOnboardingService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

enum class InitialOnboardingFlowType
{
    Unset = 0,
    NewUserFlow = 1,
    V1UserFlow = 2,
};

class InitialOnboardingStep final : public AbiOnboardingStep
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::Transform* GuiParent = nullptr; // where the introduction's screen goes (inside the step)
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> NewUserTemplate;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> V1UserTemplate;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    [[nodiscard]] bool StepPromptsOnboardingFlow() const override { return false; }
    void Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters) override;
    [[nodiscard]] Promises::Future<bool> ShouldBeShown() override;
    [[nodiscard]] Promises::Future<bool> Show() override;
    [[nodiscard]] std::string_view StepName() const override { return "introduction"; }
    void ChooseAsPlayer(bool proceed) override;

    [[nodiscard]] InitialOnboardingFlowType FlowType() const { return m_flowType; }
    // The introduction's screen on display, or none.
    [[nodiscard]] GuiFrameworkCommon::GuiController* CurrentScreen() const { return m_screen.Get(); }

private:
    [[nodiscard]] Promises::Future<> SetOnboardingFlowType();
    void OpenScreen();
    void OpenNewUserInitialOnboarding();
    void OpenV1UserInitialOnboarding();
    // Makes the screen from its template under the step's parent, initialises it with the step's continue and
    // decline, and opens it; without one the step fails.
    template <typename TScreen, typename Init>
    void OpenIntroduction(const std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>& screenTemplate, const char* what,
                          Init initialize);

    Fields m_fields;
    SocialClientApis::IOnboardingService* m_onboardingService = nullptr;
    ServiceLocator* m_serviceLocator = nullptr;
    AbiOnboardingParams m_abiOnboardingParams;
    InitialOnboardingFlowType m_flowType = InitialOnboardingFlowType::Unset;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiController> m_screen;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
