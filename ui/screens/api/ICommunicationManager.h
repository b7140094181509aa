#pragma once
// What the screens that pace the player's messages (the map) call on their timers: show the popup sequence when it
// has content, else the next due toast. Installed at boot as Singleton<ICommunicationManager>; main thread only.
//
//     if (communication.DisplayContent() == ICommunicationManager::kNothing) RestartTheTimer();

namespace Ruvadi::UI::Screens
{

class ICommunicationManager
{
public:
    static constexpr int kNothing = 0;
    static constexpr int kPopups = 1; // the popup sequence was started
    static constexpr int kToast = 2;  // a toast was announced

    virtual ~ICommunicationManager() = default;

    // kPopups, kToast or kNothing, as above; popups always go first, even when a toast is due.
    [[nodiscard]] virtual int DisplayContent() = 0;
};

} // namespace Ruvadi::UI::Screens
