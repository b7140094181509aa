#pragma once
// An event channel as an object: the same rules as StaticCh<T>, owned by whoever creates it. Disposing it (or
// destroying it) removes every listener. Writes no trace lines. Main thread only.
//
//     Ch<int> score{0};
//     ChList sub = score.Subscribe([](int v) { ... });   // called at once with 0
//     score.SetValue(5);                                  // delivered; SetValue(5) again delivers nothing

#include "core/ChannelCore.h"

#include <utility>

namespace Ruvadi::Core
{

template <typename T> class Ch
{
public:
    Ch() = default;
    // As if Set were called with no listener yet.
    explicit Ch(const T& initial) { m_channel.Set(initial); }
    Ch(const Ch&) = delete;
    Ch& operator=(const Ch&) = delete;
    ~Ch() { Dispose(); }

    void Send(const T& message) { m_channel.Send(message); }
    // The listeners' copy is moved from a message the sender gives up.
    void Send(T&& message) { m_channel.Send(std::move(message)); }
    void Set(const T& state) { m_channel.Set(state); }

    template <typename F>
    requires(!std::is_base_of_v<IChListener<T>, std::decay_t<F>>) [[nodiscard]] ChList Subscribe(F listener)
    {
        return m_channel.Subscribe(std::move(listener));
    }
    [[nodiscard]] ChList Subscribe(IChListener<T>& listener) { return m_channel.Subscribe(listener); }

    // The stored value (T's default when none).
    [[nodiscard]] T Value() const { return m_channel.Get(); }
    // Sets only when the value differs from the current one, so assigning the default to a fresh channel stores
    // nothing.
    void SetValue(const T& value)
    {
        if (!(m_channel.Get() == value))
            m_channel.Set(value);
    }

    void Dispose() { m_channel.Dispose(); }

private:
    Detail::ChannelCore<T, Detail::ChannelKind::Instance> m_channel;
};

} // namespace Ruvadi::Core
