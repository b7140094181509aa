#include "login/sharedlogin/ConfirmScreenTexts.h"

namespace Corvane::Platform::SharedLogin
{
namespace
{

std::string AppTitle(const SharedLoginAppInfoList& apps, const ConfirmScreenTexts::Localize& localize,
                     std::string_view appKey)
{
    const auto* info = apps.GetInfoForApp(appKey);
    return info != nullptr ? localize(info->GameTitleKey) : std::string(appKey);
}

} // namespace

ConfirmScreenTexts ConfirmScreenTexts::Describe(ConfirmScreenKind kind, const SharedLoginAppInfoList& apps,
                                                const SLAuthProviderInfoList& providers, const Localize& localize,
                                                std::string_view credentialsAppKey, std::string_view currentAppKey,
                                                std::string_view authProviderId, std::string_view credentials)
{
    ConfirmScreenTexts texts;
    texts.Provider = providers.GetInfoForProvider(authProviderId);
    const std::string credentialsAppTitle = AppTitle(apps, localize, credentialsAppKey);
    const std::string currentAppTitle = AppTitle(apps, localize, currentAppKey);
    texts.TitleArgs = {currentAppTitle};
    const bool returning = kind == ConfirmScreenKind::ReturningPlayer;
    if (credentials.empty())
    {
        const std::string providerName =
            texts.Provider != nullptr ? localize(texts.Provider->ProviderNameKey) : std::string(authProviderId);
        texts.DescriptionKey = returning ? LoginNoCredentialsDescKey : NewPlayerNoCredentialsDescKey;
        texts.DescriptionArgs = returning
                                    ? std::vector<std::string>{providerName, credentialsAppTitle}
                                    : std::vector<std::string>{currentAppTitle, providerName, credentialsAppTitle};
        return texts;
    }
    texts.ShowCredentials = true;
    texts.DescriptionKey = returning ? LoginHasCredentialsDescKey : NewPlayerHasCredentialsDescKey;
    if (returning)
        texts.DescriptionArgs = {credentialsAppTitle};
    return texts;
}

std::string OpenUrlUtil::GetSafeUrl(std::string_view url)
{
    if (url.starts_with("http://") || url.starts_with("https://"))
        return std::string(url);
    return "http://" + std::string(url);
}

} // namespace Corvane::Platform::SharedLogin
