#include "economy/storescreens/StoreImageDownload.h"

#include "core/Singleton.h"
#include "economy/storescreens/StoreImageAddress.h"
#include "economy/storescreens/StoreLog.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "engine/TextureRequest.h"
#include "ui/framework/controls/IUIWebSettings.h"

#include <algorithm>
#include <utility>

namespace Corvane::Store
{

namespace
{

// The request to send, or null (with the error logged) for an address that is not http or https.
std::unique_ptr<Ruvadi::Engine::TextureRequest> MakeRequest(const std::string& url)
{
    const auto secured = StoreImageAddress::Secure(url);
    if (!secured)
    {
        StoreLog().Error("Error in loading store image: the address is not http or https");
        return nullptr;
    }
    auto request = Ruvadi::Engine::TextureRequest::Get(*secured);
    std::size_t maxBytes = StoreImageDownload::kMaxBytes;
    // Get: none, as for the UI's downloads: the system's roots and the store's own size limit
    if (const auto* settings = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIWebSettings>::Get())
    {
        if (auto caFile = settings->TrustedCaFile(); !caFile.empty())
            request->SetCaCertificateFile(std::move(caFile));
        maxBytes = std::min(maxBytes, settings->MaxResponseBytes());
    }
    request->SetMaxResponseBytes(maxBytes);
    request->SetTimeoutSeconds(StoreImageDownload::kTimeoutSeconds);
    return request;
}

// The texture of a finished request, or null with the error logged.
std::shared_ptr<Ruvadi::Engine::Texture2D> Outcome(const Ruvadi::Engine::TextureRequest& request)
{
    if (request.Result() == Ruvadi::Engine::TextureRequestResult::Success && request.Texture() != nullptr)
        return request.Texture();
    StoreLog().Error("Error in loading store image: {0}", request.Error());
    return nullptr;
}

// The download's steps: send, then one step a frame until the request is done, then hand on the outcome. The
// request is the routine's: stopping the routine early destroys it, which ends the transfer.
class DownloadRoutine final : public Corvane::Moravel::Scheduler::IRoutine
{
public:
    DownloadRoutine(Ruvadi::Engine::Runtime& runtime, std::string url, StoreImageDownload::Done onDone)
        : m_runtime(runtime), m_url(std::move(url)), m_onDone(std::move(onDone))
    {
    }

    bool MoveNext() override
    {
        if (m_finished)
            return false;
        if (!m_sent)
        {
            m_sent = true;
            m_request = MakeRequest(m_url);
            if (m_request != nullptr)
            {
                m_request->Send(m_runtime, {});
                return true;
            }
        }
        else if (m_request != nullptr && !m_request->IsDone())
            return true;
        std::shared_ptr<Ruvadi::Engine::Texture2D> texture = m_request != nullptr ? Outcome(*m_request) : nullptr;
        m_request.reset();
        m_finished = true;
        if (auto done = std::move(m_onDone))
            done(std::move(texture));
        return false;
    }
    [[nodiscard]] Corvane::Moravel::Scheduler::ISchedule* Current() const override
    {
        return m_finished ? nullptr : &Corvane::Helper::Scheduler::Schedule::NextFrame;
    }

private:
    Ruvadi::Engine::Runtime& m_runtime;
    std::string m_url;
    StoreImageDownload::Done m_onDone;
    std::unique_ptr<Ruvadi::Engine::TextureRequest> m_request;
    bool m_sent = false;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<Corvane::Moravel::Scheduler::IRoutine> StoreImageDownload::Run(Ruvadi::Engine::Runtime& runtime,
                                                                               std::string url, Done onDone)
{
    return std::make_unique<DownloadRoutine>(runtime, std::move(url), std::move(onDone));
}

} // namespace Corvane::Store
