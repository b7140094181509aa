/*
 * Forwards each operation of a wrapped rate to one library call on the address its handle holds,
 * and raises what the library reported once the call has returned. Both claims wrap the ticket
 * before raising, so if a failure is thrown, unwinding destroys the wrapper and gives its
 * reference back.
 */
#include "arupload/Rate.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

// A borrowed handle gets no release function, as disposing of it just forgets the address.
Rate::Rate(ChaffwindRate* cPtr, bool cMemoryOwn)
    : m_rate(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().Rate_release : nullptr, "Rate.Dispose")
{
}

void Rate::process()
{
    Checked<&ChaffwindEntryPoints::Rate_process>(m_rate.Get());
}

std::unique_ptr<RateTicket> Rate::claimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest)
{
    const auto request = Lend(chunkRequest);
    auto* ticket = ChaffwindLibrary::Entries().Rate_claimTicket(m_rate.Get(), request);
    auto result = TicketFrom(ticket); // owned before a reported failure is raised, so it is never lost
    PendingFailure::RaiseIfPending();
    return result;
}

std::unique_ptr<RateTicket> Rate::tryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest)
{
    const auto request = Lend(chunkRequest);
    auto* ticket = ChaffwindLibrary::Entries().Rate_tryClaimTicket(m_rate.Get(), request);
    auto result = TicketFrom(ticket);
    PendingFailure::RaiseIfPending();
    return result;
}

bool Rate::areFreeTickets()
{
    return Checked<&ChaffwindEntryPoints::Rate_areFreeTickets>(m_rate.Get()) != 0;
}

std::unique_ptr<RateTicket> Rate::TicketFrom(ChaffwindRateTicket* ticket)
{
    return ticket == nullptr ? nullptr : std::make_unique<RateTicket>(ticket, true);
}

} // namespace Chaffwind
