#pragma once
// The one continuation step the social services chain their calls with: a new future that follows a source
// future. The source's value goes to onValue with the new promise, which it completes (succeeded or failed) now or
// later; the source's failure fails the new future unchanged. The source is released once its handlers are on.
// onValue must not throw. Main thread only.
//
//     return ContinueWith<bool>(Send<Reply>(...), [](const Reply& reply, Promise<bool>& done)
//                               { done.CompleteSucceeded(reply.HasNewAccountMatching); });

#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <type_traits>
#include <utility>

namespace Corvane::Platform::SocialClientApis::Internal
{

template <typename TOut, typename TIn, typename OnValue>
[[nodiscard]] Promises::Future<TOut> ContinueWith(Promises::Future<TIn> source, OnValue onValue)
{
    Promises::Future<TOut> future;
    auto promise = Promises::Promise<TOut>::Create(future);
    if constexpr (std::is_void_v<TIn>)
        source.OnSucceeded([promise, onValue]() mutable { onValue(promise); });
    else
        source.OnSucceeded([promise, onValue](const TIn& value) mutable { onValue(value, promise); });
    source.OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::SocialClientApis::Internal
