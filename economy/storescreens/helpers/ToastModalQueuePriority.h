#pragma once
// The order in which the toast and modal queue shows its entries: lower values first. IgnoreStartupDelay is also the
// one priority never held back during the first seconds after start.

namespace Corvane::Helper::ToastModalQueue
{

enum class ToastModalQueuePriority
{
    IgnoreStartupDelay = 0,
    HeadOfQueue = 1,
    DefaultStrLink = 2,
    DefaultDayPrompt = 3,
    Default = 4,
};

} // namespace Corvane::Helper::ToastModalQueue
