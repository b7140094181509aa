#include "login/sharedlogin/SharedLoginConfirmController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{

void SharedLoginConfirmController::Initialize(ConfirmScreenRequest request)
{
    GuiController::Initialize(request.InputEventService);
    if (request.OnCloseComplete)
        (void)OnCloseComplete().AddListener(std::move(request.OnCloseComplete));
    m_onConfirm = std::move(request.OnConfirm);
    m_onDecline = std::move(request.OnDecline);
    m_credentialsAppKey = request.CredentialsAppKey;
    m_authProviderId = request.AuthProviderId;

    auto* texts = request.LocalizationManager;
    for (auto* text : {m_parts.ConfirmText, m_parts.DeclineText, m_parts.PrivacyLinkText})
        if (text != nullptr)
            text->Initialize(texts, {});
    const ConfirmScreenTexts::Localize localize = [texts](std::string_view key)
    {
        return texts != nullptr ? texts->Localize(key) : std::string(key);
    };
    m_privacyLink = localize(ConfirmScreenTexts::PrivacyLinkKey);
    m_texts = ConfirmScreenTexts::Describe(m_kind, m_parts.AppInfoList, m_parts.AuthProviderInfoList, localize,
                                           request.CredentialsAppKey, request.CurrentAppKey, request.AuthProviderId,
                                           request.Credentials);
    if (m_parts.TitleText != nullptr)
        m_parts.TitleText->Initialize(texts, m_texts.TitleArgs);
    if (m_parts.DescriptionText != nullptr)
        m_parts.DescriptionText->InitializeWithKey(texts, m_texts.DescriptionKey, m_texts.DescriptionArgs);
    if (m_parts.CredentialsParent != nullptr)
        m_parts.CredentialsParent->SetActive(m_texts.ShowCredentials);
    if (!m_texts.ShowCredentials)
        return;
    if (m_parts.CredentialsText != nullptr)
        m_parts.CredentialsText->SetText(request.Credentials);
    if (m_parts.ProviderImage != nullptr)
    {
        m_parts.ProviderImage->SetSprite(m_texts.Provider != nullptr ? m_texts.Provider->ProviderImage : nullptr);
        if (m_texts.Provider != nullptr)
            (void)m_parts.ProviderImage->SetColor(m_texts.Provider->ProviderColor);
    }
}

void SharedLoginConfirmController::Answer(const std::function<void()>& action)
{
    if (m_answered)
        return;
    m_answered = true;
    if (action)
        (void)OnCloseComplete().AddListener(action);
    Close();
}

void SharedLoginConfirmController::ClickPrivacyLink()
{
    GetRuntime().Extension<Ruvadi::Engine::UrlOpener>().OpenURL(OpenUrlUtil::GetSafeUrl(m_privacyLink));
}

} // namespace Corvane::Platform::SharedLogin
