#pragma once
// The fake servers' HTTPS side: one loopback TLS server on 127.0.0.1 and a free port, with a certificate made fresh
// at each start, answering the client-configuration service's and the login front end's endpoints (and the portrait
// CDN's pictures) from a route table over the shared account store. Each endpoint's next answers can be scripted (a
// status of its own, an empty value, a text of the script's own, HTTP 500, a body that does not parse, a stall that
// lasts until the server stops, a slow answer, an oversized body). Started in-process by the app and by tests; its
// requests are answered on the server's threads, everything else may be called from any thread.
//
//     auto web = FakeWebServer::Start(dataFolder + "/fake-web", accounts);
//     creator = GuestTokenCreatorServer("https://" + (*web)->Host() + "/plfe", apiKey, deviceId, (*web)->CaFile());
//     for (const auto& line : (*web)->TakeRequestLines())   // each frame, on the main thread
//         print(line);                                      // "fake web: POST /plfe/guesttoken -> 200"

#include "core/Result.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakePhotoStore.h"
#include "plugin/fakegame/web/FakeWebReply.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib
{
struct Request;
struct Response;
} // namespace httplib

namespace Ruvadi::Engine::Loopback
{
class LoopbackCertificate;
class LoopbackServer;
} // namespace Ruvadi::Engine::Loopback

namespace Ruvadi::Plugin::FakeGame
{

class FakeAnalyticsGateway;
class FakeAppleAuthService;
class FakeContentStore;
class FakeKidSafeService;
class FakeLogCollector;
class FakeObjectStore;

// A scripted answer of one endpoint.
struct FakeWebAnswer
{
    enum class Fault
    {
        None,       // the endpoint answers with Status
        HttpError,  // HTTP 500
        HttpStatus, // the HTTP status in Status, with a plain text body
        Unparsable, // HTTP 200 with a body that is not the endpoint's answer message
        Stall,      // no answer until the server stops (past any client's limit)
        Close,      // HTTP 200 headers announcing a body, then the connection closes without it
        Slow,       // the endpoint's own answer, after DelayMs (sooner when the server stops)
        Oversized,  // HTTP 200 with a body of BodyBytes bytes of the answer's type that is no answer
    };
    Fault Kind = Fault::None;
    std::int32_t Status = 1; // the endpoint's own status value (for the guest token: 1 SUCCESS, 4 DISABLED, ...)
    bool EmptyValue = false; // the status without the value it normally carries (SUCCESS without a secret)
    // For an endpoint whose status is text (the configuration answer's "serverStatus"): this text in place of the
    // status's name.
    std::optional<std::string> StatusText;
    // This value in place of the one the endpoint normally gives (the configuration answer's "serverURL").
    std::optional<std::string> Value;
    int DelayMs = 0;           // Slow: how long the answer waits
    std::size_t BodyBytes = 0; // Oversized: the size of the body

    [[nodiscard]] static FakeWebAnswer WithStatus(std::int32_t status, bool emptyValue = false)
    {
        return FakeWebAnswer{Fault::None, status, emptyValue, std::nullopt, std::nullopt, 0, 0};
    }
    [[nodiscard]] static FakeWebAnswer WithFault(Fault fault)
    {
        return FakeWebAnswer{fault, 1, false, std::nullopt, std::nullopt, 0, 0};
    }
    [[nodiscard]] static FakeWebAnswer WithHttpStatus(std::int32_t httpStatus)
    {
        return FakeWebAnswer{Fault::HttpStatus, httpStatus, false, std::nullopt, std::nullopt, 0, 0};
    }
    [[nodiscard]] static FakeWebAnswer WithStatusText(std::string text)
    {
        return FakeWebAnswer{Fault::None, 1, false, std::move(text), std::nullopt, 0, 0};
    }
    [[nodiscard]] static FakeWebAnswer WithValue(std::int32_t status, std::string value)
    {
        return FakeWebAnswer{Fault::None, status, false, std::nullopt, std::move(value), 0, 0};
    }
    [[nodiscard]] static FakeWebAnswer Slow(int delayMs)
    {
        FakeWebAnswer answer = WithFault(Fault::Slow);
        answer.DelayMs = delayMs;
        return answer;
    }
    [[nodiscard]] static FakeWebAnswer Oversized(std::size_t bodyBytes)
    {
        FakeWebAnswer answer = WithFault(Fault::Oversized);
        answer.BodyBytes = bodyBytes;
        return answer;
    }
};

class FakeWebServer
{
public:
    // The client-configuration service: POST of {"clientOs":"android","clientVersion":...} as JSON.
    static constexpr const char* kClientConfigPath = "/ccs";
    static constexpr const char* kGuestTokenPath = "/plfe/guesttoken";
    // Google's OAuth 2 token endpoint (the refresh-token grant of the desktop token path).
    static constexpr const char* kGoogleTokenPath = "/oauth2/v4/token";
    // The maker's delete-account ticket service: the release and the development endpoint.
    static constexpr const char* kDeleteTicketPath = "/crm/delete-account-ticket";
    static constexpr const char* kDeleteTicketDevPath = "/crm/dev/delete-account-ticket";
    // The lifetime of the id tokens that the Google token endpoint issues.
    static constexpr std::int64_t kGoogleIdTokenLifetimeSeconds = 60 * 60;
    // The login front end's Apple exchanges (FakeAppleAuthService).
    static constexpr const char* kAppleAuthPath = "/plfe/apple-auth/auth";
    static constexpr const char* kAppleValidatePath = "/plfe/apple-auth/validate";
    // The kid-safe account service (FakeKidSafeService); "{id}" stands for one path segment.
    static constexpr const char* kKidSafeChildAgePath = "/v1/countries/child-age";
    static constexpr const char* kKidSafeTokenPath = "/oauth/token";
    static constexpr const char* kKidSafeAuthorisePath = "/oauth/authorise";
    static constexpr const char* kKidSafeActivatePath = "/v1/users/{id}/apps";
    // The analytics gateway of the pre-login telemetry (FakeAnalyticsGateway): the upload and the settings.
    static constexpr const char* kAnalyticsUploadPath = "/gateway/client-telemetry-v2";
    static constexpr const char* kAnalyticsSettingsPath = "/gateway/client-telemetry-v2/settings";
    // The game server's log collector (FakeLogCollector): the client's signed log batches.
    static constexpr const char* kLogUploadPath = "/plfe/logging";
    // The maker's shared-login settings file (FakeSharedLoginSettings.cpp), at its release and development hosts
    // alike: the fixture "SharedLoginSettings" of the fake game data.
    static constexpr const char* kSharedLoginSettingsPath = "/prod/output_proto_path.pb";
    // The players' portraits as the CDN serves them: any player's path ("{path}" stands for one or more segments)
    // gives the same 64 x 64 picture of kPortraitColour.
    static constexpr const char* kPortraitPath = "/portraits/{path}.png";
    static constexpr int kPortraitSize = 64;
    struct Rgb
    {
        int R = 0;
        int G = 0;
        int B = 0;
    };
    static constexpr Rgb kPortraitColour{20, 160, 90};
    // The social service's photo storage (FakePhotoStore, shared with the fake social service): the PUT to a signed
    // upload address keeps its body when its "Content-Type" header is empty (201; a request naming a type gets 400;
    // cpp-httplib 0.11 reads an empty header as none, so a missing one passes too) and its "expires" and "signature"
    // are the store's for the photo and not yet past (else 403, nothing kept), and the photo's transient address
    // gives the kept bytes as PNG (404 when none).
    static constexpr const char* kPhotoUploadPath = "/photos/upload/{id}";
    static constexpr const char* kPhotoPath = "/photos/{id}";
    // The store's item pictures (FakeWebStorePictures.cpp): "/store/NAME.png", NAME one segment of letters, digits,
    // '_' and '-', gives a 64 x 64 picture whose colours follow from NAME (StorePictureColour), so each item looks
    // its own and the same on every run.
    static constexpr const char* kStorePicturePath = "/store/{id}.png";
    // The newsfeed's thumbnails: "/news/NAME.png", drawn as the store's pictures are.
    static constexpr const char* kNewsPicturePath = "/news/{id}.png";
    static constexpr int kStorePictureSize = 64;
    [[nodiscard]] static Rgb StorePictureColour(std::string_view name);

    // The game server's host name in the configuration answer (see ServerHost).
    static constexpr const char* kServerHostName = "fake-servers.ruvadi.test";

    // The longest request body the server reads: an upload's largest chunk (64 MiB) with room to spare for its
    // request. A longer body is answered 413 unread, as the loopback server answers any body above its bound.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024 + 64 * 1024;

    // Makes a fresh certificate for 127.0.0.1 and kServerHostName in certFolder (created 0700 when missing; the
    // certificate files go when the server stops) and starts the server. Fails when the certificate cannot be written
    // or no port bound.
    [[nodiscard]] static Core::Result<std::unique_ptr<FakeWebServer>> Start(const std::string& certFolder,
                                                                            std::shared_ptr<FakeAccountStore> accounts);
    // Releases every stalled request, then stops the server and waits for its threads.
    ~FakeWebServer();
    FakeWebServer(const FakeWebServer&) = delete;
    FakeWebServer& operator=(const FakeWebServer&) = delete;

    // "127.0.0.1:{port}".
    [[nodiscard]] std::string Host() const;
    // The name the configuration answer gives the game server: "fake-servers.ruvadi.test:{port}". The name is not a
    // developer's local server to the client (its environment rule), and it is nobody's on the network: the client
    // reaches it through its web requests' resolve list (kServerHostName to 127.0.0.1), and the certificate names it.
    [[nodiscard]] std::string ServerHost() const;
    [[nodiscard]] int Port() const;
    // The PEM file the client must trust for this server.
    [[nodiscard]] std::string CaFile() const;
    // One line per request answered (or stalled) since the last call, in arrival order:
    // "fake web: POST /plfe/guesttoken -> 200" ("-> stalled" for a stall).
    [[nodiscard]] std::vector<std::string> TakeRequestLines();
    // Requests received whose answer is being made; a stalled request does not count, since no answer comes.
    [[nodiscard]] std::size_t RequestsInFlight() const;
    // Requests held by a stall.
    [[nodiscard]] std::size_t StalledRequests() const;

    // The next answers of the endpoint at path, in order; once they are used it answers normally again.
    void Script(std::string_view path, std::vector<FakeWebAnswer> answers);

    [[nodiscard]] FakeAccountStore& Accounts() { return *m_accounts; }
    [[nodiscard]] FakeKidSafeService& KidSafe() { return *m_kidSafe; }
    [[nodiscard]] FakeAppleAuthService& Apple() { return *m_apple; }
    [[nodiscard]] FakeAnalyticsGateway& Analytics() { return *m_analytics; }
    [[nodiscard]] FakeLogCollector& Logs() { return *m_logs; }
    // The remote content store (FakeContentStore), served under "/content/".
    [[nodiscard]] FakeContentStore& Content() { return *m_content; }
    // The cloud object store (FakeObjectStore), served under "/storage/".
    [[nodiscard]] FakeObjectStore& Storage() { return *m_storage; }
    // The photos uploaded to the storage routes; the fake social service hands out their addresses.
    [[nodiscard]] const std::shared_ptr<FakePhotoStore>& Photos() const { return m_photos; }

private:
    using Reply = FakeWebReply;
    using Answer = Reply (FakeWebServer::*)(const httplib::Request& request, const FakeWebAnswer& script);
    // One endpoint: its path, the method and content type it takes (none for a GET), the content type of its answer,
    // and its answer.
    struct Route
    {
        std::string_view Path;
        std::string_view Method;
        std::string_view ContentType;
        std::string_view AnswerType;
        Answer Respond;
    };
    static const Route kRoutes[];

    explicit FakeWebServer(std::shared_ptr<FakeAccountStore> accounts);
    void Dispatch(const httplib::Request& request, httplib::Response& response); // server threads
    void Handle(const httplib::Request& request, httplib::Response& response);
    [[nodiscard]] FakeWebAnswer NextAnswer(std::string_view path);
    void StallUntilStopped(const httplib::Request& request);
    void WaitUnlessStopped(int delayMs);
    void Finish(const httplib::Request& request, const std::string& outcome);

    Reply AnswerClientConfig(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerGuestToken(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerGoogleToken(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerDeleteTicket(const httplib::Request& request, const FakeWebAnswer& script); // FakeWebTicketService.cpp
    Reply AnswerAppleAuth(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerAppleValidate(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerKidSafeChildAge(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerKidSafeToken(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerKidSafeAuthorise(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerKidSafeActivate(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerAnalyticsUpload(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerAnalyticsSettings(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerLogUpload(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerSharedLoginSettings(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerPortrait(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerPhotoUpload(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerPhoto(const httplib::Request& request, const FakeWebAnswer& script);
    Reply AnswerStorePicture(const httplib::Request& request, const FakeWebAnswer& script); // FakeWebStorePictures.cpp
    void ServeContent(const httplib::Request& request, httplib::Response& response);        // FakeContentStore.cpp
    void ServeStorage(const httplib::Request& request, httplib::Response& response);        // FakeObjectStore.cpp

    std::shared_ptr<FakeAccountStore> m_accounts;
    std::unique_ptr<FakeKidSafeService> m_kidSafe;
    std::unique_ptr<FakeAppleAuthService> m_apple;
    std::unique_ptr<FakeAnalyticsGateway> m_analytics;
    std::unique_ptr<FakeLogCollector> m_logs;
    std::unique_ptr<FakeContentStore> m_content;
    std::unique_ptr<FakeObjectStore> m_storage;
    std::shared_ptr<FakePhotoStore> m_photos = std::make_shared<FakePhotoStore>();
    std::unique_ptr<Engine::Loopback::LoopbackCertificate> m_certificate;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stopping = false;
    std::map<std::string, std::deque<FakeWebAnswer>, std::less<>> m_scripts;
    std::vector<std::string> m_lines;
    std::size_t m_inFlight = 0;
    std::size_t m_stalled = 0;
    std::atomic<std::int64_t> m_ticketsCreated{0};
    // Last, so it is stopped before anything its threads use goes.
    std::unique_ptr<Engine::Loopback::LoopbackServer> m_server;
};

} // namespace Ruvadi::Plugin::FakeGame
