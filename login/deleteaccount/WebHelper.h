#pragma once
// The web pages the deletion opens in the system browser: the help centre's article on the device lock and the
// phone vendor's article on stopping a vendor login. The hosts are settings of the build (DeleteAccountWebHosts);
// only the paths are fixed. Main thread (the runtime's URL opener).

#include "login/deleteaccount/DeleteAccountLanguage.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::DeleteAccount
{

struct DeleteAccountWebHosts
{
    std::string HelpCentreHost = "support.ruvadi.example";
    std::string VendorSupportHost = "support.vendor.example";
};

class WebHelper
{
public:
    // The text when it starts with "http://" or "https://", else "http://" followed by it.
    [[nodiscard]] static std::string GetSafeUrl(std::string_view url);
    static void SafeOpenUrl(Ruvadi::Engine::Runtime& runtime, std::string_view url);
    static void OpenPhoneAuthExplainerUrl(Ruvadi::Engine::Runtime& runtime, const DeleteAccountWebHosts& hosts,
                                          DeleteAccountLanguage language);
    static void OpenAppleRevokeUrl(Ruvadi::Engine::Runtime& runtime, const DeleteAccountWebHosts& hosts,
                                   DeleteAccountLanguage language);
};

} // namespace Corvane::Platform::DeleteAccount
