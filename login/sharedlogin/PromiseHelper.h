#pragma once
// Runs futures one after another: each factory is called only when the previous future has succeeded; the values
// come back in factory order. The first failure fails the whole and the later factories are never called. Main
// thread (the futures complete on it).
//
//     PromiseHelper::AllSequentially<Token>({[&] { return Query("a"); }, [&] { return Query("b"); }})
//         .OnSucceeded([](const std::vector<Token>& tokens) { ... }).Dispose();

#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane::Platform::SharedLogin
{

class PromiseHelper
{
public:
    template <typename T> using Factory = std::function<Promises::Future<T>()>;

    template <typename T>
    [[nodiscard]] static Promises::Future<std::vector<T>> AllSequentially(std::vector<Factory<T>> factories)
    {
        if (factories.empty())
            return Promises::PromiseUtil::GetSucceededFuture(std::vector<T>());
        Promises::Future<std::vector<T>> future;
        auto state = std::make_shared<State<T>>();
        state->Promise = Promises::Promise<std::vector<T>>::Create(future);
        state->Factories = std::move(factories);
        Next(state);
        return future;
    }

    // The form without values.
    [[nodiscard]] static Promises::Future<> AllSequentially(std::vector<Factory<void>> factories);

private:
    template <typename T> struct State
    {
        Promises::Promise<std::vector<T>> Promise;
        std::vector<Factory<T>> Factories;
        std::vector<T> Values;
    };

    template <typename T> static void Next(const std::shared_ptr<State<T>>& state)
    {
        const std::size_t index = state->Values.size();
        if (index == state->Factories.size())
        {
            state->Promise.CompleteSucceeded(std::move(state->Values));
            return;
        }
        state->Factories[index]()
            .OnSucceeded(
                [state](const T& value)
                {
                    state->Values.push_back(value);
                    Next(state);
                })
            .OnFailed([state](const Promises::ExceptionPtr& error) { state->Promise.CompleteFailed(error); })
            .Dispose();
    }
};

} // namespace Corvane::Platform::SharedLogin
