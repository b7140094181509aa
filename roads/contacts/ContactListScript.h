#pragma once
// The scripted player of the contact list on the app's road: once the list has loaded it reports the rows, searches,
// and invites three rows (a friend request to a player of this game, an SMS and an e-mail to others), answering the
// full-name dialog once, the confirmation and the messages, then closes the screen and waits for the manager to go.
// Rows are named by index and numbers only by their count. Lines: `contacts: list N rows, X of this game first`,
// `contacts: search "TEXT" -> M rows`, `contacts: full name asked`, `contacts: invite row R by FriendRequest|Sms|
// Email -> RESULT`, `contacts: sms composer opened (K numbers)`, `contacts: manager destroyed`. With the settings
// asked for, it opens the settings screen from the list after the invitations, reports it (`contacts: settings name
// set|empty, discoverable on|off, phone ***NNNN`, the number as the account service masks it, or "none") and turns
// discoverability off (`contacts: discoverable off -> RESULT`) before the close. Stepped by ContactImportRoad each
// frame; main thread only.

#include "core/ChList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class FakeAddressBookManagedApi;
}
namespace Corvane::Platform::AddressBookImport
{
class AddressBookImportGuiController;
struct InvitableContact;
} // namespace Corvane::Platform::AddressBookImport

namespace Ruvadi::App
{

class ContactListScript
{
public:
    static constexpr const char* kSearchText = "an";
    static constexpr const char* kFullName = "Road Player";

    // How many frames the settings screen may take to show its rows before the script gives up on it.
    static constexpr int kSettingsFrames = 600;

    ContactListScript(std::shared_ptr<Engine::FakeAddressBookManagedApi> phone, bool openSettings);

    // One frame: the screen while it lives (null once gone), and whether the manager still lives. True when done.
    bool Step(Corvane::Platform::AddressBookImport::AddressBookImportGuiController* screen, bool managerAlive);

private:
    enum class Phase
    {
        WaitingForList,
        Inviting,
        Settings,
        Closing,
        Done,
    };
    // Starts the next invitation of the three; false when no row fits any that is left.
    bool StartNextInvite(Corvane::Platform::AddressBookImport::AddressBookImportGuiController& screen);
    void AnswerDialogs(Corvane::Platform::AddressBookImport::AddressBookImportGuiController& screen);
    // The settings screen's frame: reported once shown, discoverability turned off, closed after the answer.
    void StepSettings(Corvane::Platform::AddressBookImport::AddressBookImportGuiController& screen);
    [[nodiscard]] static int
    FindRow(const Corvane::Platform::AddressBookImport::AddressBookImportGuiController& screen,
            const std::function<bool(const Corvane::Platform::AddressBookImport::InvitableContact&)>& fits);

    std::shared_ptr<Engine::FakeAddressBookManagedApi> m_phone;
    Core::ChList m_subscriptions;
    Phase m_phase = Phase::WaitingForList;
    int m_nextInvite = 0; // 0 friend request, 1 SMS, 2 e-mail
    int m_row = -1;
    bool m_waiting = false;
    std::size_t m_smsSeen = 0;
    bool m_openSettings = false;
    bool m_settingsReported = false;
    bool m_discoverabilityAnswered = false;
    bool m_settingsClosed = false;
    int m_settingsFrames = 0;
};

} // namespace Ruvadi::App
