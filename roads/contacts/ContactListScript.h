#pragma once
// The scripted player of the contact list on the app's road: once the list has loaded it reports the rows, searches,
// and invites three rows (a friend request to a player of this game, an SMS and an e-mail to others), answering the
// full-name dialog once, the confirmation and the messages, then closes the screen and waits for the manager to go.
// Rows are named by index and numbers only by their count. Lines: `contacts: list N rows, X of this game first`,
// `contacts: search "TEXT" -> M rows`, `contacts: full name asked`, `contacts: invite row R by FriendRequest|Sms|
// Email -> RESULT`, `contacts: sms composer opened (K numbers)`, `contacts: manager destroyed`. With the settings
// asked for, it opens the settings screen from the list after the invitations, reports it (`contacts: settings name
// set|empty, discoverable on|off, phone ***NNNN`, the number as the account service masks it, or "none") and turns
// discoverability off (`contacts: discoverable off -> RESULT`), then taps the phone row and verifies the same number
// again through its flow (`contacts: settings phone change -> verified|declined|failed, phone ***NNNN`, the row as it
// reads the number back) before the close. Stepped by ContactImportRoad each frame; main thread only.

#include "core/ChList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class FakeAddressBookManagedApi;
}
namespace Corvane::Platform::AddressBookImport
{
class AddressBookImportGuiController;
struct InvitableContact;
namespace Internal
{
class AbiSettingsGuiController;
}
} // namespace Corvane::Platform::AddressBookImport

namespace Ruvadi::App
{

class ContactListScript
{
public:
    static constexpr const char* kSearchText = "an";
    static constexpr const char* kFullName = "Road Player";
    // The number the scripted player types (as typed, after the picker's calling code) and the fake's SMS code.
    static constexpr const char* kPhoneNumber = "202 555 0143";
    static constexpr const char* kVerificationCode = "123456";

    // How many frames the settings screen may take to show its rows before the script gives up on it.
    static constexpr int kSettingsFrames = 600;
    // How many frames the phone row's flow may take, from the tap to the row's read-back.
    static constexpr int kPhoneFrames = 900;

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
    // The phone row's frame: its flow opened, the number and the code answered, the row's number reported once the
    // flow has gone and the read-back has ended. True when done.
    bool StepPhoneRow(Corvane::Platform::AddressBookImport::Internal::AbiSettingsGuiController& settings);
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
    bool m_phoneFlowOpened = false;
    bool m_phoneNumberSubmitted = false;
    bool m_phoneCodeTyped = false;
    bool m_phoneDone = false;
    std::optional<bool> m_phoneVerified; // the flow's answer; none while it runs or when it failed
    int m_phoneFrames = 0;
};

} // namespace Ruvadi::App
