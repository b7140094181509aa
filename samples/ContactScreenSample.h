#pragma once
// --contact-screen NAME: one screen of the contact import shown alone (no boot, no plug-in) as the library shows it,
// in English or, with "-thai" after the name, in Thai, for its picture: the introduction for a new or an earlier
// user, the manual-permission instructions for Android 30, the discoverability step, the confirm and message
// dialogs, the error toast, and the settings screen. Prints "contact-screen: NAME shown". Main thread.

#include "app/common/AppOptions.h"

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class ContactScreenSample
{
public:
    // The names --contact-screen takes (the command line checks them).
    static constexpr const auto& kScreens = AppOptions::kContactScreens;

    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
