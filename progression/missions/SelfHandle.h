#pragma once
// A weak way back to an object for the callbacks it hands out (element presses, server replies, timers), which may
// run after it is gone: Bind wraps a handler taking the object first; the wrapper does nothing once the handle's
// owner is destroyed. Main thread only.
//
//     SelfHandle<Row> m_self{this};
//     button = MakeElement<ButtonElement>(..., m_self.Bind([](Row& row) { row.OnPressed(); }), ...);

#include <memory>
#include <utility>

namespace Ruvadi::Progression::Missions
{

template <class T> class SelfHandle
{
public:
    explicit SelfHandle(T* self) : m_self(std::make_shared<T*>(self)) {}
    SelfHandle(const SelfHandle&) = delete;
    SelfHandle& operator=(const SelfHandle&) = delete;

    template <class F> [[nodiscard]] auto Bind(F handler) const
    {
        return [weak = std::weak_ptr<T*>(m_self), handler = std::move(handler)](auto&&... args)
        {
            if (const auto alive = weak.lock())
                handler(**alive, std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<T*> m_self;
};

} // namespace Ruvadi::Progression::Missions
