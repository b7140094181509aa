/*
 * Links the friends manager to two QR elements through event subscriptions made in the
 * constructor. Outgoing, a decoded text passes the gate in OnCodeDecoded and goes to the manager
 * as an invite. Incoming, the friend code event fills the QR image and the invite event opens a
 * prompt, then informs the observer. Screen opened and closed events switch the camera, and
 * closing also resets the gate.
 */
#include "social/friends/AddFriendScreenController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "protocol/runtime/EnumNames.h"
#include "social/friends/FriendsEvents.h"
#include "social/friends/FriendsListScreenController.h"
#include "social/friends/IFriendsManager.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <utility>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Framework = UI::Framework;
using Core::Constants::UIScreenConst;

const Core::LogGroup& Log()
{
    // Created on first call, so logging does not depend on the initialization order of globals in
    // other files.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.add_friend_screen_controller", Core::LogLevel::Error);
    return s_log;
}

bool CurrentScreenIs(std::string_view screenId)
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    // No manager or no current screen counts as a mismatch, so callers need no null checks.
    return current != nullptr && current->ScreenId() == screenId;
}

} // namespace

AddFriendScreenController::AddFriendScreenController() : BaseController(_controllerId)
{
    m_friends = Core::Singleton<IFriendsManager>::Get(); // Get: a run without the friends system scans nothing
    // Returning here leaves both elements null and nothing subscribed. The handlers below rely on
    // this and use the elements unchecked.
    if (AgainstLocalServer() || m_friends == nullptr)
        return;
    _inviteQRCode = Framework::MakeElement<Framework::QRCodeElement>(std::string("friends_qr"),
                                                                     std::string(_controllerId), std::string());
    _qrCodeScanner = Framework::MakeElement<Framework::QRCodeScannerElement>(
        std::string("invite_code_qr_scanner"), std::string(_controllerId),
        [this](const std::string& text) { OnCodeDecoded(text); });
    m_friends->CreateInviteCode();

    namespace E = Events;
    _chList.Move(Core::StaticCh<E::EvtGetFriendCode>::Subscribe([this](const E::EvtGetFriendCode& e)
                                                                { _inviteQRCode->SetTextToEncode(e.Res.FriendCode); }));
    _chList.Move(Core::StaticCh<Framework::EvtScreenOpened>::Subscribe(
        [this](const Framework::EvtScreenOpened&)
        {
            // The event's payload is ignored. What counts is the screen that is current when the
            // event arrives.
            if (CurrentScreenIs(UIScreenConst::AddFriendId))
                _qrCodeScanner->StartScanning();
        }));
    _chList.Move(Core::StaticCh<Framework::EvtScreenClosed>::Subscribe(
        [this](const Framework::EvtScreenClosed& e)
        {
            // Another screen closing must neither stop the camera nor make tried codes eligible
            // again.
            if (e.ScreenId != UIScreenConst::AddFriendId)
                return;
            _qrCodeScanner->StopScanning();
            _qrCodeBlackList.Reset();
        }));
    _chList.Move(Core::StaticCh<E::EvtSendFriendInvite>::Subscribe(
        [this](const E::EvtSendFriendInvite& e)
        {
            // Converts by number, not by name: a result of 2 becomes the prompt value 2, so both
            // enums must keep matching numbers.
            const auto result =
                static_cast<UI::Screens::SendFriendInviteResult>(static_cast<std::int32_t>(e.Res.Result));
            Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(UI::Screens::EvtOpenPrompt{
                .Data = std::make_shared<UI::Screens::SendFriendRequestPrompt>(e.PlayerSummary.Codename, result),
                .OnPromptOpened = {}});
            const std::string name(Protocol::EnumNameOrNumber(e.Res.Result));
            Log().Info("Attempted to send friend request with invite code: {0}. Result: {1}", e.InviteCode, name);
            // Checked at each event because the observer is set after construction, and calling an
            // empty std::function throws.
            if (m_observer.Answered)
                m_observer.Answered(e.InviteCode, name);
        }));
}

AddFriendScreenController::~AddFriendScreenController()
{
    // The handlers capture this, and members declared after _chList are destroyed before it, so
    // subscriptions are dropped while everything they touch still exists.
    _chList.Dispose();
}

void AddFriendScreenController::OnCodeDecoded(const std::string& text)
{
    // Every code is remembered when it is first sent: the camera decodes the same code many times a second, and a
    // search in flight, a rejected code or a failed search must not become a call per frame.
    if (m_friends == nullptr || !_qrCodeBlackList.Admit(text))
        return;
    // Reported before sending, so an observer sees the scan ahead of its answer even if that came
    // during the call.
    if (m_observer.Scanned)
        m_observer.Scanned(text);
    m_friends->SendFriendInviteCode(text);
}

} // namespace Ruvadi::Social::Friends
