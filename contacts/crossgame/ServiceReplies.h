#pragma once
// The common shape of the library's service operations: a new future follows the social call's future; the reply
// goes to the operation's reader, which completes the new future, and a transport failure fails it with the very
// exception of the call. The social call's future is released once the handlers are on. A reply whose result is not
// a success fails with a SocialException whose message carries the result's name (its number when the enumeration
// does not name it). Main thread only.

#include "contacts/crossgame/SocialException.h"
#include "core/Format.h"
#include "platform/promises/Promise.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/FutureChain.h"

#include <string>
#include <string_view>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

using SocialClientApis::Internal::ContinueWith;

template <typename T> void FailWithSocialException(Promises::Promise<T>& promise, std::string message)
{
    promise.CompleteFailed(Promises::MakeException<SocialException>(std::move(message)));
}

// "{0}" of the format is the result's name.
template <typename T, typename E> void FailWithResult(Promises::Promise<T>& promise, std::string_view format, E result)
{
    FailWithSocialException(promise, Ruvadi::Core::Format(format, Ruvadi::Protocol::EnumNameOrNumber(result)));
}

// The untyped future of a call whose only question is whether its result is SUCCESS.
template <typename TReply>
[[nodiscard]] Promises::Future<> SucceedsOnSuccessResult(Promises::Future<TReply> call, std::string_view failureFormat)
{
    return ContinueWith<void>(std::move(call),
                              [format = std::string(failureFormat)](const TReply& reply, Promises::Promise<>& done)
                              {
                                  if (reply.Result == TReply::Types::Result::SUCCESS)
                                      done.CompleteSucceeded();
                                  else
                                      FailWithResult(done, format, reply.Result);
                              });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
