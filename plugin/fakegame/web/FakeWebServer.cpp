/*
 * Answers the fake game's web endpoints from one loopback HTTPS server and a route table. Start
 * makes the certificate, the object and then the server, whose threads enter through Dispatch.
 * Handle finds the route, checks method and media type, takes the next scripted answer and either
 * plays its fault or calls the route's answer function. Script queues those answers from outside,
 * and TakeRequestLines and the counters show what happened. m_mutex guards the scripts, lines,
 * counts and stop flag. The destructor wakes waiting requests before it takes the server down.
 */
#include "plugin/fakegame/web/FakeWebServer.h"

#include "core/LogGroup.h"
#include "engine/Color32.h"
#include "engine/FixtureTokens.h"
#include "engine/Texture2D.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeAnalyticsGateway.h"
#include "plugin/fakegame/web/FakeAppleAuthService.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeKidSafeService.h"
#include "plugin/fakegame/web/FakeLogCollector.h"
#include "plugin/fakegame/web/FakeObjectStore.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::CreateGuestLoginSecretTokenRequestProto;
using Corvane::Platform::Internal::Protos::CreateGuestLoginSecretTokenResponseProto;
using GuestTokenStatus = CreateGuestLoginSecretTokenResponseProto::Types::Status;

// The route table uses these both for the type a request must carry and for the type of a
// successful answer.
constexpr std::string_view kProtobuf = "application/protobuf";
constexpr std::string_view kForm = "application/x-www-form-urlencoded";
constexpr std::string_view kJson = "application/json";
constexpr std::string_view kPng = "image/png";
constexpr std::string_view kText = "text/plain";
// Field 1, length-delimited, five bytes announced and two given: no message parses from it.
constexpr std::string_view kUnparsableBody = "\x0a\x05xy";
// The object breaks off after its key, so a JSON parser fails at the end of the input.
constexpr std::string_view kUnparsableJson = "{\"id_token\": ";

// The group is created on first use; a function-local static is initialised once even when several
// server threads arrive together.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.web", Core::LogLevel::Warning);
    return s_log;
}

// The media type of a Content-Type value, without parameters such as "; charset=".
std::string_view MediaType(std::string_view value)
{
    // Without a ';' find gives npos and substr keeps the whole value. "application/json ;
    // charset=utf-8" is cut to "application/json " and the loop below drops the space. The result
    // views the caller's text, so that text must outlive it.
    value = value.substr(0, value.find(';'));
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return value;
}

// Whether the path is the route's: "{id}" in the route stands for one non-empty segment, "{path}" for one or more
// (none of them empty).
bool PathMatches(std::string_view route, std::string_view path)
{
    constexpr std::string_view kSegment = "{id}";
    constexpr std::string_view kSegments = "{path}";
    // A route has one placeholder that counts: "{path}" if present, otherwise the first "{id}".
    // Any further placeholder would be compared as literal text.
    const bool several = route.find(kSegments) != std::string_view::npos;
    const auto at = route.find(several ? kSegments : kSegment);
    if (at == std::string_view::npos)
        return route == path;
    const std::string_view head = route.substr(0, at);
    const std::string_view tail = route.substr(at + (several ? kSegments : kSegment).size());
    // The length test comes first so that head and tail cannot overlap and the segment cannot be
    // empty. For "/a/{id}/b" head is "/a/" and tail "/b", five characters together: "/a//b" has
    // just five and fails, while "/a/7/b" has six and leaves "7".
    if (path.size() <= head.size() + tail.size() || !path.starts_with(head) || !path.ends_with(tail))
        return false;
    const std::string_view segment = path.substr(head.size(), path.size() - head.size() - tail.size());
    if (!several)
        return segment.find('/') == std::string_view::npos;
    // Several segments may be joined by single slashes: "x/y" passes, while "/x", "x/" and "x//y"
    // each hold an empty segment and fail.
    return !segment.starts_with('/') && !segment.ends_with('/') && segment.find("//") == std::string_view::npos;
}

// The portrait every player gets (a few hundred bytes, made for each request).
std::string PortraitPng()
{
    constexpr auto kColour = FakeWebServer::kPortraitColour;
    Engine::Texture2D picture(FakeWebServer::kPortraitSize, FakeWebServer::kPortraitSize);
    const Engine::Color32 colour{static_cast<std::uint8_t>(kColour.R), static_cast<std::uint8_t>(kColour.G),
                                 static_cast<std::uint8_t>(kColour.B), 255};
    for (int y = 0; y < FakeWebServer::kPortraitSize; ++y)
        for (int x = 0; x < FakeWebServer::kPortraitSize; ++x)
            picture.SetPixel(x, y, colour);
    // The string is only a byte container for the HTTP body; building it from both iterators keeps
    // zero bytes inside the PNG.
    const std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// The endpoints, one row each. A new endpoint is a row here and its answer function.
const FakeWebServer::Route FakeWebServer::kRoutes[] = {
    {kClientConfigPath, "POST", kJson, kJson, &FakeWebServer::AnswerClientConfig},
    {kGuestTokenPath, "POST", kProtobuf, kProtobuf, &FakeWebServer::AnswerGuestToken},
    {kDeleteTicketPath, "PUT", kJson, kJson, &FakeWebServer::AnswerDeleteTicket},
    {kDeleteTicketDevPath, "PUT", kJson, kJson, &FakeWebServer::AnswerDeleteTicket},
    {kGoogleTokenPath, "POST", kForm, kJson, &FakeWebServer::AnswerGoogleToken},
    {kAppleAuthPath, "POST", kProtobuf, kProtobuf, &FakeWebServer::AnswerAppleAuth},
    {kAppleValidatePath, "POST", kProtobuf, kProtobuf, &FakeWebServer::AnswerAppleValidate},
    {kKidSafeActivatePath, "POST", kJson, kJson, &FakeWebServer::AnswerKidSafeActivate},
    {kKidSafeAuthorisePath, "POST", kForm, kJson, &FakeWebServer::AnswerKidSafeAuthorise},
    {kKidSafeChildAgePath, "GET", "", kJson, &FakeWebServer::AnswerKidSafeChildAge},
    {kKidSafeTokenPath, "POST", kForm, kJson, &FakeWebServer::AnswerKidSafeToken},
    {kAnalyticsUploadPath, "POST", kProtobuf, kProtobuf, &FakeWebServer::AnswerAnalyticsUpload},
    {kAnalyticsSettingsPath, "GET", "", kProtobuf, &FakeWebServer::AnswerAnalyticsSettings},
    {kLogUploadPath, "POST", "", kText, &FakeWebServer::AnswerLogUpload},
    {kSharedLoginSettingsPath, "GET", "", kProtobuf, &FakeWebServer::AnswerSharedLoginSettings},
    {kPortraitPath, "GET", "", kPng, &FakeWebServer::AnswerPortrait},
    {kPhotoUploadPath, "PUT", "", kText, &FakeWebServer::AnswerPhotoUpload},
    {kPhotoPath, "GET", "", kPng, &FakeWebServer::AnswerPhoto},
    {kStorePicturePath, "GET", "", kPng, &FakeWebServer::AnswerStorePicture},
    {kNewsPicturePath, "GET", "", kPng, &FakeWebServer::AnswerStorePicture},
};

// Fails without a store, a certificate or a listening server, and hands out the object only when
// all three are there. Host, ServerHost, Port and CaFile read the server or certificate without a
// check, so they rely on this.
Core::Result<std::unique_ptr<FakeWebServer>> FakeWebServer::Start(const std::string& certFolder,
                                                                  std::shared_ptr<FakeAccountStore> accounts)
{
    using Failure = Core::Result<std::unique_ptr<FakeWebServer>>;
    if (!accounts)
        return Failure::Fail(Core::ErrorCode::InvalidInput, "the fake web side needs an account store");
    auto made = Engine::Loopback::LoopbackCertificate::Make(certFolder, kServerHostName);
    if (!made.Certificate)
        return Failure::Fail(Core::ErrorCode::Io, "the fake web side has no certificate: " + made.Error);
    // The object sits on the heap before the server exists because the handler below keeps its raw
    // address. Moving the unique_ptr into the result leaves that address unchanged.
    std::unique_ptr<FakeWebServer> web(new FakeWebServer(std::move(accounts)));
    web->m_certificate = std::move(made.Certificate);
    // The body bound is scaled by dividing first, which gives a whole number of bodies. If the
    // loopback bounds were 64 MB in all and 16 MB for one, and kMaxBodyBytes 4 MB, the result
    // would be 64 / 16 * 4 = 16 MB.
    Engine::Loopback::LoopbackOptions options;
    options.MaxRequestBytes = kMaxBodyBytes;
    // As many bodies of the largest size held at once as the loopback server's own bound allows of its own.
    options.MaxBufferedBodyBytes = Engine::Loopback::LoopbackOptions::kMaxBufferedBodyBytes /
                                   Engine::Loopback::LoopbackOptions::kMaxRequestBytes * kMaxBodyBytes;
    web->m_server = std::make_unique<Engine::Loopback::LoopbackServer>(
        web->m_certificate->CertFile(), web->m_certificate->KeyFile(),
        [self = web.get()](const httplib::Request& request, httplib::Response& response)
        { self->Dispatch(request, response); },
        options);
    if (!web->m_server->IsValid())
        return Failure::Fail(Core::ErrorCode::Io, "the fake web side could not start its server on 127.0.0.1");
    Log().Info("fake web side listening on {0}", web->Host());
    return Failure::Ok(std::move(web));
}

// Members are initialised in the order the class declares them, so m_accounts has to be declared
// ahead of the services built from it. The object store's clock captures its own shared_ptr, which
// keeps the accounts alive as long as the clock, and gives both the same time.
FakeWebServer::FakeWebServer(std::shared_ptr<FakeAccountStore> accounts)
    : m_accounts(std::move(accounts)), m_kidSafe(std::make_unique<FakeKidSafeService>(m_accounts)),
      m_apple(std::make_unique<FakeAppleAuthService>(m_accounts)),
      m_analytics(std::make_unique<FakeAnalyticsGateway>()), m_logs(std::make_unique<FakeLogCollector>()),
      m_content(std::make_unique<FakeContentStore>()),
      m_storage(std::make_unique<FakeObjectStore>([accounts = m_accounts] { return accounts->NowUnixSeconds(); }))
{
}

// The order matters: a stalled request waits until m_stopping is set, so the flag and the wake-up
// come before the server goes. The server is reset here by hand, while the mutex, scripts and
// services its handlers use still exist.
FakeWebServer::~FakeWebServer()
{
    {
        // Setting the flag under the mutex keeps a thread from testing it, missing the
        // notification and then going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
    m_server.reset();
}

std::string FakeWebServer::Host() const
{
    return m_server->HostAndPort();
}

// Joins the name the certificate was made for with the port in use, for example name:8443. Host
// instead returns the server's own address text.
std::string FakeWebServer::ServerHost() const
{
    std::string host = kServerHostName;
    host.append(":").append(std::to_string(m_server->Port()));
    return host;
}

int FakeWebServer::Port() const
{
    return m_server->Port();
}

// This is the certificate the server itself presents, not that of a separate authority.
std::string FakeWebServer::CaFile() const
{
    return m_certificate->CertFile();
}

// Swapping empties the list under the lock, so each line is handed out once and a second call
// returns only what was added since.
std::vector<std::string> FakeWebServer::TakeRequestLines()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    lines.swap(m_lines);
    return lines;
}

// Stalled requests are not included: StallUntilStopped moves them to the other count.
std::size_t FakeWebServer::RequestsInFlight() const
{
    std::lock_guard lock(m_mutex);
    return m_inFlight;
}

std::size_t FakeWebServer::StalledRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_stalled;
}

// Adds behind answers still waiting. The key must be the route's path as the table writes it,
// placeholder included, because Handle looks it up by route->Path; all concrete paths of one route
// therefore share one queue.
void FakeWebServer::Script(std::string_view path, std::vector<FakeWebAnswer> answers)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_scripts[std::string(path)];
    script.insert(script.end(), answers.begin(), answers.end());
}

// Takes answers first in, first out. With two queued, the third request gets a default-constructed
// answer, as does a path that was never scripted.
FakeWebAnswer FakeWebServer::NextAnswer(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_scripts.find(path);
    if (found == m_scripts.end() || found->second.empty())
        return FakeWebAnswer{};
    // Copied before pop_front, which destroys the element that front refers to.
    const FakeWebAnswer answer = found->second.front();
    found->second.pop_front();
    return answer;
}

// Counts the request in, and turns an exception into a 500 so that it does not leave the handler.
// Handle must take the request off the count as its last step: a throw after that would make the
// catch blocks count it off again.
void FakeWebServer::Dispatch(const httplib::Request& request, httplib::Response& response)
{
    {
        // The lock ends before Handle, which takes it again for scripts and lines and may wait for
        // a long time.
        std::lock_guard lock(m_mutex);
        ++m_inFlight;
    }
    try
    {
        Handle(request, response);
    }
    catch (const std::exception& e)
    {
        Log().Error("fake web: {0} {1} failed: {2}", request.method, request.path, e.what());
        response.status = 500;
        Finish(request, "500");
    }
    catch (...)
    {
        Log().Error("fake web: {0} {1} failed: unknown exception", request.method, request.path);
        response.status = 500;
        Finish(request, "500");
    }
}

// Checks run from the path (404) to the method (405) to the media type (415), and only a request
// that passes them all reaches the script and the answer function.
void FakeWebServer::Handle(const httplib::Request& request, httplib::Response& response)
{
    // Paths under the two store prefixes leave here, so the route table, its checks and the script
    // lookup below do not apply to them.
    if (request.path.starts_with(FakeContentStore::kPathPrefix))
        return ServeContent(request, response);
    if (request.path.starts_with(FakeObjectStore::kPathPrefix))
        return ServeStorage(request, response);
    const Route* route = nullptr;
    // The loop does not stop at the first match: if two patterns fit a path, the later row wins,
    // so row order matters for overlapping routes.
    for (const auto& row : kRoutes)
        if (PathMatches(row.Path, request.path))
            route = &row;
    // Refusals are plain text whatever the route's answer type, and Finish records them under
    // their status.
    const auto refuse = [&](int status, std::string text)
    {
        response.status = status;
        response.set_content(std::move(text), "text/plain");
        Finish(request, std::to_string(status));
    };
    if (route == nullptr)
        return refuse(404, "no such endpoint");
    if (request.method != route->Method)
    {
        response.set_header("Allow", std::string(route->Method));
        return refuse(405, "this endpoint takes " + std::string(route->Method));
    }
    // An empty ContentType in the row accepts any type. MediaType views the temporary header
    // string, which lives until the whole condition is evaluated, so the view must not be stored
    // for later.
    if (!route->ContentType.empty() && MediaType(request.get_header_value("Content-Type")) != route->ContentType)
        return refuse(415, "this endpoint takes " + std::string(route->ContentType));

    // Taken only after the checks, so a refused request does not use up a scripted answer.
    const FakeWebAnswer script = NextAnswer(route->Path);
    // Slow and None go on to the route's answer function; the other faults return here, and the
    // function is not called.
    switch (script.Kind)
    {
    case FakeWebAnswer::Fault::HttpError:
        return refuse(500, "scripted server error");
    // Here script.Status is the HTTP status itself; answer functions such as AnswerGuestToken read
    // the same field as a status inside the body.
    case FakeWebAnswer::Fault::HttpStatus:
        return refuse(script.Status, "scripted status");
    case FakeWebAnswer::Fault::Unparsable:
        response.set_content(std::string(route->AnswerType == kJson ? kUnparsableJson : kUnparsableBody),
                             std::string(route->AnswerType));
        return Finish(request, "200");
    case FakeWebAnswer::Fault::Stall:
        StallUntilStopped(request);
        // No Finish here: StallUntilStopped has already written the line and lowered the in-flight
        // count, and a second call would lower it twice.
        response.status = 503;
        return;
    case FakeWebAnswer::Fault::Close:
        // The headers announce a body that never comes: the server closes the connection after them.
        response.set_content_provider(16, std::string(route->AnswerType),
                                      [](std::size_t /*offset*/, std::size_t /*length*/, httplib::DataSink& /*sink*/)
                                      { return false; });
        return Finish(request, "closed");
    case FakeWebAnswer::Fault::Oversized:
        response.set_content(std::string(script.BodyBytes, 'x'), std::string(route->AnswerType));
        return Finish(request, "200");
    case FakeWebAnswer::Fault::Slow:
        // The request stays in flight during the delay and is then answered normally; a stopping
        // server cuts the delay short.
        WaitUnlessStopped(script.DelayMs);
        break;
    case FakeWebAnswer::Fault::None:
        break;
    }
    // The script goes along because fields such as Status and EmptyValue shape the content of an
    // otherwise normal answer.
    const Reply reply = (this->*route->Respond)(request, script);
    response.status = reply.HttpStatus;
    // Integer division picks the class of the status: 201 / 100 is 2 and keeps the route's type,
    // 403 / 100 is 4 and its explanation goes out as text.
    response.set_content(reply.Body, reply.HttpStatus / 100 == 2 ? std::string(route->AnswerType) : "text/plain");
    Finish(request, std::to_string(reply.HttpStatus));
}

// Moves the request from in flight to stalled under one lock, so no reader sees it in both counts
// or in neither. The line is written before the wait, so it can be read while the request still
// hangs.
void FakeWebServer::StallUntilStopped(const httplib::Request& request)
{
    std::unique_lock lock(m_mutex);
    m_lines.push_back("fake web: " + request.method + " " + request.path + " -> stalled");
    --m_inFlight;
    ++m_stalled;
    // The wait releases the mutex, so other requests go on. The predicate covers spurious wake-ups
    // and a stop that came before the wait.
    m_released.wait(lock, [this] { return m_stopping; });
    --m_stalled;
}

// Returns after delayMs or as soon as the server stops, whichever is first; the caller does not
// learn which.
void FakeWebServer::WaitUnlessStopped(int delayMs)
{
    std::unique_lock lock(m_mutex);
    m_released.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return m_stopping; });
}

// Line and count change under one lock, so whoever sees the count fall also finds the line.
// httplib's request.path has no query string, which keeps the signature of an upload address out
// of the lines.
void FakeWebServer::Finish(const httplib::Request& request, const std::string& outcome)
{
    std::lock_guard lock(m_mutex);
    m_lines.push_back("fake web: " + request.method + " " + request.path + " -> " + outcome);
    --m_inFlight;
}

FakeWebServer::Reply FakeWebServer::AnswerPortrait(const httplib::Request& /*request*/, const FakeWebAnswer& /*script*/)
{
    return Reply{200, PortraitPng()};
}

FakeWebServer::Reply FakeWebServer::AnswerPhotoUpload(const httplib::Request& request, const FakeWebAnswer& /*script*/)
{
    // The signed upload takes the bytes as they are: its signature covers an empty "Content-Type", so a request that
    // names a type (libcurl's form default, an octet stream, the image's own) is refused. cpp-httplib 0.11 drops a
    // header line without a value while reading, so here an empty header cannot be told from a missing one; both
    // are taken.
    if (!request.get_header_value("Content-Type").empty())
        return Reply{400, "the upload must carry an empty Content-Type header"};
    // Only an address the social service signed for this photo, and before it expires, may store it.
    const std::string_view prefix = "/photos/upload/";
    // Cuts the fixed 15 characters: "/photos/upload/42" gives "42". The prefix must agree with the
    // route's path in the table.
    const std::string photoId = request.path.substr(prefix.size());
    // httplib gives an empty string for a missing parameter, so an address without "expires" or
    // "signature" is judged by the same check.
    switch (m_photos->CheckSignature(FakePhotoStore::Use::Upload, photoId, request.get_param_value("expires"),
                                     request.get_param_value("signature")))
    {
    case FakePhotoStore::Grant::Valid:
        break;
    case FakePhotoStore::Grant::Expired:
        return Reply{403, "the upload address has expired"};
    case FakePhotoStore::Grant::BadSignature:
        return Reply{403, "the upload address is not signed for this photo"};
    }
    m_photos->Put(photoId, request.body);
    return Reply{201, ""};
}

FakeWebServer::Reply FakeWebServer::AnswerPhoto(const httplib::Request& request, const FakeWebAnswer& /*script*/)
{
    // "/photos/42" gives "42", the id under which AnswerPhotoUpload put the bytes.
    const std::string_view prefix = "/photos/";
    auto photo = m_photos->Get(request.path.substr(prefix.size()));
    if (!photo)
        return Reply{404, "no such photo"};
    return Reply{200, std::move(*photo)};
}

// Only an unreadable body is an HTTP error. A refused API key and the scripted outcomes travel as
// a status inside a 200 answer, and the key is checked first, so a script cannot override
// UNAUTHORIZED.
FakeWebServer::Reply FakeWebServer::AnswerGuestToken(const httplib::Request& request, const FakeWebAnswer& script)
{
    const auto parsed = CreateGuestLoginSecretTokenRequestProto::ParseFrom(std::string_view(request.body));
    if (!parsed)
        return Reply{400, "the body is not a CreateGuestLoginSecretTokenRequestProto"};
    CreateGuestLoginSecretTokenResponseProto answer;
    if (!m_accounts->AcceptsApiKey(parsed->ApiKey))
        answer.Status = GuestTokenStatus::UNAUTHORIZED;
    else
    {
        // The scripted number is cast unchecked, so a script can also send a status the enum does
        // not name. A secret is issued only for SUCCESS, and EmptyValue leaves it out even then.
        answer.Status = static_cast<GuestTokenStatus>(script.Status);
        if (answer.Status == GuestTokenStatus::SUCCESS && !script.EmptyValue)
            answer.Secret = m_accounts->IssueGuestSecret(parsed->DeviceId);
    }
    return Reply{200, answer.ToByteArray()};
}

FakeWebServer::Reply FakeWebServer::AnswerGoogleToken(const httplib::Request& request, const FakeWebAnswer& script)
{
    // httplib reads a form body into the parameters, every key and value decoded.
    const auto field = [&](const char* name)
    {
        return request.get_param_value(name);
    };
    // All three are needed: a refresh without client_id, for instance, gets the 400.
    if (field("grant_type") != "refresh_token" || field("refresh_token").empty() || field("client_id").empty())
        return Reply{400, R"({"error":"invalid_request"})"};
    nlohmann::json answer = {{"token_type", "Bearer"}, {"expires_in", kGoogleIdTokenLifetimeSeconds}};
    // EmptyValue drops the "id_token" key altogether instead of sending it empty. The token's
    // expiry uses the same lifetime as "expires_in": at store time 1000, a lifetime of 3600 would
    // give 4600.
    if (!script.EmptyValue)
        answer["id_token"] = Engine::FixtureTokens::MakeGoogleIdToken(
            Engine::FixtureTokens::kGoogleFixtureEmail, m_accounts->NowUnixSeconds() + kGoogleIdTokenLifetimeSeconds);
    return Reply{200, answer.dump()};
}

// Both Apple endpoints go to one service object, which works on the same account store as the
// guest tokens.
FakeWebServer::Reply FakeWebServer::AnswerAppleAuth(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_apple->AnswerAuth(request, script);
}

FakeWebServer::Reply FakeWebServer::AnswerAppleValidate(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_apple->AnswerValidate(request, script);
}

// The four KidSafe endpoints share one service object, also built on m_accounts.
FakeWebServer::Reply FakeWebServer::AnswerKidSafeChildAge(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_kidSafe->AnswerChildAge(request, script);
}

FakeWebServer::Reply FakeWebServer::AnswerKidSafeToken(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_kidSafe->AnswerToken(request, script);
}

FakeWebServer::Reply FakeWebServer::AnswerKidSafeAuthorise(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_kidSafe->AnswerAuthorise(request, script);
}

FakeWebServer::Reply FakeWebServer::AnswerAnalyticsUpload(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_analytics->AnswerUpload(request, script);
}

// The script is not passed on, so only the faults that Handle plays itself have an effect on this
// endpoint.
FakeWebServer::Reply FakeWebServer::AnswerLogUpload(const httplib::Request& request, const FakeWebAnswer&)
{
    return m_logs->Answer(request);
}

// Goes to the same gateway object as the uploads; it is built without the account store.
FakeWebServer::Reply FakeWebServer::AnswerAnalyticsSettings(const httplib::Request& request,
                                                            const FakeWebAnswer& script)
{
    return m_analytics->AnswerSettings(request, script);
}

FakeWebServer::Reply FakeWebServer::AnswerKidSafeActivate(const httplib::Request& request, const FakeWebAnswer& script)
{
    return m_kidSafe->AnswerActivate(request, script);
}

} // namespace Ruvadi::Plugin::FakeGame
