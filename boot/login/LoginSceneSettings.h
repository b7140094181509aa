#pragma once
// The authored settings of the login scenes: the maker's web site (whose "/privacy" and "/terms" pages the
// screens open), the kid-safe form's registration and forgot-password pages and its client id, whether the Apple
// button may show, and the month names of the age gate. The app installs one in the service locator before the
// scenes load; without one the scenes use these defaults. A plain value; main thread.

#include <array>
#include <string>

namespace Ruvadi::Boot::Login
{

struct LoginSceneSettings
{
    // Scheme and host of the maker's web site, without a trailing "/" ("https://example.org").
    std::string MakerWebSite;
    std::string RegistrationUrl;
    std::string ForgotPasswordUrl;
    std::string SuperAwesomeClientId;
    // Off: the "apple" provider is never registered in this client, so its button could only fail.
    bool AppleSignInEnabled = false;
    std::array<std::string, 12> Months = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};

    [[nodiscard]] std::string PrivacyPolicyUrl() const { return MakerWebSite + "/privacy"; }
    [[nodiscard]] std::string TermsUrl() const { return MakerWebSite + "/terms"; }
};

} // namespace Ruvadi::Boot::Login
