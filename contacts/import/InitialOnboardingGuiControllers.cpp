#include "contacts/import/InitialOnboardingGuiControllers.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/WebHelper.h"
#include "engine/GameObject.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using GuiFrameworkCommon::LocalizationManager;
using GuiFrameworkCommon::LocalizedText;

void Show(const Ruvadi::Engine::WeakRef<LocalizedText>& text, LocalizationManager* texts,
          std::vector<std::string> args = {})
{
    if (auto* live = text.Get())
        live->Initialize(texts, std::move(args));
}

void Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

void NewUserInitialOnboardingGuiController::Initialize(ServiceLocator& serviceLocator, std::string learnMoreLink,
                                                       const std::string& appName, std::function<void()> onContinue,
                                                       std::function<void()> onCancel)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onContinue = std::move(onContinue);
    m_onCancel = std::move(onCancel);
    m_learnMoreLink = std::move(learnMoreLink);
    auto* texts = serviceLocator.TryGet<LocalizationManager>();
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(texts);
    if (m_fields.LearnMoreObject != nullptr)
        m_fields.LearnMoreObject->SetActive(!m_learnMoreLink.empty());
    Show(m_fields.TitleText, texts, {appName});
    Show(m_fields.DescriptionText, texts, {appName});
    Show(m_fields.LearnMoreText, texts);
    Show(m_fields.PrivacyText, texts);
    Show(m_fields.ConfirmButtonText, texts);
    Show(m_fields.DeclineButtonText, texts);
}

void NewUserInitialOnboardingGuiController::OnContinue()
{
    Call(m_onContinue);
}

void NewUserInitialOnboardingGuiController::OnCancel()
{
    Call(m_onCancel);
}

void NewUserInitialOnboardingGuiController::OnClickLearnMore()
{
    WebHelper::SafeOpenUrl(GetRuntime(), m_learnMoreLink);
}

void V1UserInitialOnboardingGuiController::Initialize(ServiceLocator& serviceLocator, std::function<void()> onContinue,
                                                      std::function<void()> onCancel)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onContinue = std::move(onContinue);
    m_onCancel = std::move(onCancel);
    auto* texts = serviceLocator.TryGet<LocalizationManager>();
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(texts);
    Show(m_fields.V1TitleText, texts);
    Show(m_fields.V1DescriptionText, texts);
    Show(m_fields.ConfirmButtonText, texts);
    Show(m_fields.DeclineButtonText, texts);
}

void V1UserInitialOnboardingGuiController::OnContinue()
{
    Call(m_onContinue);
}

void V1UserInitialOnboardingGuiController::OnCancel()
{
    Call(m_onCancel);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
