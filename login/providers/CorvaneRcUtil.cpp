#include "login/providers/CorvaneRcUtil.h"

#include "core/Singleton.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/WebUtil.h"
#include "login/providers/ICorvaneAuthPlugin.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Engine::WebRequest;

Promises::Future<std::string> Failed(const std::string& message)
{
    return Promises::PromiseUtil::GetFailedFuture<std::string>(Promises::MakeException<AuthException>(message));
}

// The string member, or none when it is missing, not a string or empty.
std::optional<std::string> Text(const nlohmann::json& object, std::string_view name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
    {
        return std::nullopt;
    }
    return found->get<std::string>();
}

#ifdef RUVADI_DESKTOP_RC_TOKEN
// The file's text; none when there is no path, no regular file or one beyond the size bound. The file is the
// user's, often a link into a folder of settings, so a link is followed; a FIFO there is never opened.
std::optional<std::string> ReadRcFile(const std::optional<std::string>& path)
{
    if (!path || path->empty())
    {
        return std::nullopt;
    }
    auto read = Ruvadi::Engine::FileStore::ReadContent(std::filesystem::path(*path), CorvaneRcUtil::kMaxRcFileBytes);
    if (!read.Result.Ok())
    {
        return std::nullopt;
    }
    return std::move(read.Bytes);
}

void Finish(Promises::Promise<std::string> promise, const WebRequest& request)
{
    const Ruvadi::Engine::WebResponse* response = request.Response();
    const long status = response != nullptr ? response->StatusCode : 0;
    if (status != 200)
    {
        AuthLog::Error("Received error response from token refresh request");
        promise.CompleteFailed(
            Promises::MakeException<AuthException>("OAuth id_token request failure: " + std::to_string(status)));
        return;
    }
    const auto idToken = CorvaneRcUtil::ReadIdTokenAnswer(response->Body);
    if (!idToken)
    {
        AuthLog::Error("Received Empty id_token in OAuth response.");
        promise.CompleteFailed(Promises::MakeException<AuthException>("Empty id_token in OAuth response."));
        return;
    }
    AuthLog::Info("Successfully received new Google id_token.");
    promise.CompleteSucceeded(*idToken);
}
#endif

} // namespace

std::optional<ParsedCorvaneRc> CorvaneRcUtil::ParseCorvaneRc(const std::string& text)
{
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        return std::nullopt;
    }
    auto refreshToken = Text(json, "refresh_token");
    auto clientId = Text(json, "client_id");
    auto clientSecret = Text(json, "client_secret");
    if (!refreshToken || !clientId || !clientSecret)
    {
        return std::nullopt;
    }
    return ParsedCorvaneRc{std::move(*refreshToken), std::move(*clientId), std::move(*clientSecret)};
}

std::optional<std::string> CorvaneRcUtil::ReadIdTokenAnswer(const std::string& body)
{
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    return answer.is_object() ? Text(answer, "id_token") : std::nullopt;
}

Promises::Future<std::string> CorvaneRcUtil::GetTokenForEditor()
{
#ifndef RUVADI_DESKTOP_RC_TOKEN
    // Release builds carry no desktop path.
    return Failed("Using corvane rc token in non editor. This will fail.");
#else
    if (!Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().App().IsEditor)
    {
        return Failed("Using corvane rc token in non editor. This will fail.");
    }
    // The login platform installs the plug-in settings before any login can start.
    const auto& plugin = Ruvadi::Core::Singleton<ICorvaneAuthPlugin>::Require();
    const auto text = ReadRcFile(plugin.DesktopRcPath());
    const auto rc = text ? ParseCorvaneRc(*text) : std::nullopt;
    if (!rc)
    {
        return Failed("CorvaneRc not found or malformed.");
    }

    const auto& settings = plugin.EndpointSettings();
    std::shared_ptr<WebRequest> request =
        WebRequest::PostForm(settings.GoogleOAuthHost + GOOGLE_OAUTH_URL, {{"grant_type", "refresh_token"},
                                                                           {"client_id", rc->client_id},
                                                                           {"client_secret", rc->client_secret},
                                                                           {"refresh_token", rc->refresh_token}});
    AuthLog::Info("Sending OAuth id_token request with corvaneRc credentials...");
    Promises::Future<std::string> future;
    auto promise = Promises::Promise<std::string>::Create(future);
    WebUtil::SendRequest(request, kRequestTimeoutMillis)
        .OnSucceeded([promise, request](WebUtil::SendRequestResult) { Finish(promise, *request); })
        .Dispose();
    return future;
#endif
}

} // namespace Corvane::Platform::Auth
