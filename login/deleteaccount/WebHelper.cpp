/*
 * Builds article addresses from a configured host, a language code and a fixed path, and hands
 * them to the runtime's URL opener. Both article methods go through SafeOpenUrl, which logs the
 * text and gives it a web scheme if it has none.
 */
#include "login/deleteaccount/WebHelper.h"

#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "login/deleteaccount/LanguageUtil.h"
#include "login/gui/DeleteAccountLog.h"

namespace Corvane::Platform::DeleteAccount
{

std::string WebHelper::GetSafeUrl(std::string_view url)
{
    if (url.starts_with("http://") || url.starts_with("https://"))
        return std::string(url);
    // An empty text comes out as the bare scheme.
    return "http://" + std::string(url);
}

void WebHelper::SafeOpenUrl(Ruvadi::Engine::Runtime& runtime, std::string_view url)
{
    // The log shows the text as it came in, before a scheme is added.
    GuiFrameworkCommon::DeleteAccountLog::Verbose("Opening link {0}", std::string(url));
    runtime.Extension<Ruvadi::Engine::UrlOpener>().OpenURL(GetSafeUrl(url));
}

void WebHelper::OpenPhoneAuthExplainerUrl(Ruvadi::Engine::Runtime& runtime, const DeleteAccountWebHosts& hosts,
                                          DeleteAccountLanguage language)
{
    // This path takes the short code, "zh-hant" for ChineseTraditional, where the vendor's page
    // below takes the country code, "zh-tw".
    SafeOpenUrl(runtime, "https://" + hosts.HelpCentreHost + "/hc/" +
                             std::string(LanguageUtil::LanguageEnumToLanguageShortCode(language)) +
                             "/41-corvane-profile/faq/3422-using-device-lock-to-authorize-account-changes/");
}

void WebHelper::OpenAppleRevokeUrl(Ruvadi::Engine::Runtime& runtime, const DeleteAccountWebHosts& hosts,
                                   DeleteAccountLanguage language)
{
    SafeOpenUrl(runtime, "https://" + hosts.VendorSupportHost + "/" +
                             std::string(LanguageUtil::LanguageEnumToLanguageCountryCode(language)) + "/HT210426");
}

} // namespace Corvane::Platform::DeleteAccount
