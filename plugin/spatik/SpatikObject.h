#pragma once
// The objects of our stand-in of the native upload library: every handle the application holds points at one of
// these, shared and reference-counted (an atomic count; the last release deletes). The library counts the objects
// alive and the bridge holds it has not given back, so tests and the app's road can show that a run leaves nothing.
// Any thread.

#include <atomic>
#include <cstdint>
#include <utility>

namespace Spatik::Chaffwind::Fake
{

// What the library keeps alive, for the control export's counts.
struct LiveCounts
{
    std::atomic<std::int64_t> Objects{0};
    std::atomic<std::int64_t> Holds{0};
};
[[nodiscard]] LiveCounts& Counts();

class Object
{
public:
    Object() { Counts().Objects.fetch_add(1, std::memory_order_relaxed); }
    virtual ~Object() { Counts().Objects.fetch_sub(1, std::memory_order_relaxed); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void Retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // Takes a reference unless the last one is already gone (an object a registry still lists while it ends).
    [[nodiscard]] bool TryRetain()
    {
        std::int64_t count = m_references.load(std::memory_order_relaxed);
        while (count > 0)
            if (m_references.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel))
                return true;
        return false;
    }
    // Drops one reference; the last one deletes the object.
    void Release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::atomic<std::int64_t> m_references{1};
};

// One reference to an object, given back when the Ref goes.
template <typename T> class Ref
{
public:
    Ref() = default;
    // Takes over the reference the caller holds (a new object's first one).
    static Ref Adopt(T* object)
    {
        Ref ref;
        ref.m_object = object;
        return ref;
    }
    // Takes a reference of its own.
    static Ref Share(T* object)
    {
        if (object != nullptr)
            object->Retain();
        return Adopt(object);
    }
    Ref(const Ref& other) : m_object(other.m_object)
    {
        if (m_object != nullptr)
            m_object->Retain();
    }
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U> Ref(Ref<U> other) : m_object(other.Detach()) // NOLINT: an up-cast keeps the reference
    {
    }
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref()
    {
        if (m_object != nullptr)
            m_object->Release();
    }

    [[nodiscard]] T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference to the caller (the C ABI's new handle).
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

private:
    T* m_object = nullptr;
};

template <typename T, typename... Args> [[nodiscard]] Ref<T> Make(Args&&... args)
{
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

} // namespace Spatik::Chaffwind::Fake
