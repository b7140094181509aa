#include "engine/Awaitable.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <exception>
#include <string>

namespace Ruvadi::Engine
{
namespace Detail
{

AwaitableResumption::~AwaitableResumption()
{
    for (const auto handle : std::exchange(m_handles, {}))
        handle.destroy();
}

void AwaitableResumption::Run()
{
    for (const auto handle : std::exchange(m_handles, {}))
        handle.resume();
}

void PostResumption(Runtime& runtime, std::vector<std::coroutine_handle<>> handles)
{
    // Shared because the queue's tasks are copyable functions; the last copy dropped unrun destroys the frames.
    auto resumption = std::make_shared<AwaitableResumption>(std::move(handles));
    runtime.Post([resumption] { resumption->Run(); });
}

void ReportAwaitableFailure(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(std::move(failure));
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogType::Error, std::string("awaitable step failed: ") + e.what());
    }
    catch (...)
    {
        EngineLog::Write(LogType::Error, "awaitable step failed: unknown exception");
    }
}

} // namespace Detail

Awaitable<bool> AwaitOperation(Runtime& runtime, const AsyncOperation& operation)
{
    // The source lives in the operation's callback: an operation dropped before it completes abandons the wait.
    auto source = std::make_shared<AwaitableSource<bool>>(runtime);
    auto awaitable = source->Get();
    operation.OnCompleted([source](const AsyncOperation& done)
                          { source->SetResult(done.Status() == AsyncOperationStatus::Succeeded); });
    return awaitable;
}

Awaitable<> WhenAll(std::vector<Awaitable<>> awaitables)
{
    for (const auto& awaitable : awaitables)
        co_await awaitable;
}

} // namespace Ruvadi::Engine
