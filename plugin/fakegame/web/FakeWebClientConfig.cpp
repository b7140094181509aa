// The fake's client-configuration service ("/ccs"): checks that the query is exactly what the client sends and
// names this server as the game server (by its own host name, ServerHost), with the scripted status.
#include "core/BuildConstants.h"
#include "plugin/fakegame/web/FakeWebServer.h"
// httplib as the server is built with it (the same TLS settings).
#include "engine/loopback/LoopbackServer.h"

#include <nlohmann/json.hpp>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

// The statuses by their numbers, and the message the service gives with each.
struct StatusRow
{
    std::int32_t Number;
    const char* Name;
    const char* Message;
};
constexpr StatusRow kStatuses[] = {
    {0, "NOT_SET", ""},
    {1, "ACTIVE", ""},
    {2, "OFFLINE", "The servers are down for maintenance. Please try again later."},
    {3, "UPGRADE_CLIENT", "A new version of the game is available. Please update to keep playing."},
};

std::string ExpectedBody()
{
    return std::string(R"({"clientOs":"android","clientVersion":")") + std::string(Core::BuildConstants::BuildVersion) +
           "\"}";
}

} // namespace

FakeWebServer::Reply FakeWebServer::AnswerClientConfig(const httplib::Request& request, const FakeWebAnswer& script)
{
    if (request.get_header_value("Content-Type") != "application/json")
        return Reply{400, "the query is sent as application/json"};
    if (request.get_header_value("charset") != "utf-8")
        return Reply{400, "the query names its charset utf-8"};
    if (request.body != ExpectedBody())
        return Reply{400, "the query's body is not the client's"};

    std::string statusText = std::to_string(script.Status);
    std::string message;
    for (const auto& row : kStatuses)
        if (row.Number == script.Status)
        {
            statusText = row.Name;
            message = row.Message;
        }
    const nlohmann::ordered_json answer = {
        {"serverURL", script.Value.value_or(script.EmptyValue ? std::string() : ServerHost())},
        {"serverStatus", script.StatusText.value_or(statusText)},
        {"message", message},
    };
    return Reply{200, answer.dump()};
}

} // namespace Ruvadi::Plugin::FakeGame
