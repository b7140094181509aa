#include "login/sharedlogin/PromiseHelper.h"

namespace Corvane::Platform::SharedLogin
{
namespace
{

struct UntypedState
{
    Promises::Promise<> Promise;
    std::vector<PromiseHelper::Factory<void>> Factories;
    std::size_t Done = 0;
};

void NextUntyped(const std::shared_ptr<UntypedState>& state)
{
    if (state->Done == state->Factories.size())
    {
        state->Promise.CompleteSucceeded();
        return;
    }
    state->Factories[state->Done]()
        .OnSucceeded(
            [state]
            {
                ++state->Done;
                NextUntyped(state);
            })
        .OnFailed([state](const Promises::ExceptionPtr& error) { state->Promise.CompleteFailed(error); })
        .Dispose();
}

} // namespace

Promises::Future<> PromiseHelper::AllSequentially(std::vector<Factory<void>> factories)
{
    if (factories.empty())
        return Promises::PromiseUtil::GetSucceededFuture();
    Promises::Future<> future;
    auto state = std::make_shared<UntypedState>();
    state->Promise = Promises::Promise<>::Create(future);
    state->Factories = std::move(factories);
    NextUntyped(state);
    return future;
}

} // namespace Corvane::Platform::SharedLogin
