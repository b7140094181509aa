#pragma once
// The authored settings of the login scenes: the maker's web site (whose "/privacy" and "/terms" pages the
// screens open), the kid-safe form's registration and forgot-password pages and its client id, whether the Apple
// button may show, and the month names of the age gate. The app installs one under ILoginSceneSettings before the
// scenes load; without one the scenes use these defaults. Fixed once made; main thread.
//
//     LoginSceneSettings::Values values;
//     values.MakerWebSite = "https://" + host;
//     Singleton<ILoginSceneSettings>::Set(std::make_shared<LoginSceneSettings>(std::move(values)));

#include "boot/login/ILoginSceneSettings.h"

#include <array>
#include <string>
#include <utility>

namespace Ruvadi::Boot::Login
{

class LoginSceneSettings final : public ILoginSceneSettings
{
public:
    // What the app authors; members left out keep these defaults.
    struct Values
    {
        std::string MakerWebSite;
        std::string RegistrationUrl;
        std::string ForgotPasswordUrl;
        std::string SuperAwesomeClientId;
        // Off: the "apple" provider is never registered in this client, so its button could only fail.
        bool AppleSignInEnabled = false;
        // Off: a start with cached credentials does not sign in with them (a run that asks for no login).
        bool TriesCachedLogin = true;
        std::array<std::string, 12> Months = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    };

    LoginSceneSettings() = default;
    explicit LoginSceneSettings(Values values) : m_values(std::move(values)) {}

    [[nodiscard]] const std::string& MakerWebSite() const override { return m_values.MakerWebSite; }
    [[nodiscard]] const std::string& RegistrationUrl() const override { return m_values.RegistrationUrl; }
    [[nodiscard]] const std::string& ForgotPasswordUrl() const override { return m_values.ForgotPasswordUrl; }
    [[nodiscard]] const std::string& SuperAwesomeClientId() const override { return m_values.SuperAwesomeClientId; }
    [[nodiscard]] bool AppleSignInEnabled() const override { return m_values.AppleSignInEnabled; }
    [[nodiscard]] const std::array<std::string, 12>& Months() const override { return m_values.Months; }
    [[nodiscard]] std::string PrivacyPolicyUrl() const override { return m_values.MakerWebSite + "/privacy"; }
    [[nodiscard]] std::string TermsUrl() const override { return m_values.MakerWebSite + "/terms"; }
    [[nodiscard]] bool TriesCachedLogin() const override { return m_values.TriesCachedLogin; }

private:
    Values m_values;
};

} // namespace Ruvadi::Boot::Login
