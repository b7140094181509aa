/*
 * Grants tickets according to a reachability query supplied by the caller. The blocking claim
 * loops over test and pause until the network fits or the pause reports a withdrawal, then leaves
 * the granting to the non-blocking claim. The pause is chosen when the rate is built, from what
 * the loaded library exports.
 */
#include "arupload/WifiOnlyRate.h"

#include "arupload/ChaffwindLibrary.h"
#include "arupload/NativeFailure.h"

#include <dlfcn.h>
#include <thread>

namespace Chaffwind
{

namespace
{

// Our stand-in's extension: waits on a claim's holder until the library withdraws it or the time is up.
using WaitWithdrawnFn = std::uint8_t (*)(ChaffwindRateTicketReturn* holder, std::int32_t milliseconds);
constexpr const char* kWaitWithdrawnName = "Chaffwind_RateTicketReturn_waitWithdrawn";

} // namespace

WifiOnlyRate::WifiOnlyRate(std::chrono::nanoseconds updateTime, Reachability reachability, Pause pause)
    : ApplicationRate(ApplicationRateOverrides{
          .Process = false, .AreFreeTickets = true, .ApplicationClaimTicket = true, .ApplicationTryClaimTicket = true}),
      _updateTime(updateTime), m_reachability(std::move(reachability)), m_pause(std::move(pause))
{
}

WifiOnlyRate::Pause WifiOnlyRate::LibraryPause()
{
    // Looked up at run time because the symbol is optional; with no library or no such symbol the
    // wait is null and the sleep is used.
    void* library = ChaffwindLibrary::LibraryHandle();
    const auto wait =
        library == nullptr ? nullptr : reinterpret_cast<WaitWithdrawnFn>(dlsym(library, kWaitWithdrawnName));
    if (wait == nullptr)
        return [](RateTicketReturn& /*claim*/, std::chrono::milliseconds interval)
        {
            // A plain sleep cannot notice a withdrawal, so it reports false and the claim goes on
            // testing.
            std::this_thread::sleep_for(interval);
            return false;
        };
    return [wait](RateTicketReturn& claim, std::chrono::milliseconds interval)
    {
        // The narrowing loses nothing for intervals from applicationClaimTicket, which checks the
        // range before it pauses.
        return wait(RateTicketReturn::getCPtr(&claim), static_cast<std::int32_t>(interval.count())) != 0;
    };
}

bool WifiOnlyRate::areFreeTickets()
{
    // Without a reachability query the answer is false, so no ticket is granted.
    return m_reachability && m_reachability() == Ruvadi::Engine::InternetReachability::ReachableViaLocalAreaNetwork;
}

void WifiOnlyRate::applicationClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                          RateTicketReturn& rateTicketReturn)
{
    while (!areFreeTickets())
    {
        // Fractions of a millisecond are dropped.
        const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(_updateTime);
        // Tested after the conversion, which truncates toward zero: 1,500,000 ns becomes 1 ms, and
        // 999,999 ns becomes 0, which is accepted and pauses for no time. The check runs only when
        // a pause is needed, so a claim that finds the network at once never reaches it.
        if (interval.count() < 0 || interval.count() > kMaxUpdateMilliseconds)
            throw NativeFailure(FailureKind::ArgumentOutOfRange,
                                "the update interval lies outside 0 to 2147483647 milliseconds", "updateTime");
        if (m_pause && m_pause(rateTicketReturn, interval))
            return; // withdrawn: the session ended, no ticket
    }
    // The network is tested again in there; if it dropped since the loop ended, the claim returns
    // without a ticket.
    applicationTryClaimTicket(chunkRequest, rateTicketReturn);
}

void WifiOnlyRate::applicationTryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& /*chunkRequest*/,
                                             RateTicketReturn& rateTicketReturn)
{
    if (!areFreeTickets())
        return;
    RateTicket ticket;
    rateTicketReturn.ret(ticket);
    // The handle goes here whether ret succeeded or raised; the holder keeps its own reference.
}

} // namespace Chaffwind
