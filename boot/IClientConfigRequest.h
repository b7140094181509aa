#pragma once
// One client-configuration request as ClientConfigManager polls it every frame, with the outcome classes of the
// engine's web requests. Dropping it ends the transfer; a late answer then changes nothing. The engine's
// web-request form is ClientConfigWebRequest; tests give scripted ones. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot
{

// What is sent: the address, the headers in order, the body and the time limit.
struct ClientConfigQuery
{
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    int TimeoutSeconds = 10;
};

class IClientConfigRequest
{
public:
    enum class Result
    {
        InProgress,
        Success,             // an answer with a status below 400
        ConnectionError,     // no answer: unreachable, refused, untrusted, past the time limit
        ProtocolError,       // an answer with an HTTP error status
        DataProcessingError, // an answer whose body could not be taken in
    };

    virtual ~IClientConfigRequest() = default;
    [[nodiscard]] virtual Result GetResult() const = 0;
    // The answer's body once the request has ended with an answer; empty otherwise.
    [[nodiscard]] virtual const std::string& Text() const = 0;
};

// Sends one query and hands back its request.
using ClientConfigSender = std::function<std::unique_ptr<IClientConfigRequest>(const ClientConfigQuery& query)>;

} // namespace Ruvadi::Boot
