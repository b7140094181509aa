#pragma once
// What a shared-login confirmation screen shows, worked out from the lookups and the text table: the title's
// argument (this app's title), the description's key and arguments, and whether the account part (e-mail address,
// provider image and colour) shows. An app key or provider id the lookups do not list shows as the key itself,
// without an image. Main thread.

#include "login/sharedlogin/SharedLoginLookups.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::SharedLogin
{

enum class ConfirmScreenKind
{
    ReturningPlayer, // ConfirmUseCredentialsController
    NewPlayer,       // ConfirmNewPlayerController
};

struct ConfirmScreenTexts
{
    std::vector<std::string> TitleArgs;
    std::string DescriptionKey;
    std::vector<std::string> DescriptionArgs;
    bool ShowCredentials = false;
    const SLAuthProviderInfo* Provider = nullptr; // none when the provider is not listed

    // The description keys of each screen, without and with an account.
    static constexpr const char* LoginNoCredentialsDescKey = "autologin_confirmation_desc_no_email";
    static constexpr const char* LoginHasCredentialsDescKey = "autologin_confirmation_desc";
    static constexpr const char* NewPlayerNoCredentialsDescKey = "create_account_confirmation_desc_no_email";
    static constexpr const char* NewPlayerHasCredentialsDescKey = "create_account_confirmation_desc";
    static constexpr const char* PrivacyLinkKey = "autologin_privacy_url";

    using Localize = std::function<std::string(std::string_view key)>;
    [[nodiscard]] static ConfirmScreenTexts Describe(ConfirmScreenKind kind, const SharedLoginAppInfoList& apps,
                                                     const SLAuthProviderInfoList& providers, const Localize& localize,
                                                     std::string_view credentialsAppKey, std::string_view currentAppKey,
                                                     std::string_view authProviderId, std::string_view credentials);
};

// Addresses opened in the system browser get a scheme when they lack one.
struct OpenUrlUtil
{
    [[nodiscard]] static std::string GetSafeUrl(std::string_view url);
};

} // namespace Corvane::Platform::SharedLogin
