#pragma once
// Tickets of the native upload library: RateTicket (a plain ticket, or the result of a claim), FuncRateTicket (a
// ticket that carries an application function through its bridge) and RateTicketReturn (the holder through which
// an application rate answers a claim). Tickets are shared native objects: every owning handle holds one reference,
// so a ticket handed to a holder stays alive there after its handle is released. Any thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/FunctionApplicationBridge.h"
#include "arupload/NativeHandle.h"

#include <memory>

namespace Chaffwind
{

class RateTicket
{
public:
    // A new plain ticket (it stands for nothing but itself), owned.
    RateTicket();
    // Wraps a native ticket reference; with cMemoryOwn false the handle is borrowed.
    RateTicket(ChaffwindRateTicket* cPtr, bool cMemoryOwn);
    virtual ~RateTicket() = default;
    RateTicket(const RateTicket&) = delete;
    RateTicket& operator=(const RateTicket&) = delete;

    [[nodiscard]] static ChaffwindRateTicket* getCPtr(const RateTicket* ticket)
    {
        return ticket == nullptr ? nullptr : ticket->m_ticket.Get();
    }
    virtual void Dispose() { m_ticket.Dispose(); }

private:
    NativeHandle<ChaffwindRateTicket> m_ticket;
};

class FuncRateTicket final : public RateTicket
{
public:
    // Takes one hold on the bridge, then has the library make a function ticket that keeps the bridge's counterpart.
    // Null when the library makes none; a null bridge is a null-reference failure before the library is called.
    [[nodiscard]] static std::unique_ptr<FuncRateTicket>
    createFuncRateTicket(const std::shared_ptr<FuncRateTicketCallback_FunctionApplicationBridgeBase>& callback);

    FuncRateTicket(ChaffwindFuncRateTicket* cPtr, bool cMemoryOwn);
    // Its own reference first, then the RateTicket part's.
    void Dispose() override;

private:
    NativeHandle<ChaffwindFuncRateTicket> m_funcTicket;
};

class RateTicketReturn
{
public:
    RateTicketReturn();
    RateTicketReturn(ChaffwindRateTicketReturn* cPtr, bool cMemoryOwn);
    virtual ~RateTicketReturn() = default;
    RateTicketReturn(const RateTicketReturn&) = delete;
    RateTicketReturn& operator=(const RateTicketReturn&) = delete;

    [[nodiscard]] static ChaffwindRateTicketReturn* getCPtr(const RateTicketReturn* holder)
    {
        return holder == nullptr ? nullptr : holder->m_holder.Get();
    }
    // Answers the claim with the ticket; the holder takes its own reference, so the caller may release its handle.
    void ret(const RateTicket& ticket);
    virtual void Dispose() { m_holder.Dispose(); }

private:
    NativeHandle<ChaffwindRateTicketReturn> m_holder;
};

} // namespace Chaffwind
