#pragma once
// Rates and tickets of our stand-in of the native upload library. A rate is asked for a ticket with a chunk request
// (a whole finished UploadChunkRequest buffer) before the chunk goes out; a ticket is the permission and ends when
// its last reference goes. The unlimited rate always grants; the pending-bytes rate grants while the bodies of its
// live tickets stay under its maximum (one chunk alone always goes); the combined rate grants when every member
// grants, asking them in order and giving back what earlier members granted when a later one refuses; an application
// rate asks the application's overrides and otherwise grants as the unlimited rate does. Any thread.

#include "plugin/spatik/SpatikObject.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Spatik::Chaffwind::Fake
{

using RequestBytes = std::span<const std::uint8_t>;

class Ticket : public Object
{
public:
    Ticket() = default;
    explicit Ticket(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)) {}
    ~Ticket() override;
    // Member tickets that this one stands for (a combined rate's grant).
    void Keep(Ref<Ticket> member) { m_members.push_back(std::move(member)); }

private:
    std::function<void()> m_onEnd;
    std::vector<Ref<Ticket>> m_members;
};

// The holder through which an application rate's claim hands its ticket back. A claim that is withdrawn (its
// session ended) wakes whoever waits on the holder; a ticket handed over after that is dropped.
class TicketReturn : public Object
{
public:
    void Put(Ref<Ticket> ticket);
    [[nodiscard]] Ref<Ticket> Take();
    void Withdraw();
    [[nodiscard]] bool Withdrawn() const;
    // Waits up to the time for a withdrawal; true when withdrawn.
    [[nodiscard]] bool WaitWithdrawn(std::int32_t milliseconds);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_withdrawn;
    bool m_isWithdrawn = false;
    Ref<Ticket> m_ticket;
};

class Rate : public Object
{
public:
    // Waits until the rate grants; may end without a ticket (a withdrawn claim).
    [[nodiscard]] virtual Ref<Ticket> Claim(RequestBytes request, TicketReturn& claim) = 0;
    [[nodiscard]] virtual Ref<Ticket> TryClaim(RequestBytes request) = 0;
    [[nodiscard]] virtual bool AreFreeTickets() = 0;
    virtual void Process() {}
};

class UnlimitedRate final : public Rate
{
public:
    Ref<Ticket> Claim(RequestBytes request, TicketReturn& claim) override;
    Ref<Ticket> TryClaim(RequestBytes request) override;
    bool AreFreeTickets() override { return true; }
};

class PendingBytesRate final : public Rate
{
public:
    // Our default maximum of pending bytes when the application names none.
    static constexpr std::int64_t kDefaultMaxPending = 16 * 1024 * 1024;

    PendingBytesRate(std::string stage, std::string name, std::int64_t maxPending);
    Ref<Ticket> Claim(RequestBytes request, TicketReturn& claim) override;
    Ref<Ticket> TryClaim(RequestBytes request) override;
    bool AreFreeTickets() override;
    [[nodiscard]] std::int64_t MaxPending() const { return m_maxPending; }
    [[nodiscard]] std::int64_t Pending() const;

private:
    // Shared with the tickets, which may outlive the rate.
    struct PendingState
    {
        std::mutex Mutex;
        std::condition_variable Freed;
        std::int64_t Bytes = 0;
    };
    [[nodiscard]] Ref<Ticket> Grant(std::int64_t bytes); // under m_pending->Mutex
    [[nodiscard]] bool Fits(std::int64_t bytes) const;   // under m_pending->Mutex
    std::string m_stage;
    std::string m_name;
    std::int64_t m_maxPending;
    std::shared_ptr<PendingState> m_pending = std::make_shared<PendingState>();
};

class MultiRate final : public Rate
{
public:
    explicit MultiRate(std::vector<Ref<Rate>> members) : m_members(std::move(members)) {}
    Ref<Ticket> Claim(RequestBytes request, TicketReturn& claim) override;
    Ref<Ticket> TryClaim(RequestBytes request) override;
    bool AreFreeTickets() override;
    void Process() override;
    [[nodiscard]] std::size_t Members() const { return m_members.size(); }

private:
    std::vector<Ref<Rate>> m_members;
};

// A rate whose decisions the application makes: each operation it overrides is a callback; the others take the
// library's defaults (grant at once, no periodic work). New links (a connect, a release) take effect once the calls
// through the old ones on other threads have ended, so the application may free what its callbacks use as soon as
// they return; a call from inside a callback of the same thread may replace its own rate's links.
class ApplicationRate final : public Rate
{
public:
    struct Overrides
    {
        std::function<void()> Process;
        std::function<bool()> AreFreeTickets;
        std::function<void(RequestBytes, TicketReturn&)> Claim;
        std::function<void(RequestBytes, TicketReturn&)> TryClaim;
    };

    void Connect(Overrides overrides);
    // Ends the links: later claims take the defaults.
    void Disconnect();

    Ref<Ticket> Claim(RequestBytes request, TicketReturn& claim) override;
    Ref<Ticket> TryClaim(RequestBytes request) override;
    bool AreFreeTickets() override;
    void Process() override;
    // The library's defaults, which the application's base versions reach.
    Ref<Ticket> DefaultClaim() { return Make<Ticket>(); }
    bool DefaultAreFreeTickets() { return true; }

private:
    // One call through the links: counted while it runs, with the links as they were when it began.
    class Call;
    void Replace(Overrides overrides);
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_idle;
    mutable int m_calls = 0;
    Overrides m_overrides;
};

// The combined rate's list: an ordered list of rate references.
class RateVector final : public Object
{
public:
    std::vector<Ref<Rate>> Items;
};

// The body length of a finished UploadChunkRequest buffer; 0 for one without a body.
[[nodiscard]] std::int64_t BodyLengthOf(RequestBytes request);

} // namespace Spatik::Chaffwind::Fake
