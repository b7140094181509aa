/*
 * Shows the player's team-up record in the panel's elements and turns button clicks into calls to
 * the team-up manager. Pushes, the first inventory and successful replies all lead to
 * RefreshTeamUpInfo, which reads the record again instead of using the message. Callbacks reach
 * the controller through a weak pointer to m_self, a small shared cell holding the controller's
 * address, so one that arrives late does nothing.
 */
#include "social/teamup/TeamUpScreenController.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "social/teamup/ITeamUpManager.h"
#include "social/teamup/TeamUpManager.h"
#include "state/api/EvtInventoryReceived.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Social::TeamUp
{
namespace
{

namespace Elements = UI::Framework;
namespace Rpc = Protos::Rpc;
using Protos::StatusCode;
using Protos::Common::Teamup::TeamUpMemberRole;
using Protos::Inventory::ActiveTeamUpProto;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.team_up_controller", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), TeamUpScreenController::_controllerId, active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id, const char* text)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), TeamUpScreenController::_controllerId,
                                                        std::string(text));
}

// A button whose click runs the member function while the controller lives.
std::shared_ptr<Elements::ButtonElement> Button(const char* id, const char* text,
                                                const std::shared_ptr<TeamUpScreenController*>& self,
                                                void (TeamUpScreenController::*action)())
{
    return Elements::MakeElement<Elements::ButtonElement>(
        std::string(id), TeamUpScreenController::_controllerId, std::string(text), std::string(),
        [weak = std::weak_ptr<TeamUpScreenController*>(self), action]
        {
            // The lock fails once the cell is gone; the null test covers the time when the
            // destructor has cleared the cell but something still holds it.
            if (const auto alive = weak.lock(); alive && *alive != nullptr)
                ((*alive)->*action)();
        },
        Elements::TextReferenceList());
}

// What follows a member's name: the host's mark, then the player's own.
std::string MemberMarks(const Protos::Common::Teamup::TeamUpMemberProto& member,
                        const Protos::Common::Teamup::TeamUpMemberProto* own)
{
    std::string marks;
    if (member.AuthRole == TeamUpMemberRole::TUMR_HOST)
        marks += TeamUpScreenController::TeamUpMemberHostIdentifer;
    // Compared by address, so own has to point into the same member list as member; a copy would
    // never match. A null own matches nobody. A player who is also the host gets " (HOST) - me".
    if (&member == own)
        marks += TeamUpScreenController::TeamUpMemberPlayerIdentifier;
    return marks;
}

ITeamUpManager* Manager()
{
    // The error is logged here, so a caller only has to skip its call on null.
    auto* manager = Core::Singleton<ITeamUpManager>::Get(); // Get: no team-up system, nothing to send
    if (manager == nullptr)
        Log().Error("no team-up manager: the call is not sent");
    return manager;
}

} // namespace

// m_self is filled before the body runs because the buttons and subscriptions below take weak
// pointers from it. As the last declared member it is also destroyed first, before the elements
// that hold those callbacks.
TeamUpScreenController::TeamUpScreenController()
    : BaseController(_controllerId), m_self(std::make_shared<TeamUpScreenController*>(this))
{
    // Both rects start hidden. The refresh at the end of the constructor may show the join rect;
    // the scanner's rect waits for a press on join.
    _joinRect = Rect("rect_join", false);
    _scannerRect = Rect("rect_scanner", false);
    _teamUpNotFoundText = Text("txt_team_up_not_found", PlayerNotInTeamUpLocsKey);
    _teamUpInfoText = Text("txt_team_up_info", "");
    _createTeamUpButton = Button("btn_create", "Create Team Up", m_self, &TeamUpScreenController::OnCreatePressed);
    _joinTeamUpButton = Button("btn_join", "Join Team Up", m_self, &TeamUpScreenController::OnJoinPressed);
    _leaveTeamUpButton = Button("btn_leave", "Leave Team Up", m_self, &TeamUpScreenController::OnLeavePressed);
    _disbandTeamUpButton = Button("btn_disband", "Disband Team Up", m_self, &TeamUpScreenController::OnDisbandPressed);
    _closeScannerButton = Button("btn_scanner_close", "", m_self, &TeamUpScreenController::OnScannerClosePressed);
    _qrCodeImage = Elements::MakeElement<Elements::QRCodeElement>(std::string("qr_img_team_up_id"), _controllerId);
    _qrCodeImage->SetActive(false);
    _qrCodeScannerImage = Elements::MakeElement<Elements::QRCodeScannerElement>(
        std::string("qr_scanner_img"), _controllerId,
        [weak = std::weak_ptr<TeamUpScreenController*>(m_self)](const std::string& text)
        {
            if (const auto alive = weak.lock(); alive && *alive != nullptr)
                (*alive)->OnQRCodeProcessed(text);
        });

    // The four subscriptions below each copy this closure. None of them looks at its message, so a
    // push shows whatever the record holds at that moment.
    const auto refresh = [weak = std::weak_ptr<TeamUpScreenController*>(m_self)]
    {
        if (const auto alive = weak.lock(); alive && *alive != nullptr)
            (*alive)->RefreshTeamUpInfo();
    };
    _teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Subscribe(
        [refresh](const Rpc::JoinTeamUpBroadcastProto&) { refresh(); }));
    _teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::LeaveTeamUpBroadcastProto>::Subscribe(
        [refresh](const Rpc::LeaveTeamUpBroadcastProto&) { refresh(); }));
    _teamUpsIncomingChannels.Move(Core::StaticCh<Rpc::DisbandTeamUpBroadcastProto>::Subscribe(
        [refresh](const Rpc::DisbandTeamUpBroadcastProto&) { refresh(); }));
    _teamUpsIncomingChannels.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [refresh](const State::EvtInventoryReceived&) { refresh(); }));
    // Comes last because it dereferences the elements made above.
    RefreshTeamUpInfo();
}

TeamUpScreenController::~TeamUpScreenController()
{
    *m_self = nullptr;
    // The cell is cleared before the channels are dropped, so a callback that still runs in
    // between finds null and not a half-destroyed controller.
    _teamUpsIncomingChannels.Dispose();
}

Elements::FieldElementList TeamUpScreenController::FieldElements() const
{
    // The element ids in this list are the ones the panel's view controls are bound to; a renamed
    // id has to change in both places.
    return {_joinRect,           _scannerRect,      _teamUpNotFoundText, _teamUpInfoText,
            _createTeamUpButton, _joinTeamUpButton, _leaveTeamUpButton,  _disbandTeamUpButton,
            _closeScannerButton, _qrCodeImage,      _qrCodeScannerImage};
}

// For id "TU-1" with host Ann and the player Bo the lines are "Current Team-up ID :", "TU-1", an
// empty one, "1 - Ann (HOST)" and "2 - Bo - me". The last line ends with a line break too.
std::string TeamUpScreenController::InfoText(const ActiveTeamUpProto& teamUp)
{
    const auto* own = TeamUpManager::OwnMember(teamUp);
    std::string text = Core::Format(TeamUpIdFormat, teamUp.Id);
    text.append(EndLine).append(EndLine);
    int number = 0;
    for (const auto& member : teamUp.Members)
    {
        text += Core::Format(TeamUpMemberInfoFormat, ++number, member.PlayerCodename);
        text.append(MemberMarks(member, own)).append(EndLine);
    }
    return text;
}

std::string TeamUpScreenController::Summary(const ActiveTeamUpProto* teamUp)
{
    if (teamUp == nullptr)
        return "none";
    const auto* own = TeamUpManager::OwnMember(*teamUp);
    std::string line = teamUp->Id;
    line += ", members [";
    int number = 0;
    for (const auto& member : teamUp->Members)
    {
        // Tested before the increment, so the comma goes in front of the second and later members.
        // A team-up without members gives "ID, members []".
        if (number > 0)
            line += ", ";
        line += std::to_string(++number);
        line.append(" ").append(member.PlayerCodename).append(MemberMarks(member, own));
    }
    line += "]";
    return line;
}

// Sets the visibility in both directions on every call, so it can run at any time and any number
// of times. It leaves the scanner's rect alone, which only the join press and StopScanner change.
void TeamUpScreenController::RefreshTeamUpInfo()
{
    const auto* teamUp = TeamUpManager::GetTeamUpInventoryItem();
    const bool inTeamUp = teamUp != nullptr;
    bool isHost = false;
    if (inTeamUp)
    {
        // The code is set again only for a new id, so a refresh for a changed member list leaves
        // the image as it is. The cached id stays when the team-up ends, and CachedTeamUpId then
        // still gives the last one.
        if (teamUp->Id != _cachedTeamUpId)
            _qrCodeImage->SetTextToEncode(teamUp->Id);
        _cachedTeamUpId = teamUp->Id;
        _teamUpInfoText->SetText(InfoText(*teamUp), Elements::TextReferenceList());
        const auto* own = TeamUpManager::OwnMember(*teamUp);
        // Without an own entry the player does not count as host, and disband stays hidden.
        isHost = own != nullptr && own->AuthRole == TeamUpMemberRole::TUMR_HOST;
    }
    // Without a team-up the not-found text, create and the join rect show; in one, the info text,
    // leave and the QR code, plus disband for the host.
    _teamUpNotFoundText->SetActive(!inTeamUp);
    _teamUpInfoText->SetActive(inTeamUp);
    _createTeamUpButton->SetActive(!inTeamUp);
    _joinRect->SetActive(!inTeamUp, false);
    _leaveTeamUpButton->SetActive(inTeamUp);
    _disbandTeamUpButton->SetActive(inTeamUp && isHost);
    _qrCodeImage->SetActive(inTeamUp);
    // Runs last, so the observer sees the panel in its new state.
    if (m_refreshObserver)
        m_refreshObserver();
}

void TeamUpScreenController::Answered(std::string_view call, StatusCode status, const char* failure)
{
    // The observer hears failures as well as successes, and hears them before any element changes.
    if (m_callObserver)
        m_callObserver(call, status);
    if (status == StatusCode::SUCCESS)
        RefreshTeamUpInfo();
    else
        Log().Error("{0}", failure);
}

void TeamUpScreenController::OnCreatePressed()
{
    auto* manager = Manager();
    if (manager == nullptr)
        return;
    // The reply may come after the panel is gone, hence the weak capture. Create has a reply type
    // of its own, the other three calls share one.
    manager->CreateNewTeamUp(
        [weak = std::weak_ptr<TeamUpScreenController*>(m_self)](const Rpc::CreateTeamUpResponseProto& reply)
        {
            if (const auto alive = weak.lock(); alive && *alive != nullptr)
                (*alive)->Answered(kCreateCall, reply.ErrorStatus, "Failed to create new team up. No changes applied");
        });
}

// Sends nothing yet: the id is known only when the scanner hands a text to OnQRCodeProcessed.
void TeamUpScreenController::OnJoinPressed()
{
    _scannerRect->SetActive(true, false);
    _qrCodeScannerImage->StartScanning();
}

void TeamUpScreenController::OnQRCodeProcessed(const std::string& text)
{
    // The scanner's control hands texts over on the main thread; one decoded after the scan stopped is stale.
    if (!_qrCodeScannerImage->Data()._isScanning)
        return;
    // The text goes to the manager as decoded; the manager decides whether it can be an id and
    // sends nothing for one it rejects, such as an empty text.
    if (auto* manager = Manager())
        manager->JoinExistingTeamUp(
            text,
            [weak = std::weak_ptr<TeamUpScreenController*>(m_self)](const Rpc::AsyncTeamUpResponseProto& reply)
            {
                if (const auto alive = weak.lock(); alive && *alive != nullptr)
                    (*alive)->Answered(kJoinCall, reply.ErrorStatus,
                                       "Failed to join requested team up. No changes applied");
            });
    // Runs whether or not a join was sent, so a rejected text or a missing manager also closes the
    // scanner. Ending the scan here is what makes the test at the top drop a second text.
    StopScanner();
}

void TeamUpScreenController::OnScannerClosePressed()
{
    StopScanner();
}

// Shared by the close button and the first decoded text, so both leave the scanner in the same
// state.
void TeamUpScreenController::StopScanner()
{
    _qrCodeScannerImage->StopScanning();
    _scannerRect->SetActive(false, false);
}

void TeamUpScreenController::OnLeavePressed()
{
    auto* manager = Manager();
    if (manager == nullptr)
        return;
    // A request that fails altogether brings no reply: Answered does not run, and neither the
    // observer nor the panel hears of it.
    manager->LeaveTeamUp(
        [weak = std::weak_ptr<TeamUpScreenController*>(m_self)](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            if (const auto alive = weak.lock(); alive && *alive != nullptr)
                (*alive)->Answered(kLeaveCall, reply.ErrorStatus,
                                   "Failed to leave current team up. No changes applied");
        });
}

// Its button shows only while the last refresh found the player's own entry to be the host.
void TeamUpScreenController::OnDisbandPressed()
{
    auto* manager = Manager();
    if (manager == nullptr)
        return;
    manager->DisbandTeamUp(
        [weak = std::weak_ptr<TeamUpScreenController*>(m_self)](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            if (const auto alive = weak.lock(); alive && *alive != nullptr)
                (*alive)->Answered(kDisbandCall, reply.ErrorStatus,
                                   "Failed to disband current team up. No changes applied");
        });
}

} // namespace Ruvadi::Social::TeamUp
