#pragma once
// An application rate that grants tickets only while the device reaches the network through a local area network;
// its blocking claim tests reachability once per update interval until it does. The pause between two tests is
// injectable; by default it waits on the claim's holder where the native library can withdraw a claim (our
// stand-in does, when the session ends), so a claim that waits offline ends with the session, granting nothing; a
// library without that wait gets a plain sleep. Every chunk gets the same answer. The claims run on the library's
// threads; the reachability query given must be safe to call from them.
//
//     WifiOnlyRate rate(std::chrono::seconds(5), [&network] { return network.Load(); });

#include "arupload/ApplicationRate.h"
#include "engine/NetworkReachability.h"

#include <chrono>
#include <functional>

namespace Chaffwind
{

class WifiOnlyRate : public ApplicationRate
{
public:
    using Reachability = std::function<Ruvadi::Engine::InternetReachability()>;
    // Waits up to the interval; true when the claim was withdrawn and the wait must end without a ticket.
    using Pause = std::function<bool(RateTicketReturn& claim, std::chrono::milliseconds interval)>;

    // The longest pause a claim takes between two tests, in milliseconds.
    static constexpr std::int64_t kMaxUpdateMilliseconds = 2147483647;

    WifiOnlyRate(std::chrono::nanoseconds updateTime, Reachability reachability, Pause pause = LibraryPause());
    // The links end before the reachability and the pause go: a claim running on a library thread finishes first.
    ~WifiOnlyRate() override { Dispose(); }

    // True exactly when the network is reached through a local area network.
    [[nodiscard]] bool areFreeTickets() override;
    // Tests, pausing _updateTime between tests while there is no local area network, then claims without waiting
    // (which tests once more). An interval outside 0 to kMaxUpdateMilliseconds is refused at the first pause.
    void applicationClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                RateTicketReturn& rateTicketReturn) override;
    // A new plain ticket handed over when areFreeTickets holds; nothing otherwise.
    void applicationTryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                   RateTicketReturn& rateTicketReturn) override;

    // The library's withdrawal wait when it offers one, else a sleep of the calling thread.
    [[nodiscard]] static Pause LibraryPause();

private:
    std::chrono::nanoseconds _updateTime;
    Reachability m_reachability;
    Pause m_pause;
};

} // namespace Chaffwind
