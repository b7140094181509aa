#include "plugin/spatik/SpatikRates.h"

#include "Upload_generated.h"

#include <algorithm>
#include <flatbuffers/verifier.h>

namespace Spatik::Chaffwind::Fake
{

namespace Schema = tulm::schema::upload;

std::int64_t BodyLengthOf(RequestBytes request)
{
    flatbuffers::Verifier verifier(request.data(), request.size());
    if (!verifier.VerifyBuffer<Schema::UploadChunkRequest>(nullptr))
        return 0;
    const auto* parsed = flatbuffers::GetRoot<Schema::UploadChunkRequest>(request.data());
    if (parsed->body() == nullptr || parsed->body()->data() == nullptr)
        return 0;
    return static_cast<std::int64_t>(parsed->body()->data()->size());
}

Ticket::~Ticket()
{
    m_members.clear();
    if (m_onEnd)
        m_onEnd();
}

void TicketReturn::Put(Ref<Ticket> ticket)
{
    std::lock_guard lock(m_mutex);
    if (!m_isWithdrawn)
        m_ticket = std::move(ticket);
}

Ref<Ticket> TicketReturn::Take()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_ticket, Ref<Ticket>());
}

void TicketReturn::Withdraw()
{
    Ref<Ticket> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_isWithdrawn = true;
        dropped = std::exchange(m_ticket, Ref<Ticket>());
    }
    m_withdrawn.notify_all();
}

bool TicketReturn::Withdrawn() const
{
    std::lock_guard lock(m_mutex);
    return m_isWithdrawn;
}

bool TicketReturn::WaitWithdrawn(std::int32_t milliseconds)
{
    std::unique_lock lock(m_mutex);
    return m_withdrawn.wait_for(lock, std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds),
                                [this] { return m_isWithdrawn; });
}

Ref<Ticket> UnlimitedRate::Claim(RequestBytes /*request*/, TicketReturn& /*claim*/)
{
    return Make<Ticket>();
}

Ref<Ticket> UnlimitedRate::TryClaim(RequestBytes /*request*/)
{
    return Make<Ticket>();
}

PendingBytesRate::PendingBytesRate(std::string stage, std::string name, std::int64_t maxPending)
    : m_stage(std::move(stage)), m_name(std::move(name)), m_maxPending(maxPending)
{
}

bool PendingBytesRate::Fits(std::int64_t bytes) const
{
    // A chunk larger than the maximum still goes, alone: otherwise it could never go.
    return m_pending->Bytes == 0 || m_pending->Bytes + bytes <= m_maxPending;
}

Ref<Ticket> PendingBytesRate::Grant(std::int64_t bytes)
{
    m_pending->Bytes += bytes;
    return Make<Ticket>(
        [pending = m_pending, bytes]
        {
            {
                std::lock_guard lock(pending->Mutex);
                pending->Bytes -= bytes;
            }
            pending->Freed.notify_all();
        });
}

Ref<Ticket> PendingBytesRate::Claim(RequestBytes request, TicketReturn& claim)
{
    const std::int64_t bytes = BodyLengthOf(request);
    std::unique_lock lock(m_pending->Mutex);
    // Woken by a freed ticket; a withdrawn claim is seen at the next bounded wait.
    while (!Fits(bytes))
    {
        if (claim.Withdrawn())
            return {};
        m_pending->Freed.wait_for(lock, std::chrono::milliseconds(20));
    }
    return Grant(bytes);
}

Ref<Ticket> PendingBytesRate::TryClaim(RequestBytes request)
{
    const std::int64_t bytes = BodyLengthOf(request);
    std::lock_guard lock(m_pending->Mutex);
    if (!Fits(bytes))
        return {};
    return Grant(bytes);
}

bool PendingBytesRate::AreFreeTickets()
{
    std::lock_guard lock(m_pending->Mutex);
    return m_pending->Bytes < m_maxPending;
}

std::int64_t PendingBytesRate::Pending() const
{
    std::lock_guard lock(m_pending->Mutex);
    return m_pending->Bytes;
}

Ref<Ticket> MultiRate::Claim(RequestBytes request, TicketReturn& claim)
{
    auto combined = Make<Ticket>();
    for (const auto& member : m_members)
    {
        Ref<Ticket> granted = member->Claim(request, claim);
        if (!granted)
            return {}; // the members' tickets granted so far end with `combined`
        combined->Keep(std::move(granted));
    }
    return combined;
}

Ref<Ticket> MultiRate::TryClaim(RequestBytes request)
{
    auto combined = Make<Ticket>();
    for (const auto& member : m_members)
    {
        Ref<Ticket> granted = member->TryClaim(request);
        if (!granted)
            return {};
        combined->Keep(std::move(granted));
    }
    return combined;
}

bool MultiRate::AreFreeTickets()
{
    for (const auto& member : m_members)
        if (!member->AreFreeTickets())
            return false;
    return true;
}

void MultiRate::Process()
{
    for (const auto& member : m_members)
        member->Process();
}

namespace
{

// The application rates whose links this thread is inside, innermost last.
thread_local std::vector<const ApplicationRate*> t_inside;

} // namespace

class ApplicationRate::Call
{
public:
    explicit Call(const ApplicationRate& rate) : m_rate(rate)
    {
        std::lock_guard lock(rate.m_mutex);
        ++rate.m_calls;
        Links = rate.m_overrides;
        t_inside.push_back(&rate);
    }
    ~Call()
    {
        t_inside.pop_back();
        std::lock_guard lock(m_rate.m_mutex);
        --m_rate.m_calls;
        // Under the lock: once the count is down, a release may free the rate.
        m_rate.m_idle.notify_all();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    Overrides Links;

private:
    const ApplicationRate& m_rate;
};

void ApplicationRate::Replace(Overrides overrides)
{
    std::unique_lock lock(m_mutex);
    m_overrides = std::move(overrides);
    const auto ownCalls = static_cast<int>(std::count(t_inside.begin(), t_inside.end(), this));
    m_idle.wait(lock, [&] { return m_calls <= ownCalls; });
}

void ApplicationRate::Connect(Overrides overrides)
{
    Replace(std::move(overrides));
}

void ApplicationRate::Disconnect()
{
    Replace(Overrides{});
}

Ref<Ticket> ApplicationRate::Claim(RequestBytes request, TicketReturn& claim)
{
    const Call call(*this);
    const Overrides& overrides = call.Links;
    if (!overrides.Claim)
        return DefaultClaim();
    overrides.Claim(request, claim);
    return claim.Take();
}

Ref<Ticket> ApplicationRate::TryClaim(RequestBytes request)
{
    const Call call(*this);
    const Overrides& overrides = call.Links;
    if (!overrides.TryClaim)
        return DefaultClaim();
    auto claim = Make<TicketReturn>();
    overrides.TryClaim(request, *claim);
    return claim->Take();
}

bool ApplicationRate::AreFreeTickets()
{
    const Call call(*this);
    const Overrides& overrides = call.Links;
    return overrides.AreFreeTickets ? overrides.AreFreeTickets() : DefaultAreFreeTickets();
}

void ApplicationRate::Process()
{
    const Call call(*this);
    const Overrides& overrides = call.Links;
    if (overrides.Process)
        overrides.Process();
}

} // namespace Spatik::Chaffwind::Fake
