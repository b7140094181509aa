#include "contacts/import/VerificationConfirmationGuiController.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/common/ServiceLocator.h"
#include "engine/tween/Animator.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void VerificationConfirmationGuiController::Initialize(ServiceLocator& serviceLocator,
                                                       std::function<void()> onDelayFinished)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onDelayFinished = std::move(onDelayFinished);
    if (auto* title = m_fields.TitleText.Get())
        title->Initialize(serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>(), {});
    OnOpenComplete().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(this)]
        {
            if (auto* screen = self.Get())
                screen->RunLater(screen->m_fields.BeforeAnimSeconds, &VerificationConfirmationGuiController::PlayStar);
        });
}

void VerificationConfirmationGuiController::RunLater(float seconds,
                                                     void (VerificationConfirmationGuiController::*step)())
{
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        (this->*step)();
        return;
    }
    scheduler
        ->RunActionInSeconds(seconds,
                             [self = Ruvadi::Engine::MakeWeakRef(this), step]
                             {
                                 if (auto* screen = self.Get())
                                     (screen->*step)();
                             })
        .Dispose();
}

void VerificationConfirmationGuiController::PlayStar()
{
    m_playedStar = true;
    if (auto* animator = m_fields.StarAnimator.Get())
        (void)animator->Play(kSuccessStarState);
    RunLater(m_fields.AnimSeconds, &VerificationConfirmationGuiController::FinishDelay);
}

void VerificationConfirmationGuiController::FinishDelay()
{
    // Once: a second open of the screen does not call its owner back again.
    auto finished = std::move(m_onDelayFinished);
    m_onDelayFinished = nullptr;
    if (finished)
        finished();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
