/*
 * Lets a C++ subclass stand in for a native rate. Construction makes the native object and
 * connects a static thunk for each operation the flags name, with the object's address as context.
 * When the library calls a thunk, the context becomes the object again and a virtual call runs
 * inside Guarded, so an exception ends as a log line and a fallback value. The claim thunks first
 * copy and verify the request. Dispose cuts these links before it lets go of the two native
 * handles.
 */
#include "arupload/ApplicationRate.h"

#include "arupload/schema/UploadVerifier.h"
#include "core/LogGroup.h"

#include <exception>

namespace Chaffwind
{

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("arupload.application_rate", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

ApplicationRate& Of(void* context)
{
    // The context is the ApplicationRate pointer the constructor gave to connect, cast back to
    // that same type; virtual calls on it reach the subclass.
    return *static_cast<ApplicationRate*>(context);
}

// Runs one callback of the library: nothing it raises crosses back into native code.
template <typename R, typename Work> R Guarded(const char* operation, R fallback, Work&& work) noexcept
{
    // R comes from the fallback, so the work's result is converted to the fallback's type. An
    // exception from the logging itself would end the program, as the function is noexcept.
    try
    {
        return work();
    }
    catch (const std::exception& e)
    {
        Log().Error("ApplicationRate.{0} failed: {1}", operation, e.what());
    }
    catch (...)
    {
        Log().Error("ApplicationRate.{0} failed: unknown exception", operation);
    }
    return fallback;
}

// The claim's request as a verified copy; a buffer that is not a request is the out-of-range failure and the
// claim grants nothing.
template <typename Claim>
void RunClaim(const char* operation, ChaffwindFBIntermediateBuffer request, ChaffwindRateTicketReturn* holder,
              Claim&& claim) noexcept
{
    Guarded(operation, 0,
            [&]
            {
                // The table below points into this copy, so both last only for the callback and an
                // override must not keep the request's address.
                const auto copy = CopyFinished(request, [](std::span<const std::uint8_t> bytes)
                                               { return Tulm::Schema::Upload::VerifyUploadChunkRequestBuffer(bytes); });
                // Thrown inside the guarded work, so it ends as a log line and the override is not
                // called.
                if (!copy)
                    throw std::out_of_range("the library's chunk request is not a finished request buffer");
                const auto table = Tulm::Schema::Upload::UploadChunkRequest::GetRootAsUploadChunkRequest(*copy);
                // False: the wrapper does not own the holder.
                RateTicketReturn borrowed(holder, false);
                claim(table, borrowed);
                return 0;
            });
}

} // namespace

ApplicationRate::ApplicationRate(ApplicationRateOverrides overrides)
    : ApplicationRate(Checked<&ChaffwindEntryPoints::ApplicationRate_new>(), overrides)
{
}

// The base is initialized before m_own, so the Rate part is taken first. Connecting comes last,
// when both handles exist, because a callback may need them for the defaults.
ApplicationRate::ApplicationRate(ChaffwindApplicationRate* native, ApplicationRateOverrides overrides)
    : Rate(RatePartOf<ApplicationRateTraits::AsRate>(native, true, ApplicationRateTraits::kAsRateName), true),
      m_own(native, true, ChaffwindLibrary::Entries().ApplicationRate_release, ApplicationRateTraits::kDisposeName)
{
    // Only the overridden operations are connected: the library keeps its defaults for the others.
    Checked<&ChaffwindEntryPoints::ApplicationRate_connect>(
        native, static_cast<void*>(this), overrides.Process ? &ProcessThunk : nullptr,
        overrides.AreFreeTickets ? &AreFreeTicketsThunk : nullptr,
        overrides.ApplicationClaimTicket ? &ClaimThunk : nullptr,
        overrides.ApplicationTryClaimTicket ? &TryClaimThunk : nullptr);
}

// A null handle, or one that does not own its reference, skips the disconnect, while both
// disposals still run.
void ApplicationRate::Dispose()
{
    // The links end first, outside the handle's lock: the library waits there for the callbacks running on its
    // threads, which may still reach the defaults through this handle; none starts after it.
    if (auto* native = m_own.Get(); native != nullptr && m_own.Owns())
        Logged<&ChaffwindEntryPoints::ApplicationRate_connect>(ApplicationRateTraits::kDisposeName, native, nullptr,
                                                               nullptr, nullptr, nullptr, nullptr);
    m_own.Dispose();
    Rate::Dispose();
}

void ApplicationRate::process()
{
    Checked<&ChaffwindEntryPoints::ApplicationRate_processDefault>(m_own.Get());
}

bool ApplicationRate::areFreeTickets()
{
    return Checked<&ChaffwindEntryPoints::ApplicationRate_areFreeTicketsDefault>(m_own.Get()) != 0;
}

void ApplicationRate::applicationClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                             RateTicketReturn& rateTicketReturn)
{
    Checked<&ChaffwindEntryPoints::ApplicationRate_applicationClaimTicketDefault>(
        m_own.Get(), Lend(chunkRequest), RateTicketReturn::getCPtr(&rateTicketReturn));
}

void ApplicationRate::applicationTryClaimTicket(const Tulm::Schema::Upload::UploadChunkRequest& chunkRequest,
                                                RateTicketReturn& rateTicketReturn)
{
    Checked<&ChaffwindEntryPoints::ApplicationRate_applicationTryClaimTicketDefault>(
        m_own.Get(), Lend(chunkRequest), RateTicketReturn::getCPtr(&rateTicketReturn));
}

void ApplicationRate::ProcessThunk(void* context) noexcept
{
    // The 0 is there only because Guarded has to return something; it is dropped.
    Guarded("process", 0,
            [&]
            {
                Of(context).process();
                return 0;
            });
}

std::uint8_t ApplicationRate::AreFreeTicketsThunk(void* context) noexcept
{
    // The typed zero fixes the return type and is the answer after a failure: true gives 1, false
    // gives 0, an exception gives 0 and a log line.
    return Guarded("areFreeTickets", std::uint8_t{0},
                   [&]() -> std::uint8_t { return Of(context).areFreeTickets() ? 1 : 0; });
}

void ApplicationRate::ClaimThunk(void* context, ChaffwindFBIntermediateBuffer request,
                                 ChaffwindRateTicketReturn* holder) noexcept
{
    RunClaim("applicationClaimTicket", request, holder,
             [&](const auto& table, RateTicketReturn& borrowed)
             { Of(context).applicationClaimTicket(table, borrowed); });
}

void ApplicationRate::TryClaimThunk(void* context, ChaffwindFBIntermediateBuffer request,
                                    ChaffwindRateTicketReturn* holder) noexcept
{
    // Differs from ClaimThunk only in the logged name and the virtual method called.
    RunClaim("applicationTryClaimTicket", request, holder,
             [&](const auto& table, RateTicketReturn& borrowed)
             { Of(context).applicationTryClaimTicket(table, borrowed); });
}

} // namespace Chaffwind
