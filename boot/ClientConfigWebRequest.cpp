#include "boot/ClientConfigWebRequest.h"

#include "boot/ClientConfigManager.h"
#include "engine/WebRequest.h"
#include "login/auth/WebUtil.h"

#include <utility>

namespace Ruvadi::Boot
{
namespace
{
// From this HTTP status on the server answered, but not with what was asked for.
constexpr long kFirstErrorStatus = 400;
} // namespace

struct ClientConfigWebRequest::Outcome
{
    Result Ended = Result::InProgress;
    std::string Text;
    std::shared_ptr<Engine::WebRequest> Request;
};

ClientConfigWebRequest::ClientConfigWebRequest(const ClientConfigQuery& query) : m_outcome(std::make_shared<Outcome>())
{
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Create("POST", query.Url);
    for (const auto& [name, value] : query.Headers)
        request->SetRequestHeader(name, value);
    request->SetUploadBody(query.Body);
    // The transfer's own limit as well, so a stalled server never holds a worker past it.
    request->SetTimeoutSeconds(query.TimeoutSeconds);
    request->SetMaxResponseBytes(ClientConfigManager::kMaxAnswerBytes);
    m_outcome->Request = request;
    // The login core's wait applies the trusted certificates and the limit on the runtime's clock.
    Corvane::Platform::Auth::WebUtil::AwaitRequest(
        std::move(request), static_cast<std::int64_t>(query.TimeoutSeconds) * 1000,
        [weak = std::weak_ptr<Outcome>(m_outcome)](const Engine::WebResponse* response)
        {
            const auto outcome = weak.lock();
            if (!outcome)
                return;
            if (response == nullptr || !response->Succeeded)
                outcome->Ended = Result::ConnectionError;
            else if (response->StatusCode >= kFirstErrorStatus)
                outcome->Ended = Result::ProtocolError;
            else
            {
                outcome->Ended = Result::Success;
                outcome->Text = response->Body;
            }
        });
}

ClientConfigWebRequest::~ClientConfigWebRequest()
{
    // A transfer still in flight ends here; the wait then ends without an owner to tell.
    m_outcome->Request->Abort();
}

ClientConfigSender ClientConfigWebRequest::Sender()
{
    return [](const ClientConfigQuery& query)
    {
        return std::make_unique<ClientConfigWebRequest>(query);
    };
}

IClientConfigRequest::Result ClientConfigWebRequest::GetResult() const
{
    return m_outcome->Ended;
}

const std::string& ClientConfigWebRequest::Text() const
{
    return m_outcome->Text;
}

} // namespace Ruvadi::Boot
