/*
 * Creates and wraps the native tickets, and the holder through which a claim is answered, each
 * behind a handle that gives back its reference if it owns one. A function ticket is one native
 * object seen through two handles, its own and the one in its RateTicket base, so an owning
 * FuncRateTicket has two references to release. Creating one also takes a hold on the callback
 * bridge, which is given back here when no ticket results.
 */
#include "arupload/RateTicket.h"

#include "arupload/FunctionApplicationBridge.h"
#include "arupload/NativeCall.h"

namespace Chaffwind
{

RateTicket::RateTicket()
    : m_ticket(Checked<&ChaffwindEntryPoints::RateTicket_new>(), true, ChaffwindLibrary::Entries().RateTicket_release,
               "RateTicket.Dispose")
{
}

RateTicket::RateTicket(ChaffwindRateTicket* cPtr, bool cMemoryOwn)
    : m_ticket(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().RateTicket_release : nullptr,
               "RateTicket.Dispose")
{
}

std::unique_ptr<FuncRateTicket> FuncRateTicket::createFuncRateTicket(
    const std::shared_ptr<FuncRateTicketCallback_FunctionApplicationBridgeBase>& callback)
{
    if (callback == nullptr)
        throw NativeFailure(FailureKind::NullReference, "createFuncRateTicket needs a bridge");
    // Taken before the call, so the bridge is already held when the library receives its
    // counterpart.
    callback->allocApplicationCallback();
    auto* ticket = ChaffwindLibrary::Entries().FuncRateTicket_create(
        FuncRateTicketCallback_FunctionApplicationBridgeBase::getCPtr(callback.get()));
    auto result = ticket == nullptr ? nullptr : std::make_unique<FuncRateTicket>(ticket, true);
    if (result == nullptr)
        callback->releaseApplicationCallback(); // no ticket keeps the bridge, so nothing will give the hold back
    PendingFailure::RaiseIfPending();
    return result;
}

namespace
{

ChaffwindRateTicket* RateTicketPart(ChaffwindFuncRateTicket* ticket, bool owns)
{
    if (ticket == nullptr)
        return nullptr;
    // An owning handle holds its own reference to the RateTicket part; a borrowed one only sees the same object.
    auto* part = Logged<&ChaffwindEntryPoints::FuncRateTicket_asRateTicket>("FuncRateTicket.asRateTicket", ticket);
    if (!owns && part != nullptr)
    {
        ChaffwindLibrary::Entries().RateTicket_release(part);
        PendingFailure::LogIfPending("RateTicket.Dispose");
    }
    return part;
}

} // namespace

FuncRateTicket::FuncRateTicket(ChaffwindFuncRateTicket* cPtr, bool cMemoryOwn)
    : RateTicket(RateTicketPart(cPtr, cMemoryOwn), cMemoryOwn),
      m_funcTicket(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().FuncRateTicket_release : nullptr,
                   "FuncRateTicket.Dispose")
{
}

// Plain destruction releases in the same order, because a derived class's members are destroyed
// before its base.
void FuncRateTicket::Dispose()
{
    m_funcTicket.Dispose();
    RateTicket::Dispose();
}

RateTicketReturn::RateTicketReturn()
    : m_holder(Checked<&ChaffwindEntryPoints::RateTicketReturn_new>(), true,
               ChaffwindLibrary::Entries().RateTicketReturn_release, "RateTicketReturn.Dispose")
{
}

RateTicketReturn::RateTicketReturn(ChaffwindRateTicketReturn* cPtr, bool cMemoryOwn)
    : m_holder(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().RateTicketReturn_release : nullptr,
               "RateTicketReturn.Dispose")
{
}

void RateTicketReturn::ret(const RateTicket& ticket)
{
    // For a FuncRateTicket, getCPtr reads the handle in the base, so the library receives the
    // RateTicket part.
    Checked<&ChaffwindEntryPoints::RateTicketReturn_ret>(m_holder.Get(), RateTicket::getCPtr(&ticket));
}

} // namespace Chaffwind
