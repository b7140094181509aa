#pragma once
// --contact-screen NAME: one screen of the contact import shown alone (no boot, no plug-in) as the library shows it,
// in English or, with "-thai" after the name, in Thai, for its picture: the introduction for a new or an earlier
// user, the manual-permission instructions for Android 30, the discoverability step, the confirm and message
// dialogs, and the error toast. Prints "contact-screen: NAME shown". Main thread.

#include "app/AppOptions.h"

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class ContactScreenSample
{
public:
    static constexpr std::array<std::string_view, 32> kScreens = {"intro",
                                                                  "intro-thai",
                                                                  "intro-earlier",
                                                                  "intro-earlier-thai",
                                                                  "permission",
                                                                  "permission-thai",
                                                                  "discoverability",
                                                                  "discoverability-thai",
                                                                  "confirm",
                                                                  "confirm-thai",
                                                                  "message",
                                                                  "message-thai",
                                                                  "toast",
                                                                  "toast-thai",
                                                                  "phone-picker",
                                                                  "phone-picker-thai",
                                                                  "phone-number",
                                                                  "phone-number-thai",
                                                                  "phone-existing",
                                                                  "phone-existing-thai",
                                                                  "phone-code",
                                                                  "phone-code-thai",
                                                                  "phone-confirmation",
                                                                  "phone-confirmation-thai",
                                                                  "full-name",
                                                                  "full-name-thai",
                                                                  "email-invite",
                                                                  "email-invite-thai",
                                                                  "select-method",
                                                                  "select-method-thai",
                                                                  "list",
                                                                  "list-thai"};

    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
