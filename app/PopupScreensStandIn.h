#pragma once
// The vault overflow popup's screen, until that popup exists: a consumer of EvtStartPopup for the vault overflow,
// which takes the first waiting message of its kind. It prints "popup KIND shown", asks the server to consume the
// message and calls RecallPopups when the reply or its error arrives, so a sequence over the waiting messages ends.
// A popup's panel re-sent for the same message (EnablePanel) is not a new popup. (The character kinds have their
// own screen, the character event popup.) Installed by a boot method in the locator, which keeps the subscription
// for the run. Main thread only.

#include "core/ChList.h"
#include "ui/screens/api/IPopupManager.h"

#include <array>
#include <vector>

namespace Ruvadi::App
{

class PopupScreensStandIn final
{
public:
    using PopupType = UI::Screens::IPopupManager::PopupType;

    // Where a popup screen finds the message it shows.
    enum class MessageSource
    {
        CurrentMessage, // the popup manager's CurrMessageId
        FirstOfKind,    // the first waiting message of the popup's kind
    };
    struct Screen
    {
        std::vector<PopupType> Kinds;
        MessageSource Source;
    };

    PopupScreensStandIn();
    PopupScreensStandIn(const PopupScreensStandIn&) = delete;
    PopupScreensStandIn& operator=(const PopupScreensStandIn&) = delete;

    // The boot method: installs the screen.
    static void Create();

private:
    static void Show(const Screen& screen, PopupType type);

    // The subscription holds the screen by reference: the stand-in is neither copied nor moved.
    std::array<Screen, 1> m_screens;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
