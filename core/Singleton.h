#pragma once
// The service locator: one slot per interface type, filled at boot and read by every manager at the moment of use.
// Main thread only; no locking.
//
// Who fills and who empties: services are installed under their interface by the boot rows of the app's services
// owner (app/Services: the boot methods' Create functions and the owner's own rows). The owner records every Set
// made while its rows run, and while the client runs, in a SlotJournal, and at its Clear empties exactly those, in
// the reverse order: nothing else empties a slot, and no list of clears is kept by hand. Tests swap slots with Temp.
//
// What a slot holds: either its service, sharing ownership for as long as the slot holds it (Set), or a service
// that its owner keeps, lent to the slot by a Lease for exactly the lease's life (Lend): the lease empties the slot
// before the owner lets the service go. No other non-owning pointer sits in a slot.
//
//     Singleton<ISystemManager>::Set(std::make_shared<SystemManager>());
//     Singleton<ISystemManager>::Require().Startup({});
//     Singleton<IMirrinPlugin>::Lease m_pluginSlot = Singleton<IMirrinPlugin>::Lend(*m_plugin);
//
//     // In a test fixture: swapped for the fixture's lifetime, undone when the handle goes.
//     Singleton<IClock>::Restore m_clockSwap = Singleton<IClock>::Temp(m_fakeClock);

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/SlotJournal.h"
#include "core/TypeName.h"

#include <memory>
#include <string_view>
#include <utility>

namespace Ruvadi::Core
{

namespace Detail
{
// One group for every slot.
[[nodiscard]] const LogGroup& SingletonLog();
// A service was asked for before it was installed or after it was cleared: fails the debug check naming the
// interface and ends the process, since there is no instance to hand out.
[[noreturn]] void MissingService(std::string_view interfaceName);

template <typename T> std::string InstanceText(const std::shared_ptr<T>& instance)
{
    return instance ? TypeNameOf(*instance) : std::string("null");
}
} // namespace Detail

template <typename T> class Singleton
{
public:
    // Undoes one temporary swap: puts the instance back that was in the slot before Temp. Move-only; disposing it
    // explicitly or letting it go out of scope has the same effect, once.
    class [[nodiscard]] Restore
    {
    public:
        Restore() = default;
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
        Restore(Restore&& other) noexcept
            : m_prev(std::move(other.m_prev)), m_armed(std::exchange(other.m_armed, false))
        {
        }
        Restore& operator=(Restore&& other) noexcept
        {
            if (this != &other)
            {
                Dispose();
                m_prev = std::move(other.m_prev);
                m_armed = std::exchange(other.m_armed, false);
            }
            return *this;
        }
        ~Restore() { Dispose(); }

        void Dispose()
        {
            if (!m_armed)
                return;
            m_armed = false;
            auto& slot = Slot();
            Detail::SingletonLog().Trace("{0}: restore {1}->{2}", TypeName<T>(), Detail::InstanceText(m_prev),
                                         Detail::InstanceText(slot));
            slot = std::move(m_prev);
        }

    private:
        friend class Singleton;
        explicit Restore(std::shared_ptr<T> previous) : m_prev(std::move(previous)), m_armed(true) {}
        std::shared_ptr<T> m_prev;
        bool m_armed = false;
    };

    // A slot lent to a service that its owner keeps: filled by Lend for exactly the lease's life. Move-only;
    // disposing it, or letting it go, empties the slot once (unless the slot was filled with another since).
    class [[nodiscard]] Lease
    {
    public:
        Lease() = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease(Lease&& other) noexcept : m_lent(std::exchange(other.m_lent, nullptr)) {}
        Lease& operator=(Lease&& other) noexcept
        {
            if (this != &other)
            {
                Dispose();
                m_lent = std::exchange(other.m_lent, nullptr);
            }
            return *this;
        }
        ~Lease() { Dispose(); }

        [[nodiscard]] bool Lent() const { return m_lent != nullptr; }
        void Dispose()
        {
            if (m_lent == nullptr)
                return;
            if (Slot().get() == std::exchange(m_lent, nullptr))
            {
                Detail::SingletonLog().Trace("{0}: lease ends", TypeName<T>());
                Slot().reset();
            }
        }

    private:
        friend class Singleton;
        explicit Lease(T* lent) : m_lent(lent) {}
        T* m_lent = nullptr;
    };

    // Installs the instance, replacing an earlier one without disposing it. Recorded in the journal that records
    // now, so that its owner empties the slot again.
    static void Set(std::shared_ptr<T> instance)
    {
        Detail::SingletonLog().Trace("{0}: set {1}", TypeName<T>(), Detail::InstanceText(instance));
        Slot() = std::move(instance);
        if (Slot())
            SlotJournal::Note({TypeName<T>(), &s_instance, &Singleton::Clear, &Singleton::Filled});
    }

    // Lends the slot to an instance that the caller owns and keeps alive for at least as long as the lease.
    [[nodiscard]] static Lease Lend(T& owned)
    {
        Detail::SingletonLog().Trace("{0}: lend {1}", TypeName<T>(), TypeNameOf(owned));
        Slot() = std::shared_ptr<T>(std::shared_ptr<T>(), &owned);
        return Lease(&owned);
    }

    // The instance. Borrowed: do not keep it beyond the current call. An empty slot is a bug of the boot order (a
    // service used before its owner installed it), reported with the interface's name before anything uses it.
    [[nodiscard]] static T& Require()
    {
        T* instance = Slot().get();
        if (instance == nullptr) [[unlikely]]
            Detail::MissingService(TypeName<T>());
        return *instance;
    }

    // The instance, or null when none is set: only for callers that have something sound to do without it (each
    // says why at the call). Borrowed: do not keep it beyond the current call.
    [[nodiscard]] static T* Get() { return Slot().get(); }
    // The same, shared: for work that may outlive the current call on another thread (it keeps an instance the
    // locator owns alive; a borrowed one, as Temp(T&) installs it, stays its owner's to keep).
    [[nodiscard]] static std::shared_ptr<T> GetShared() { return Slot(); }

    // Disposes the current instance (when it has a Dispose member) and empties the slot.
    static void Clear()
    {
        Detail::SingletonLog().Trace("{0}: clear", TypeName<T>());
        auto instance = std::move(Slot());
        Slot().reset();
        if constexpr (requires(T & t) { t.Dispose(); })
        {
            if (instance)
                instance->Dispose();
        }
    }

    // Installs a temporary instance; the returned handle puts the previous one back.
    [[nodiscard]] static Restore Temp(std::shared_ptr<T> temporary)
    {
        auto& slot = Slot();
        Detail::SingletonLog().Trace("{0}: temp {1}->{2}", TypeName<T>(), Detail::InstanceText(slot),
                                     Detail::InstanceText(temporary));
        auto previous = std::move(slot);
        slot = std::move(temporary);
        return Restore(std::move(previous));
    }

    // The same, for an instance the caller owns and keeps alive until the handle is gone (a test's fake).
    [[nodiscard]] static Restore Temp(T& borrowed) { return Temp(std::shared_ptr<T>(std::shared_ptr<T>(), &borrowed)); }

private:
    [[nodiscard]] static bool Filled() { return Slot() != nullptr; }
    // The locator's own slot for T (constant-initialised: an empty shared_ptr).
    static std::shared_ptr<T>& Slot() { return s_instance; }
    static inline std::shared_ptr<T> s_instance;
};

} // namespace Ruvadi::Core
