/*
 * Drains the queue of waiting channel passes and blanks those of a channel going away.
 */
#include "core/ChHelper.h"

namespace Ruvadi::Core
{

void ChHelper::ProcessDirty()
{
    while (s_next < s_dirty.size())
    {
        // Copied, since Run may queue more and reallocate the vector.
        const Process process = s_dirty[s_next++];
        if (s_next == s_dirty.size())
            s_activity &= ~kPending;
        if (process.Run != nullptr)
            process.Run(process.Channel);
    }
    s_dirty.clear();
    s_next = 0;
    s_activity &= ~kPending;
}

void ChHelper::Forget(void* channel)
{
    for (auto i = s_next; i < s_dirty.size(); ++i)
    {
        // Blanked, not erased, so s_next stays valid.
        if (s_dirty[i].Channel == channel)
            s_dirty[i] = Process{};
    }
}

} // namespace Ruvadi::Core
