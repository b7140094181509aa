#pragma once
// The rate interface of the native upload library: what every rate offers, each operation one native call on the
// object seen as a Rate. Derived rates (application rates, the library's own rates, the combined rate) override the
// operations they call through their own entry points and release their own reference before this part's. A claim
// lends the chunk request for the call and gives a new owning ticket, or none when no ticket was granted; a failure
// the library reports is raised once the call has returned. The library drives rates from its own threads.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "arupload/RateTicket.h"
#include "arupload/schema/UploadTables.h"

#include <memory>

namespace Chaffwind
{

class Rate
{
public:
    // Wraps a native rate reference (an element read from a rate list); with cMemoryOwn false it is borrowed.
    Rate(ChaffwindRate* cPtr, bool cMemoryOwn);
    virtual ~Rate() = default;
    Rate(const Rate&) = delete;
    Rate& operator=(const Rate&) = delete;

    [[nodiscard]] static ChaffwindRate* getCPtr(const Rate* rate)
    {
        return rate == nullptr ? nullptr : rate->m_rate.Get();
    }

    virtual void Dispose() { m_rate.Dispose(); }
    virtual void process();
    [[nodiscard]] virtual std::unique_ptr<RateTicket>
    claimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest);
    [[nodiscard]] virtual std::unique_ptr<RateTicket>
    tryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest);
    [[nodiscard]] virtual bool areFreeTickets();

protected:
    // A null ticket address is no ticket; any other becomes an owning handle.
    [[nodiscard]] static std::unique_ptr<RateTicket> TicketFrom(ChaffwindRateTicket* ticket);

private:
    NativeHandle<ChaffwindRate> m_rate;
};

} // namespace Chaffwind
