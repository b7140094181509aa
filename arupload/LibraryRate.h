#pragma once
// A rate whose tickets the native upload library decides (the combined, unlimited and pending-bytes rates): each
// operation one call through the class's own entry points with its own handle, the chunk request lent for the
// call; a failure the library reports is raised once the call has returned. Two handles to one object: the class's
// own, released first, and the Rate part's. Any thread.

#include "arupload/NativeCall.h"
#include "arupload/Rate.h"
#include "arupload/RatePart.h"

#include <memory>

namespace Chaffwind
{

template <typename Traits> class LibraryRate : public Rate
{
public:
    using Native = typename Traits::Native;

    [[nodiscard]] static Native* getCPtr(const LibraryRate* rate)
    {
        return rate == nullptr ? nullptr : rate->m_own.Get();
    }

    ~LibraryRate() override { Dispose(); }

    void Dispose() override
    {
        m_own.Dispose();
        Rate::Dispose();
    }
    void process() override
    {
        if constexpr (Traits::Process != nullptr)
            Checked<Traits::Process>(m_own.Get());
        else
            Rate::process();
    }
    [[nodiscard]] std::unique_ptr<RateTicket>
    claimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest) override
    {
        return Claim<Traits::Claim>(chunkRequest);
    }
    [[nodiscard]] std::unique_ptr<RateTicket>
    tryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest) override
    {
        return Claim<Traits::TryClaim>(chunkRequest);
    }
    [[nodiscard]] bool areFreeTickets() override { return Checked<Traits::AreFreeTickets>(m_own.Get()) != 0; }

protected:
    // Takes over a native rate of the class (owned when cMemoryOwn), with its Rate part.
    LibraryRate(Native* cPtr, bool cMemoryOwn)
        : Rate(RatePartOf<Traits::AsRate>(cPtr, cMemoryOwn, Traits::kAsRateName), cMemoryOwn),
          m_own(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().*Traits::Release : nullptr,
                Traits::kDisposeName)
    {
    }

private:
    template <auto Entry>
    std::unique_ptr<RateTicket> Claim(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest)
    {
        const auto request = Lend(chunkRequest);
        // Owned before a reported failure is raised, so a granted ticket is never lost.
        auto ticket = TicketFrom((ChaffwindLibrary::Entries().*Entry)(m_own.Get(), request));
        PendingFailure::RaiseIfPending();
        return ticket;
    }

    NativeHandle<Native> m_own;
};

struct MultiRateTraits
{
    using Native = ChaffwindMultiRate;
    static constexpr auto AsRate = &ChaffwindEntryPoints::MultiRate_asRate;
    static constexpr auto Release = &ChaffwindEntryPoints::MultiRate_release;
    // The combined rate's periodic work goes through its Rate part.
    static constexpr decltype(&ChaffwindEntryPoints::UnlimitedRate_process) Process = nullptr;
    static constexpr auto Claim = &ChaffwindEntryPoints::MultiRate_claimTicket;
    static constexpr auto TryClaim = &ChaffwindEntryPoints::MultiRate_tryClaimTicket;
    static constexpr auto AreFreeTickets = &ChaffwindEntryPoints::MultiRate_areFreeTickets;
    static constexpr const char* kAsRateName = "MultiRate.asRate";
    static constexpr const char* kDisposeName = "MultiRate.Dispose";
};

struct UnlimitedRateTraits
{
    using Native = ChaffwindUnlimitedRate;
    static constexpr auto AsRate = &ChaffwindEntryPoints::UnlimitedRate_asRate;
    static constexpr auto Release = &ChaffwindEntryPoints::UnlimitedRate_release;
    static constexpr auto Process = &ChaffwindEntryPoints::UnlimitedRate_process;
    static constexpr auto Claim = &ChaffwindEntryPoints::UnlimitedRate_claimTicket;
    static constexpr auto TryClaim = &ChaffwindEntryPoints::UnlimitedRate_tryClaimTicket;
    static constexpr auto AreFreeTickets = &ChaffwindEntryPoints::UnlimitedRate_areFreeTickets;
    static constexpr const char* kAsRateName = "UnlimitedRate.asRate";
    static constexpr const char* kDisposeName = "UnlimitedRate.Dispose";
};

struct PendingBytesRateTraits
{
    using Native = ChaffwindPendingBytesRate;
    static constexpr auto AsRate = &ChaffwindEntryPoints::PendingBytesRate_asRate;
    static constexpr auto Release = &ChaffwindEntryPoints::PendingBytesRate_release;
    static constexpr auto Process = &ChaffwindEntryPoints::PendingBytesRate_process;
    static constexpr auto Claim = &ChaffwindEntryPoints::PendingBytesRate_claimTicket;
    static constexpr auto TryClaim = &ChaffwindEntryPoints::PendingBytesRate_tryClaimTicket;
    static constexpr auto AreFreeTickets = &ChaffwindEntryPoints::PendingBytesRate_areFreeTickets;
    static constexpr const char* kAsRateName = "PendingBytesRate.asRate";
    static constexpr const char* kDisposeName = "PendingBytesRate.Dispose";
};

} // namespace Chaffwind
