// The fake of the maker's delete-account ticket service: PUT of a JSON ticket to the release or the development
// endpoint. A ticket with every member of the right type, the app's access token (20 letters and digits) and the
// account kind of its endpoint is created (201 with its id); a request that does not take JSON answers is 406, a
// body that is not such a ticket 400, another token 401. Answered on the server's threads.

#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

constexpr std::string_view kTextMembers[] = {"email", "username", "productName", "languageShortCode", "authToken"};
constexpr std::size_t kAuthTokenLength = 20;

bool AcceptsJson(std::string_view accept)
{
    accept = accept.substr(0, accept.find(';'));
    while (!accept.empty() && accept.back() == ' ')
        accept.remove_suffix(1);
    return accept == "application/json";
}

bool IsAppToken(const std::string& token)
{
    return token.size() == kAuthTokenLength &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

FakeWebServer::Reply FakeWebServer::AnswerDeleteTicket(const httplib::Request& request, const FakeWebAnswer&)
{
    if (!AcceptsJson(request.get_header_value("Accept")))
        return Reply{406, "this endpoint answers application/json"};
    const auto ticket = nlohmann::json::parse(request.body, nullptr, false);
    if (!ticket.is_object() || !ticket.contains("isDevAccount") || !ticket["isDevAccount"].is_boolean())
        return Reply{400, "the body is not a delete-account ticket"};
    for (const auto member : kTextMembers)
    {
        const auto found = ticket.find(member);
        if (found == ticket.end() || !found->is_string())
            return Reply{400, "the ticket has no text member " + std::string(member)};
    }
    if (!IsAppToken(ticket["authToken"].get<std::string>()))
        return Reply{401, "the ticket's access token is not the app's"};
    const bool developmentEndpoint = request.path == kDeleteTicketDevPath;
    if (ticket["isDevAccount"].get<bool>() != developmentEndpoint)
        return Reply{400, "the ticket's account kind is not this endpoint's"};
    const std::int64_t number = ++m_ticketsCreated;
    return Reply{201,
                 nlohmann::json{{"ticketId", "fake-ticket-" + std::to_string(number)}, {"status", "created"}}.dump()};
}

} // namespace Ruvadi::Plugin::FakeGame
