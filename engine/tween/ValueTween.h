#pragma once
// A tween of one value of type T through a getter and a setter: from the value it reads when it first leaves its
// delay (or a from value, applied at once) to an end value, shaped by its ease. Made and pooled by the library.

#include "engine/tween/Playable.h"
#include "engine/tween/TweenValue.h"

#include <functional>

namespace Ruvadi::Engine
{

template <typename T> class ValueTween final : public Playable
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Turns the requested end into the one to reach from the start read (the rotation modes).
    using EndRule = T (*)(const T& start, const T& end);

    ValueTween() : Playable(Kind::Tween) {}

    void Setup(Getter getter, Setter setter, T end, double duration)
    {
        m_getter = std::move(getter);
        m_setter = std::move(setter);
        m_requestedEnd = end;
        m_end = end;
        m_duration = duration;
    }
    void SetEndRule(EndRule rule) { m_endRule = rule; }
    // Applies the from value at once; the tween starts from it.
    void SetFrom(T from)
    {
        m_from = from;
        m_hasFrom = true;
        Write(from);
    }
    void SetSnapping(bool snapping) { m_snapping = snapping; }

    [[nodiscard]] double CycleDuration() const override { return m_duration; }
    [[nodiscard]] const T& Start() const { return m_start; }
    [[nodiscard]] const T& End() const { return m_end; }

protected:
    void ReadStart() override
    {
        if (m_hasFrom)
            m_start = m_from;
        else
        {
            try
            {
                if (m_getter)
                    m_start = m_getter();
            }
            catch (...)
            {
                Fire([] { throw; }, "getter");
            }
        }
        m_end = m_endRule != nullptr ? m_endRule(m_start, m_requestedEnd) : m_requestedEnd;
    }

    void RenderContent(double c, bool towardEnd, const PlayheadPass& pass) override
    {
        if (TargetGone())
            return;
        const double f = m_duration > 0 ? c / m_duration : (towardEnd ? 1.0 : 0.0);
        T value = f >= 1 ? m_end : (f <= 0 ? m_start : TweenValue<T>::Lerp(m_start, m_end, Shape(f)));
        if (m_snapping)
            value = TweenValue<T>::Snap(value);
        Write(value);
        if (pass.Callbacks)
            Fire(m_onUpdate, "update handler");
    }

    void ClearContent() override
    {
        m_getter = nullptr;
        m_setter = nullptr;
        m_endRule = nullptr;
        m_start = m_end = m_requestedEnd = m_from = T{};
        m_hasFrom = false;
        m_duration = 0;
    }

private:
    void Write(const T& value)
    {
        if (!m_setter)
            return;
        try
        {
            m_setter(value);
        }
        catch (...)
        {
            Fire([] { throw; }, "setter");
        }
    }

    Getter m_getter;
    Setter m_setter;
    EndRule m_endRule = nullptr;
    T m_start{};
    T m_end{};
    T m_requestedEnd{};
    T m_from{};
    bool m_hasFrom = false;
    double m_duration = 0;
};

} // namespace Ruvadi::Engine
