#pragma once
// Files delete-account tickets with the maker's ticket service: an HTTP PUT of the JSON body to the release or the
// development endpoint, followed across frames on the client's routine host (RoutineUtil), which survives scene
// loads. Only https endpoints are used. The handler hears (true, body) when the service answers 201, (false, body)
// for any other status, and (false, "") when nothing came back: a connection error, a refused endpoint, or the
// host going away before the answer. Main thread only.
//
//     DeleteAccountTicketService tickets(DeleteAccountTicketSettings::FromBuild());
//     tickets.CreateTicket(request, [](bool success, const std::string& text) { ... });

#include "boot/login/DeleteAccountRequest.h"
#include "boot/login/IHelpshiftService.h"

#include <functional>
#include <string>

namespace Corvane::Crm::Helpshift
{

// Where tickets go and the token they carry. Build settings by default; the app points the endpoints at its fake
// web side when the embedded default runs.
struct DeleteAccountTicketSettings
{
    std::string ReleaseUri;     // DELETE_TICKET_URI
    std::string DevelopmentUri; // DELETE_TICKET_URI_DEV
    std::string AuthToken;      // AUTH_TOKEN, sent in the body
    std::string CaFile;         // PEM file of the certificates to trust; the system's roots when empty
    long TimeoutSeconds = 30;   // the transfer's own limit, after which it counts as a connection error

    [[nodiscard]] static DeleteAccountTicketSettings FromBuild();
};

class DeleteAccountTicketService
{
public:
    // The handler's form that also hears the HTTP status (0 when no answer came).
    using TicketHandler = std::function<void(bool success, const std::string& text, long httpStatus)>;

    explicit DeleteAccountTicketService(DeleteAccountTicketSettings settings) : m_settings(std::move(settings)) {}

    // The request's authToken is the settings' own, whatever the caller put there. The handler may be empty.
    void CreateTicket(DeleteAccountRequest request, DeleteAccountResponseHandler responseHandler) const;
    void CreateTicket(DeleteAccountRequest request, TicketHandler handler) const;

    [[nodiscard]] const DeleteAccountTicketSettings& Settings() const { return m_settings; }
    void SetSettings(DeleteAccountTicketSettings settings) { m_settings = std::move(settings); }

private:
    DeleteAccountTicketSettings m_settings;
};

} // namespace Corvane::Crm::Helpshift
