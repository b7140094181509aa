#pragma once
// Disposing a set of objects in order.

#include "core/Result.h"

namespace Ruvadi::Core
{

class DisposableExtensions
{
public:
    // Calls Dispose on every element in order. An absent (null) element stops the walk with an error after the
    // elements before it were disposed.
    template <typename Range> static Result<void> DisposeAll(Range&& value)
    {
        for (auto&& element : value)
        {
            if (element == nullptr)
                return Result<void>::Fail(ErrorCode::InvalidInput, "DisposeAll met an absent element");
            element->Dispose();
        }
        return Result<void>::Ok();
    }
};

} // namespace Ruvadi::Core
