#include "plugin/fakegame/web/FakeLogCollector.h"

#include "core/BuildConstants.h"
#include "core/LogSignature.h"
#include "engine/loopback/LoopbackServer.h"

#include <string_view>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{

FakeLogCollector::FakeLogCollector() : m_key(Core::BuildConstants::LogServiceAPIKey()) {}

void FakeLogCollector::SetKey(std::string key)
{
    std::lock_guard lock(m_mutex);
    m_key = std::move(key);
}

FakeWebReply FakeLogCollector::Answer(const httplib::Request& request)
{
    std::lock_guard lock(m_mutex);
    const std::string signature = request.get_header_value(kSignatureHeader);
    if (signature.empty() || signature != Core::LogUploadSignature(m_key, request.body))
    {
        ++m_refused;
        return FakeWebReply{403, "the signature is not the log service's"};
    }
    const std::string_view body = request.body;
    constexpr std::string_view start = kBatchHeaderStart;
    const std::size_t idEnd = body.starts_with(start) ? body.find(']', start.size()) : std::string_view::npos;
    if (idEnd == std::string_view::npos)
    {
        ++m_refused;
        return FakeWebReply{400, "the body has no batch header"};
    }
    m_batches.push_back(Batch{std::string(body.substr(start.size(), idEnd - start.size())), request.body});
    return FakeWebReply{200, {}};
}

std::vector<FakeLogCollector::Batch> FakeLogCollector::Batches() const
{
    std::lock_guard lock(m_mutex);
    return m_batches;
}

std::int32_t FakeLogCollector::Refused() const
{
    std::lock_guard lock(m_mutex);
    return m_refused;
}

} // namespace Ruvadi::Plugin::FakeGame
