#pragma once
// The team-up panel ("TeamUp_Controller"), inside the map screen, which shows and hides it. Without a team-up it
// shows the not-found text, the create button and the join area; in one, the team-up id as a QR code, the member
// list (numbered, " (HOST)" on the host, " - me" on the player's own entry, found by the player's id) and the leave
// button, with disband for the host. Join shows the scanner and starts scanning; the first decoded text of a scan is
// sent as the team-up id and ends the scan, so one scan sends at most one join, and a text decoded after the scan
// stopped is dropped. The panel refreshes at construction, on the join, leave and disband pushes, on the first
// inventory and after a successful reply of its own calls; a reply that is not a success logs its error and changes
// nothing. Made once by the UI framework; log group "ui.team_up_controller". Main thread only.
//
//     auto* panel = dynamic_cast<TeamUpScreenController*>(ui.GetController(TeamUpScreenController::_controllerId));
//     panel->SetCallObserver([](std::string_view call, Protos::StatusCode status) { Print(call, status); });

#include "core/ChList.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class QRCodeElement;
class QRCodeScannerElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::TeamUp
{

class TeamUpScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "TeamUp_Controller";
    static constexpr const char* PlayerNotInTeamUpLocsKey = "UI.TeamUp.txt_player_not_in_team_up";
    static constexpr const char* TeamUpIdFormat = "Current Team-up ID :\n{0}";
    static constexpr const char* EndLine = "\n";
    static constexpr const char* TeamUpMemberInfoFormat = "{0} - {1}";
    static constexpr const char* TeamUpMemberHostIdentifer = " (HOST)";
    static constexpr const char* TeamUpMemberPlayerIdentifier = " - me";

    // The panel's own calls, as the call observer names them.
    static constexpr std::string_view kCreateCall = "create";
    static constexpr std::string_view kJoinCall = "join";
    static constexpr std::string_view kLeaveCall = "leave";
    static constexpr std::string_view kDisbandCall = "disband";

    using CallObserver = std::function<void(std::string_view call, Protos::StatusCode status)>;

    TeamUpScreenController();
    ~TeamUpScreenController() override;
    TeamUpScreenController(const TeamUpScreenController&) = delete;
    TeamUpScreenController& operator=(const TeamUpScreenController&) = delete;

    // Reads the player's team-up record and sets the texts, the QR code and the visibility table from it.
    void RefreshTeamUpInfo();

    // The info text of a team-up: the id line, an empty line, then one line per member in order.
    [[nodiscard]] static std::string InfoText(const Protos::Inventory::ActiveTeamUpProto& teamUp);
    // One line for a log: "ID, members [1 NAME (HOST) - me, 2 NAME]", or "none" without a team-up.
    [[nodiscard]] static std::string Summary(const Protos::Inventory::ActiveTeamUpProto* teamUp);

    // Told of each reply to the panel's own calls, before the panel refreshes (empty: none).
    void SetCallObserver(CallObserver observer) { m_callObserver = std::move(observer); }
    // Told after each panel refresh (empty: none).
    void SetRefreshObserver(std::function<void()> observer) { m_refreshObserver = std::move(observer); }

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    [[nodiscard]] UI::Framework::RectElement& JoinRect() const { return *_joinRect; }
    [[nodiscard]] UI::Framework::RectElement& ScannerRect() const { return *_scannerRect; }
    [[nodiscard]] UI::Framework::TextElement& TeamUpNotFoundText() const { return *_teamUpNotFoundText; }
    [[nodiscard]] UI::Framework::TextElement& TeamUpInfoText() const { return *_teamUpInfoText; }
    [[nodiscard]] UI::Framework::ButtonElement& CreateButton() const { return *_createTeamUpButton; }
    [[nodiscard]] UI::Framework::ButtonElement& JoinButton() const { return *_joinTeamUpButton; }
    [[nodiscard]] UI::Framework::ButtonElement& LeaveButton() const { return *_leaveTeamUpButton; }
    [[nodiscard]] UI::Framework::ButtonElement& DisbandButton() const { return *_disbandTeamUpButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseScannerButton() const { return *_closeScannerButton; }
    [[nodiscard]] UI::Framework::QRCodeElement& QRCodeImage() const { return *_qrCodeImage; }
    [[nodiscard]] UI::Framework::QRCodeScannerElement& QRCodeScanner() const { return *_qrCodeScannerImage; }
    [[nodiscard]] const std::string& CachedTeamUpId() const { return _cachedTeamUpId; }

private:
    void OnCreatePressed();
    void OnJoinPressed();
    void OnQRCodeProcessed(const std::string& text);
    void OnScannerClosePressed();
    void OnLeavePressed();
    void OnDisbandPressed();
    void StopScanner();
    // A reply to one of the panel's calls: observer, then a refresh on success, else the failure's error.
    void Answered(std::string_view call, Protos::StatusCode status, const char* failure);

    std::shared_ptr<UI::Framework::RectElement> _joinRect;
    std::shared_ptr<UI::Framework::RectElement> _scannerRect;
    std::shared_ptr<UI::Framework::TextElement> _teamUpNotFoundText;
    std::shared_ptr<UI::Framework::TextElement> _teamUpInfoText;
    std::shared_ptr<UI::Framework::ButtonElement> _createTeamUpButton;
    std::shared_ptr<UI::Framework::ButtonElement> _joinTeamUpButton;
    std::shared_ptr<UI::Framework::ButtonElement> _leaveTeamUpButton;
    std::shared_ptr<UI::Framework::ButtonElement> _disbandTeamUpButton;
    std::shared_ptr<UI::Framework::ButtonElement> _closeScannerButton;
    std::shared_ptr<UI::Framework::QRCodeElement> _qrCodeImage;
    std::shared_ptr<UI::Framework::QRCodeScannerElement> _qrCodeScannerImage;
    std::string _cachedTeamUpId;
    Core::ChList _teamUpsIncomingChannels;
    CallObserver m_callObserver;
    std::function<void()> m_refreshObserver;
    std::shared_ptr<TeamUpScreenController*> m_self; // the replies' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kTeamUpScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<TeamUpScreenController>("Ruvadi.UI.TeamUp.TeamUpScreenController");

} // namespace Ruvadi::Social::TeamUp
