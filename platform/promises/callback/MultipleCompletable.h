#pragma once
// A group of completables that is only polled: done when every entry is done (an empty group is done).

#include "platform/promises/callback/ICompletable.h"

#include <memory>
#include <vector>

namespace Corvane::Platform::Promises::Callback
{

class MultipleCompletable final : public ICompletable
{
public:
    void AddCompletable(std::shared_ptr<const ICompletable> completable)
    {
        m_completables.push_back(std::move(completable));
    }
    void Reset() { m_completables.clear(); }
    [[nodiscard]] bool Completed() const override
    {
        for (const auto& entry : m_completables)
            if (!entry || !entry->Completed())
                return false;
        return true;
    }

private:
    std::vector<std::shared_ptr<const ICompletable>> m_completables;
};

} // namespace Corvane::Platform::Promises::Callback
