#pragma once
// A rate whose ticket decisions application code makes: the native upload library calls back the operations the
// subclass overrides (named in its constructor's ApplicationRateOverrides, since C++ cannot ask a class which
// virtuals it replaced) and uses its own defaults for the others; the base versions here run those defaults
// directly. A claim callback gets the library's chunk request as a verified copy of its own and a borrowed return
// holder, and answers by ret on the holder (or not at all: no ticket). The callbacks run on the library's threads;
// whatever an override raises is logged and dropped there (no ticket is handed over after it). Disposal ends the
// links: it waits for the callbacks running on the library's threads, and the library calls none after it. The
// base destructor disposes, but a subclass with state of its own disposes in its own destructor, so that no
// callback runs while that state is destroyed.

#include "arupload/Rate.h"
#include "arupload/RatePart.h"
#include "arupload/RateTicket.h"

#include <memory>

namespace Chaffwind
{

// Which of the four operations a subclass overrides.
struct ApplicationRateOverrides
{
    bool Process = false;
    bool AreFreeTickets = false;
    bool ApplicationClaimTicket = false;
    bool ApplicationTryClaimTicket = false;
};

struct ApplicationRateTraits
{
    static constexpr auto AsRate = &ChaffwindEntryPoints::ApplicationRate_asRate;
    static constexpr const char* kAsRateName = "ApplicationRate.asRate";
    static constexpr const char* kDisposeName = "ApplicationRate.Dispose";
};

class ApplicationRate : public Rate
{
public:
    ~ApplicationRate() override { Dispose(); }

    [[nodiscard]] static ChaffwindApplicationRate* getCPtr(const ApplicationRate* rate)
    {
        return rate == nullptr ? nullptr : rate->m_own.Get();
    }
    // Its own reference (and with it the callback links) first, then the Rate part's.
    void Dispose() override;

    // claimTicket and tryClaimTicket are the Rate part's native calls: the library answers them through the
    // overrides.

    // The library's defaults, which a subclass reaches by calling these from its overrides.
    void process() override;
    [[nodiscard]] bool areFreeTickets() override;
    virtual void applicationClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                        RateTicketReturn& rateTicketReturn);
    virtual void applicationTryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                           RateTicketReturn& rateTicketReturn);

protected:
    explicit ApplicationRate(ApplicationRateOverrides overrides);

private:
    ApplicationRate(ChaffwindApplicationRate* native, ApplicationRateOverrides overrides);
    static void ProcessThunk(void* context) noexcept;
    static std::uint8_t AreFreeTicketsThunk(void* context) noexcept;
    static void ClaimThunk(void* context, ChaffwindFBIntermediateBuffer request,
                           ChaffwindRateTicketReturn* holder) noexcept;
    static void TryClaimThunk(void* context, ChaffwindFBIntermediateBuffer request,
                              ChaffwindRateTicketReturn* holder) noexcept;

    NativeHandle<ChaffwindApplicationRate> m_own;
};

} // namespace Chaffwind
