#pragma once
// A process-wide registry of object pools, one pool per type, so hot code reuses objects instead of allocating.
// Each type has two pools: one for the thread marked as the main thread, used without a lock, and one shared by
// every other thread behind one re-entrant lock. Idle objects are a stack (the most recently returned comes back
// first); a get from a non-empty pool and every put allocate nothing. Pooled lists need no registration.
// CreatePool and Clear are called from the main thread (in practice by the setup functions at start-up).
//
//     ObjectPool::AddInitializer([] { ObjectPool::CreatePool<WaitJob>([](WaitJob& job) { job.Reset(); }); });
//     auto job = ObjectPool::GetObject<WaitJob>();
//     ...
//     ObjectPool::PutObject(std::move(job));

#include "core/TypeName.h"
#include "platform/promises/callback/ThreadChecker.h"

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Platform
{

class ObjectPool
{
public:
    class InvalidPoolTypeException : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };
    class UndefinedPoolException : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    template <typename T> using CreateFunc = std::function<std::unique_ptr<T>()>;
    template <typename T> using ResetFunc = std::function<void(T&)>;

    // Makes the calling thread the one that uses the unlocked pools.
    static void MarkMainThread();

    // A pool-setup function, run once, in the order added, before the first pool operation (one added after
    // start-up runs at once).
    static void AddInitializer(std::function<void()> setup);

    // Registers the pools of T; a type that already has them keeps its first registration. Without createFunc, T's
    // parameterless constructor makes new objects; a T without one is refused (InvalidPoolTypeException) and stays
    // unregistered.
    template <typename T> static void CreatePool(CreateFunc<T> createFunc, ResetFunc<T> resetFunc)
    {
        EnsureStarted();
        const std::type_index key(typeid(T));
        if (s_mainThreadPools.contains(key))
            return;
        auto mainPool = std::make_unique<PoolClass<T>>(createFunc, resetFunc);
        auto lockedPool = std::make_unique<PoolClass<T>>(std::move(createFunc), std::move(resetFunc));
        Slots<PoolClass<T>>::Main = mainPool.get();
        s_mainThreadPools.emplace(key, std::move(mainPool));
        std::lock_guard lock(s_poolLockObject);
        Slots<PoolClass<T>>::Locked = lockedPool.get();
        s_threadSafePools.emplace(key, std::move(lockedPool));
    }
    template <typename T> static void CreatePool(ResetFunc<T> resetFunc = nullptr)
    {
        CreatePool<T>(CreateFunc<T>(), std::move(resetFunc));
    }

    // An idle object, or a new one when none is idle. Fails with UndefinedPoolException for an unregistered type.
    template <typename T> [[nodiscard]] static std::unique_ptr<T> GetObject()
    {
        return OnChosenSide([](Pools&, Side side) { return FindPool<T>(side, "get").GetObject(); });
    }
    // Resets the object (when the pool has a reset function) and keeps it for reuse.
    template <typename T> static void PutObject(std::unique_ptr<T> value)
    {
        OnChosenSide([&](Pools&, Side side) { FindPool<T>(side, "put").PutObject(std::move(value)); });
    }

    // An empty list from the pool of lists of T; the pool is made on first use on the side in use.
    template <typename T> [[nodiscard]] static std::vector<T> GetList()
    {
        return OnChosenSide([](Pools& pools, Side side) { return ListPool<T>(pools, side).GetList(); });
    }
    // Empties the list and keeps it, with its capacity, for reuse.
    template <typename T> static void PutList(std::vector<T>&& list)
    {
        OnChosenSide([&](Pools& pools, Side side) { ListPool<T>(pools, side).PutList(std::move(list)); });
    }
    template <typename Range> [[nodiscard]] static auto ToPooledList(const Range& source)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(source))>;
        auto list = GetList<T>();
        for (const auto& element : source)
            list.push_back(element);
        return list;
    }

    // Drops every idle object of every pool on both sides; registrations stay.
    static void Clear();

    // Idle objects of T on the side the calling thread uses (0 when T has no pool there).
    template <typename T> [[nodiscard]] static std::size_t IdleCount()
    {
        return OnChosenSide(
            [](Pools& pools, Side)
            {
                const auto found = pools.find(std::type_index(typeid(T)));
                return found == pools.end() ? std::size_t{0} : found->second->IdleCount();
            });
    }

private:
    class IPoolClass
    {
    public:
        virtual ~IPoolClass() = default;
        virtual void Clear() = 0;
        [[nodiscard]] virtual std::size_t IdleCount() const = 0;
    };
    using Pools = std::unordered_map<std::type_index, std::unique_ptr<IPoolClass>>;

    template <typename T> class PoolClass final : public IPoolClass
    {
    public:
        PoolClass(CreateFunc<T> createObject, ResetFunc<T> clearObject)
            : m_createObject(std::move(createObject)), m_clearObject(std::move(clearObject))
        {
            if (m_createObject)
                return;
            if constexpr (std::is_default_constructible_v<T>)
                m_createObject = []
                {
                    return std::make_unique<T>();
                };
            else
                throw InvalidPoolTypeException("Can't create pool for class " + ShortName<T>() +
                                               " because it doesn't have a parameterless constructor");
        }
        std::unique_ptr<T> GetObject()
        {
            if (m_pool.empty())
                return m_createObject();
            auto item = std::move(m_pool.back());
            m_pool.pop_back();
            return item;
        }
        void PutObject(std::unique_ptr<T> item)
        {
            if (m_clearObject && item)
                m_clearObject(*item);
            m_pool.push_back(std::move(item));
        }
        void Clear() override { m_pool.clear(); }
        [[nodiscard]] std::size_t IdleCount() const override { return m_pool.size(); }

    private:
        CreateFunc<T> m_createObject;
        ResetFunc<T> m_clearObject;
        std::vector<std::unique_ptr<T>> m_pool;
    };

    template <typename T> class ListPoolClass final : public IPoolClass
    {
    public:
        std::vector<T> GetList()
        {
            if (m_pool.empty())
                return {};
            auto list = std::move(m_pool.back());
            m_pool.pop_back();
            return list;
        }
        void PutList(std::vector<T>&& list)
        {
            list.clear();
            m_pool.push_back(std::move(list));
        }
        void Clear() override { m_pool.clear(); }
        [[nodiscard]] std::size_t IdleCount() const override { return m_pool.size(); }

    private:
        std::vector<std::vector<T>> m_pool;
    };

    template <typename T> static std::string ShortName()
    {
        const std::string_view full = Ruvadi::Core::TypeName<T>();
        const auto cut = full.rfind("::");
        return std::string(cut == std::string_view::npos ? full : full.substr(cut + 2));
    }

    enum class Side
    {
        Main,
        Locked,
    };

    // The pools of one type on each side, found without a map lookup. Main is touched only by the marked thread
    // (and by CreatePool on the main thread), Locked only under the lock. Pools are never removed.
    template <typename P> struct Slots
    {
        static inline P* Main = nullptr;
        static inline P* Locked = nullptr;
        static P*& Of(Side side) { return side == Side::Main ? Main : Locked; }
    };

    template <typename T> static PoolClass<T>& FindPool(Side side, std::string_view verb)
    {
        auto* pool = Slots<PoolClass<T>>::Of(side);
        if (pool == nullptr)
            throw UndefinedPoolException("Attempt to " + std::string(verb) + " pooled object of type " +
                                         ShortName<T>() + " when pool has not been created");
        return *pool;
    }

    // List pools have a key of their own, so a registered pool of std::vector<T> objects never meets them.
    template <typename T> struct ListKey
    {
    };

    template <typename T> static ListPoolClass<T>& ListPool(Pools& pools, Side side)
    {
        auto*& cached = Slots<ListPoolClass<T>>::Of(side);
        if (cached == nullptr)
        {
            auto& slot = pools[std::type_index(typeid(ListKey<T>))];
            if (!slot)
                slot = std::make_unique<ListPoolClass<T>>();
            cached = static_cast<ListPoolClass<T>*>(slot.get());
        }
        return *cached;
    }

    // The marked thread uses its pools without a lock; every other thread (all of them before MarkMainThread)
    // takes the lock. The lock is released before an error leaves.
    template <typename Op> static decltype(auto) OnChosenSide(Op&& op)
    {
        EnsureStarted();
        if (Promises::Callback::ThreadChecker::CurrentThreadToken() == MainThreadToken())
            return op(s_mainThreadPools, Side::Main);
        std::lock_guard lock(s_poolLockObject);
        return op(s_threadSafePools, Side::Locked);
    }

    static void EnsureStarted();
    [[nodiscard]] static Promises::Callback::ThreadCheckerToken MainThreadToken();

    static inline std::recursive_mutex s_poolLockObject;
    static inline Pools s_mainThreadPools;
    static inline Pools s_threadSafePools;
};

} // namespace Corvane::Platform
