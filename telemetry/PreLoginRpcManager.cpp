#include "telemetry/PreLoginRpcManager.h"

#include "core/Format.h"
#include "engine/WebRequest.h"

#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

using Ruvadi::Core::ErrorCode;
using Body = Ruvadi::Core::Result<std::string>;

namespace
{
// The names of the statuses a gateway or a proxy in front of it gives, as the error line shows them.
std::string StatusName(long status)
{
    struct Named
    {
        long Status;
        const char* Name;
    };
    static constexpr Named kNames[] = {
        {301, "MovedPermanently"},
        {302, "Redirect"},
        {303, "SeeOther"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {408, "RequestTimeout"},
        {411, "LengthRequired"},
        {413, "RequestEntityTooLarge"},
        {415, "UnsupportedMediaType"},
        {429, "TooManyRequests"},
        {500, "InternalServerError"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
    };
    for (const auto& named : kNames)
        if (named.Status == status)
            return named.Name;
    return std::to_string(status);
}

std::string RefusalOf(const std::string& endpoint)
{
    if (endpoint.empty())
        return "no analytics endpoint is configured; nothing is sent";
    if (!endpoint.starts_with("https://"))
        return "the analytics endpoint is not an https:// URL; nothing is sent";
    return {};
}
} // namespace

struct PreLoginRpcManager::State : std::enable_shared_from_this<State>
{
    enum class Kind
    {
        Post,
        Get,
    };
    // One exchange across its attempts.
    struct Exchange
    {
        Kind What = Kind::Post;
        std::string Body;
        BodyCheck Check;
        Completion Done;
        std::int32_t Retry = 0;
        std::stop_token Cancel;
        std::atomic<bool> Finished = false; // the completion has been claimed
        // Both under WaitLock. Set while a wait between attempts is pending: whoever clears it (the timer's firing
        // or a cancel) resumes the exchange. The timer is owned by the transport's list of waits.
        bool Waiting = false;
        std::weak_ptr<IPeriodicTimer> Wait;
        std::unique_ptr<std::stop_callback<std::function<void()>>> OnCancel;
    };

    State(PreLoginTransportOptions options, Corvane::Platform::Mirrin::Tasks::Executor executor, TimerFactory timers,
          const Logging::LogService* logService)
        : Options(std::move(options)), RetryCount(Options.RetryCount), Logger(Logging::LogOptions::Basic, logService),
          Executor(std::move(executor)), Timers(std::move(timers)), Refusal(RefusalOf(Options.EndpointUrl))
    {
    }

    void Start(std::shared_ptr<Exchange> exchange)
    {
        if (!Refusal.empty())
        {
            Logger.Warn("PreLoginRpcManager: {0}", Refusal);
            Finish(*exchange, Body::Fail(ErrorCode::Unsupported, Refusal));
            return;
        }
        if (exchange->Cancel.stop_requested())
        {
            Finish(*exchange, Cancelled());
            return;
        }
        // Weak both ways: the exchange owns the callback, and a stop after the transport went does nothing.
        std::weak_ptr<State> weak = weak_from_this();
        exchange->OnCancel = std::make_unique<std::stop_callback<std::function<void()>>>(
            exchange->Cancel, std::function<void()>(
                                  [weak, weakExchange = std::weak_ptr<Exchange>(exchange)]
                                  {
                                      const auto self = weak.lock();
                                      const auto alive = weakExchange.lock();
                                      if (self && alive)
                                          self->OnCancelRequested(alive);
                                  }));
        Dispatch(exchange);
    }

    [[nodiscard]] static Body Cancelled() { return Body::Fail(ErrorCode::Cancelled, std::string(kCancelledMessage)); }

    // On the cancelling thread. An attempt in flight is aborted through its request and finishes the exchange
    // itself; a pending wait is stopped and the exchange resumed at once, so it finishes on a worker.
    void OnCancelRequested(const std::shared_ptr<Exchange>& exchange)
    {
        std::shared_ptr<IPeriodicTimer> wait;
        {
            std::lock_guard lock(WaitLock);
            if (!exchange->Waiting)
                return;
            exchange->Waiting = false;
            wait = exchange->Wait.lock();
            exchange->Wait.reset();
        }
        if (wait)
            wait->Stop();
        Dispatch(exchange);
    }

    // Hands the next attempt to the executor, counted in flight on the runtime from now on.
    void Dispatch(const std::shared_ptr<Exchange>& exchange)
    {
        std::weak_ptr<State> weak = weak_from_this();
        Executor(
            [weak, exchange, mark = std::make_shared<Ruvadi::Engine::WebRequest::InFlightMark>(Options.CountedOn)]
            {
                if (const auto self = weak.lock())
                    self->Attempt(exchange);
            });
    }

    void Attempt(const std::shared_ptr<Exchange>& exchange)
    {
        try
        {
            AttemptOnce(exchange);
        }
        catch (const std::exception& e)
        {
            Finish(*exchange, Body::Fail(ErrorCode::Internal, Ruvadi::Core::ExceptionText(e)));
        }
        catch (...)
        {
            Finish(*exchange, Body::Fail(ErrorCode::Internal, "unknown exception"));
        }
    }

    void AttemptOnce(const std::shared_ptr<Exchange>& exchange)
    {
        const bool post = exchange->What == Kind::Post;
        if (exchange->Cancel.stop_requested())
            return Finish(*exchange, Cancelled());
        if (post)
        {
            // Only a negative count gets here without an attempt.
            if (exchange->Retry > RetryCount.load())
                return Finish(*exchange, Body::Ok(std::string()));
            Logger.Info("SendAsync HttpWebResponse: retry #: {0}", exchange->Retry);
        }
        else
        {
            Logger.Info("GetAsync: starting request");
        }
        Body outcome = Exec(*exchange);
        if (!outcome && exchange->Cancel.stop_requested())
            return Finish(*exchange, Cancelled());
        if (outcome)
        {
            if (post)
                Logger.Info("SendAsync HttpWebResponse: response bytes are: ");
            return Finish(*exchange, std::move(outcome));
        }
        if (!post)
            Logger.Info("GetAsync: caught exception: {0}", outcome.Error().Message);
        if (exchange->Retry >= RetryCount.load())
        {
            if (post)
                return Finish(*exchange, Body::Fail(outcome.Error().Code, "Retry count exceeded"));
            return Finish(*exchange, std::move(outcome));
        }
        if (post)
            Logger.Info("SendAsync caught exception: {0}", outcome.Error().Message);
        ++exchange->Retry;
        WaitMs(exchange);
    }

    // One attempt; on the calling worker.
    Body Exec(const Exchange& exchange)
    {
        const bool post = exchange.What == Kind::Post;
        std::string url = Options.EndpointUrl + std::string(GATEWAY_PATH);
        if (!post)
            url += GET_SETTINGS_PATH;
        auto request = Ruvadi::Engine::WebRequest::Create(post ? "POST" : "GET", url);
        request->SetRequestHeader(std::string(API_KEY_HEADER), Options.Key);
        if (post)
        {
            request->SetRequestHeader("Content-Type", std::string(CONTENT_TYPE));
            request->SetUploadBody(exchange.Body);
        }
        request->SetCaCertificateFile(Options.CaFile);
        request->SetConnectTimeoutMs(Options.ConnectTimeoutMs);
        request->SetTotalTimeoutMs(Options.TotalTimeoutMs);
        request->SetMaxResponseBytes(kMaxAnswerBytes);
        if (post)
            Logger.Info("ExecRequestAsync: sent request: POST {0}", GATEWAY_PATH);
        const Ruvadi::Engine::WebResponse response = request->Perform(Options.CountedOn, exchange.Cancel);
        if (!response.Succeeded)
        {
            const std::string error = response.Error.empty() ? std::string("no answer") : response.Error;
            if (post)
                Logger.Info("ExecRequestAsync: caught exception: {0}", error);
            const bool timedOut = error.starts_with("timed out");
            return Body::Fail(timedOut ? ErrorCode::Timeout : ErrorCode::Io, error);
        }
        if (response.StatusCode / 100 != 2)
        {
            const std::string error = "the gateway answered HTTP " + std::to_string(response.StatusCode) + " (" +
                                      StatusName(response.StatusCode) + ")";
            if (post)
            {
                Logger.Info("ExecRequestAsync: status code: {0}", StatusName(response.StatusCode));
                Logger.Info("ExecRequestAsync: caught exception: {0}", error);
                // A server error raises the retries of this and every later exchange of this transport.
                if (response.StatusCode == 500)
                    RetryCount.store(kRetryCountAfterServerError);
            }
            return Body::Fail(ErrorCode::Io, error);
        }
        if (exchange.Check)
            if (const auto bad = exchange.Check(response.Body))
            {
                if (post)
                    Logger.Info("ExecRequestAsync: caught exception: {0}", *bad);
                return Body::Fail(ErrorCode::InvalidInput, *bad);
            }
        return Body::Ok(response.Body);
    }

    void WaitMs(const std::shared_ptr<Exchange>& exchange)
    {
        Logger.Info("WaitMs: {0}", Options.RetryDelayMs);
        std::weak_ptr<State> weak = weak_from_this();
        std::shared_ptr<IPeriodicTimer> timer = Timers(
            [weak, exchange]
            {
                const auto self = weak.lock();
                if (!self)
                    return;
                {
                    // A cancel that took the wait first has resumed the exchange already.
                    std::lock_guard lock(self->WaitLock);
                    if (!exchange->Waiting)
                        return;
                    exchange->Waiting = false;
                    exchange->Wait.reset();
                }
                self->Dispatch(exchange);
            });
        std::vector<std::shared_ptr<IPeriodicTimer>> done;
        {
            std::lock_guard lock(WaitLock);
            if (Closed)
                return;
            // Waits that fired are dropped here, outside their own firing.
            for (auto& wait : Waits)
                if (wait && !wait->IsRunning())
                    done.push_back(std::move(wait));
            std::erase(Waits, nullptr);
            exchange->Waiting = true;
            exchange->Wait = timer;
            timer->Change(Options.RetryDelayMs, 0);
            Waits.push_back(std::move(timer));
        }
        // A stop that came between the attempt and this wait found nothing to stop.
        if (exchange->Cancel.stop_requested())
            OnCancelRequested(exchange);
    }

    void Finish(Exchange& exchange, Body outcome)
    {
        if (exchange.Finished.exchange(true))
            return;
        auto done = std::move(exchange.Done);
        exchange.Done = nullptr;
        if (done)
            done(std::move(outcome));
    }

    void Close()
    {
        std::vector<std::shared_ptr<IPeriodicTimer>> waits;
        {
            std::lock_guard lock(WaitLock);
            Closed = true;
            waits.swap(Waits);
        }
        for (auto& wait : waits)
            wait->Stop();
    }

    const PreLoginTransportOptions Options;
    std::atomic<std::int32_t> RetryCount; // raised by a POST's error path, read by attempts on any thread
    Logging::InternalLogHandler Logger;
    Corvane::Platform::Mirrin::Tasks::Executor Executor;
    TimerFactory Timers;
    const std::string Refusal;
    std::mutex WaitLock; // guards Waits and Closed
    std::vector<std::shared_ptr<IPeriodicTimer>> Waits;
    bool Closed = false;
};

PreLoginRpcManager::PreLoginRpcManager(PreLoginTransportOptions options,
                                       Corvane::Platform::Mirrin::Tasks::Executor executor, TimerFactory timers,
                                       const Logging::LogService* logService)
    : m_state(std::make_shared<State>(std::move(options), std::move(executor), std::move(timers), logService))
{
    if (!m_state->Refusal.empty())
        m_state->Logger.Warn("PreLoginRpcManager: {0}", m_state->Refusal);
}

PreLoginRpcManager::~PreLoginRpcManager()
{
    m_state->Close();
}

void PreLoginRpcManager::Close()
{
    m_state->Close();
}

void PreLoginRpcManager::SendAsync(std::string requestBytes, BodyCheck check, std::stop_token cancelToken,
                                   Completion done)
{
    auto exchange = std::make_shared<State::Exchange>();
    exchange->What = State::Kind::Post;
    exchange->Body = std::move(requestBytes);
    exchange->Check = std::move(check);
    exchange->Cancel = std::move(cancelToken);
    exchange->Done = std::move(done);
    m_state->Start(std::move(exchange));
}

void PreLoginRpcManager::Get(std::stop_token cancelToken, Completion done)
{
    auto exchange = std::make_shared<State::Exchange>();
    exchange->What = State::Kind::Get;
    exchange->Cancel = std::move(cancelToken);
    exchange->Done = std::move(done);
    m_state->Start(std::move(exchange));
}

std::int32_t PreLoginRpcManager::RetryCount() const
{
    return m_state->RetryCount.load();
}

const std::string& PreLoginRpcManager::EndpointUrl() const
{
    return m_state->Options.EndpointUrl;
}

std::string PreLoginRpcManager::Refusal() const
{
    return m_state->Refusal;
}

} // namespace Corvane::Platform::Analytics::Telemetry
