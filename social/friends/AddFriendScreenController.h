#pragma once
// The screen "addfriend": the player's own friend code as a QR image ("friends_qr", asked for once when the
// controller is made, following every later EvtGetFriendCode) and the camera scanner ("invite_code_qr_scanner")
// whose decoded texts become friend invites. Scanning runs while the screen is open; a code is tried once per
// opening (FriendCodeScanGate: in flight, rejected, failed or answered alike; a text that cannot be a friend code is
// dropped before any call), and closing the screen stops the camera and forgets the tried codes. Each invite's
// answer opens the send-invite prompt. Against a developer's local server it is the base controller alone. Made
// once by the UI framework; log group "ui.add_friend_screen_controller". Main thread only: the scanner control
// hands its texts to the main thread.
//
//     auto* add = dynamic_cast<AddFriendScreenController*>(ui.GetController("Add_Friend_Controller"));
//     add->SetObserver({.Scanned = ..., .Answered = ...});   // the road's lines

#include "core/ChList.h"
#include "social/friends/FriendCodeScanGate.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class QRCodeElement;
class QRCodeScannerElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Friends
{

class IFriendsManager;

class AddFriendScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "Add_Friend_Controller";

    // What the road prints: a code sent to the search, and an invite's answer (the code and its result's name).
    struct Observer
    {
        std::function<void(const std::string& code)> Scanned;
        std::function<void(const std::string& code, const std::string& result)> Answered;
    };

    AddFriendScreenController();
    ~AddFriendScreenController() override;
    AddFriendScreenController(const AddFriendScreenController&) = delete;
    AddFriendScreenController& operator=(const AddFriendScreenController&) = delete;

    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    // A text the scanner decoded (the scanner's callback).
    void OnCodeDecoded(const std::string& text);

    // Against a local server the screen has no elements: both are then null.
    [[nodiscard]] UI::Framework::QRCodeElement* InviteQRCode() const { return _inviteQRCode.get(); }
    [[nodiscard]] UI::Framework::QRCodeScannerElement* Scanner() const { return _qrCodeScanner.get(); }
    [[nodiscard]] bool WasTried(const std::string& code) const { return _qrCodeBlackList.WasTried(code); }

private:
    IFriendsManager* m_friends = nullptr; // borrowed: the manager lives for the run
    Core::ChList _chList;
    std::shared_ptr<UI::Framework::QRCodeElement> _inviteQRCode;
    std::shared_ptr<UI::Framework::QRCodeScannerElement> _qrCodeScanner;
    FriendCodeScanGate _qrCodeBlackList;
    Observer m_observer;
};

inline constexpr UI::Framework::ControllerRegistrar kAddFriendScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<AddFriendScreenController>("Ruvadi.UI.Friends.AddFriendScreenController");

} // namespace Ruvadi::Social::Friends
