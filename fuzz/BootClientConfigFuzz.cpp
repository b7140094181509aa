// Feeds arbitrary bytes to the client-configuration query as the body of a successful answer: nothing crashes,
// only a host with an optional port is ever stored, and the query is done only with an active server and a host.

#include "boot/ClientConfigManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

using namespace Ruvadi;

class Answered final : public Boot::IClientConfigRequest
{
public:
    explicit Answered(std::string body) : m_body(std::move(body)) {}
    Result GetResult() const override { return Result::Success; }
    const std::string& Text() const override { return m_body; }

private:
    std::string m_body;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Boot::Testing::RecordingSystemManager systems;
    const auto swap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    const std::string body(reinterpret_cast<const char*>(data), size);
    Boot::ClientConfigManager manager([&body](const Boot::ClientConfigQuery&)
                                      { return std::make_unique<Answered>(body); });

    using Status = Boot::IClientConfigService::ServerStatus;
    // The answer is read in the first call; the second is the first frame of whatever follows.
    for (const float frameTime : {0.0f, 0.5f})
    {
        const bool done = manager.Startup(frameTime) == Core::RepeatCall::Done;
        const std::string url = manager.GetServerUrl();
        if (!url.empty() && !Boot::ClientConfigManager::IsServerHost(url))
            __builtin_trap();
        const Status status = manager.GetServerStatus();
        if (done &&
            (url.empty() || status == Status::NOT_SET || status == Status::OFFLINE || status == Status::UPGRADE_CLIENT))
            __builtin_trap();
        if (done)
            break;
    }
    return 0;
}
