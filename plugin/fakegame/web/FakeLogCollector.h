#pragma once
// The game server's log collector on the fake web side ("/plfe/logging"): a POST whose "API-SIGNATURE" header is the
// log-service key's signature of its body (Core::LogUploadSignature) and whose body opens with the batch header
// "[CLIENT_LOG][run id][...]" is kept as one batch and answered 200 with an empty body; a missing or wrong signature
// is refused with 403, a body without the header with 400, and nothing is kept. Answers run on the server's threads;
// the rest may be called from any thread.
//
//     web->Logs().SetKey(key);                  // the build's log-service key by default
//     for (const auto& batch : web->Logs().Batches())
//         use(batch.RunId, batch.Body);

#include "plugin/fakegame/web/FakeWebReply.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace httplib
{
struct Request;
}

namespace Ruvadi::Plugin::FakeGame
{

class FakeLogCollector
{
public:
    static constexpr const char* kSignatureHeader = "API-SIGNATURE";
    static constexpr const char* kBatchHeaderStart = "[CLIENT_LOG][";

    struct Batch
    {
        std::string RunId; // the header's first field
        std::string Body;  // as received
    };

    FakeLogCollector();

    void SetKey(std::string key);
    [[nodiscard]] FakeWebReply Answer(const httplib::Request& request);

    // Every batch answered 200, in arrival order.
    [[nodiscard]] std::vector<Batch> Batches() const;
    // Requests refused for a missing or wrong signature or a body without the batch header.
    [[nodiscard]] std::int32_t Refused() const;

private:
    mutable std::mutex m_mutex;
    std::string m_key;
    std::vector<Batch> m_batches;
    std::int32_t m_refused = 0;
};

} // namespace Ruvadi::Plugin::FakeGame
