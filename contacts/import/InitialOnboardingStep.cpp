#include "contacts/import/InitialOnboardingStep.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/InitialOnboardingGuiControllers.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/InputEventService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IOnboardingService.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using TutorialType = SocialClientApis::IOnboardingService::TutorialType;

Promises::ExceptionPtr Missing(const char* what)
{
    return std::make_shared<std::runtime_error>(std::string("The introduction has no ") + what);
}

} // namespace

void InitialOnboardingStep::Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onboardingService = serviceLocator.TryGet<SocialClientApis::IOnboardingService>();
    m_serviceLocator = &serviceLocator;
    m_abiOnboardingParams = parameters;
    m_flowType = InitialOnboardingFlowType::Unset;
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
}

Promises::Future<bool> InitialOnboardingStep::ShouldBeShown()
{
    if (!m_abiOnboardingParams.ShouldShowInitialOnboarding)
        return Promises::PromiseUtil::GetSucceededFuture(false);
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    SetOnboardingFlowType()
        .OnSucceeded([promise]() mutable { promise.CompleteSucceeded(true); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<> InitialOnboardingStep::SetOnboardingFlowType()
{
    if (m_onboardingService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(Missing("onboarding service"));
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    m_onboardingService->GetCompletedTutorials()
        .OnSucceeded(
            [self, promise](const std::vector<TutorialType>& completed) mutable
            {
                if (auto* step = self.Get())
                    step->m_flowType = std::find(completed.begin(), completed.end(),
                                                 TutorialType::ADDRESS_BOOK_DISCOVERABILITY) != completed.end()
                                           ? InitialOnboardingFlowType::V1UserFlow
                                           : InitialOnboardingFlowType::NewUserFlow;
                promise.CompleteSucceeded();
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<bool> InitialOnboardingStep::Show()
{
    if (IsCurrentPromisePending())
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            std::make_shared<Promises::InvalidOperationException>("The introduction is showing already"));
    auto future = BeginCurrentPromise();
    RevealUntilClosed(m_fields.CanvasGroup);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    if (m_flowType != InitialOnboardingFlowType::Unset)
    {
        OpenScreen();
        return future;
    }
    SetOnboardingFlowType()
        .OnSucceeded(
            [self]
            {
                if (auto* step = self.Get())
                    step->OpenScreen();
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr& error)
            {
                if (auto* step = self.Get())
                    step->FailCurrentPromise(error);
            })
        .Dispose();
    return future;
}

void InitialOnboardingStep::OpenScreen()
{
    Debugging::Assert::That(m_flowType != InitialOnboardingFlowType::Unset,
                            "Set onboarding flow type should set flow type.");
    if (m_flowType == InitialOnboardingFlowType::V1UserFlow)
        OpenV1UserInitialOnboarding();
    else
        OpenNewUserInitialOnboarding();
}

template <typename TScreen, typename Init>
void InitialOnboardingStep::OpenIntroduction(
    const std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>& screenTemplate, const char* what, Init initialize)
{
    TScreen* screen = nullptr;
    if (screenTemplate != nullptr)
        screen = screenTemplate->Instantiate(GetRuntime(), m_fields.GuiParent).template GetComponent<TScreen>();
    if (screen == nullptr)
    {
        FailCurrentPromise(Missing(what));
        return;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    const auto choose = [self](bool continued)
    {
        return [self, continued]
        {
            if (auto* step = self.Get())
                step->CompleteCurrentPromise(continued);
        };
    };
    initialize(*screen, choose(true), choose(false));
    m_screen = Ruvadi::Engine::MakeWeakRef<GuiFrameworkCommon::GuiController>(screen);
    screen->Open();
}

void InitialOnboardingStep::OpenNewUserInitialOnboarding()
{
    const auto& appInfo = m_abiOnboardingParams.CurrentAppInfo;
    OpenIntroduction<NewUserInitialOnboardingGuiController>(
        m_fields.NewUserTemplate, "new-user screen",
        [&](NewUserInitialOnboardingGuiController& screen, std::function<void()> onContinue,
            std::function<void()> onCancel)
        {
            screen.Initialize(*m_serviceLocator, appInfo.AbiHelpArticleLink, appInfo.TranslatedAppTitle,
                              std::move(onContinue), std::move(onCancel));
        });
}

void InitialOnboardingStep::OpenV1UserInitialOnboarding()
{
    OpenIntroduction<V1UserInitialOnboardingGuiController>(
        m_fields.V1UserTemplate, "earlier-user screen",
        [&](V1UserInitialOnboardingGuiController& screen, std::function<void()> onContinue,
            std::function<void()> onCancel)
        { screen.Initialize(*m_serviceLocator, std::move(onContinue), std::move(onCancel)); });
}

void InitialOnboardingStep::ChooseAsPlayer(bool proceed)
{
    if (auto* screen = dynamic_cast<NewUserInitialOnboardingGuiController*>(m_screen.Get()))
        proceed ? screen->OnContinue() : screen->OnCancel();
    else if (auto* earlier = dynamic_cast<V1UserInitialOnboardingGuiController*>(m_screen.Get()))
        proceed ? earlier->OnContinue() : earlier->OnCancel();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
