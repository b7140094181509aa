#pragma once
// The popup screens of the client messages' kinds, until the character event popup and the vault overflow popup
// exist: one consumer of EvtStartPopup for the four character kinds (hero unlocked, levelled up, ranked up; player
// levelled up), which takes the popup manager's current message, and one for the vault overflow, which takes the
// first waiting message of its kind (the same message). Each prints "popup KIND shown", asks the server to consume
// the message and calls RecallPopups when the reply or its error arrives, so a sequence over the waiting messages
// ends. A popup's panel re-sent for the same message (EnablePanel) is not a new popup. Installed by a boot method in
// the locator, which keeps the subscriptions for the run. Main thread only.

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

    // The boot method: installs the two screens.
    static void Create();

private:
    static void Show(const Screen& screen, PopupType type);

    // Each subscription holds its screen by reference: the stand-in is neither copied nor moved.
    std::array<Screen, 2> m_screens;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
