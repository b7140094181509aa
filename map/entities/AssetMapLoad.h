#pragma once
// The pending load of one entity's asset map. The load may complete on any thread (a content load completes on the
// main thread, a decoder of its own may not); the entity only polls it from the main thread's tick and never waits
// on it. The completed result is handed over under a lock, so a poll sees either nothing or the whole result. An
// entity that gives the load up (its visuals unloaded, its object destroyed) disposes it: a result that completes
// later is dropped at once in the completing thread, and so released through its own deleter, which must therefore
// be safe to run there (a content release posts itself to the main thread).
//
//     auto load = std::make_shared<AssetMapLoad>();
//     worker = std::thread([load] { load->Complete(MakeMap()); });   // any thread
//     if (auto result = load->TryTake()) Use(*result);                // main thread, once done

#include <memory>
#include <mutex>
#include <optional>

namespace Ruvadi::Map::Entities
{

class IEntityVisualAssetMap;

class AssetMapLoad
{
public:
    // Null for a failed load.
    using Result = std::shared_ptr<const IEntityVisualAssetMap>;

    // A load that completed before it was handed out (an asset map made in code).
    [[nodiscard]] static std::shared_ptr<AssetMapLoad> Completed(Result result)
    {
        auto load = std::make_shared<AssetMapLoad>();
        load->Complete(std::move(result));
        return load;
    }

    // Any thread; the first completion counts, later ones are dropped.
    void Complete(Result result)
    {
        Result dropped;
        {
            const std::lock_guard lock(m_mutex);
            if (m_done || m_disposed)
                dropped = std::move(result); // released outside the lock
            else
            {
                m_result = std::move(result);
                m_done = true;
            }
        }
    }

    [[nodiscard]] bool IsDone() const
    {
        const std::lock_guard lock(m_mutex);
        return m_done;
    }

    // The result once the load completed, handed over once: later calls give none, as do calls on a disposed load.
    [[nodiscard]] std::optional<Result> TryTake()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_done || m_taken || m_disposed)
            return std::nullopt;
        m_taken = true;
        return std::move(m_result);
    }

    // Gives the load up: a result not yet taken is released, one that completes later is dropped as it comes.
    void Dispose()
    {
        Result dropped;
        {
            const std::lock_guard lock(m_mutex);
            m_disposed = true;
            dropped = std::move(m_result);
            m_result.reset();
        }
    }

    [[nodiscard]] bool IsDisposed() const
    {
        const std::lock_guard lock(m_mutex);
        return m_disposed;
    }

private:
    mutable std::mutex m_mutex;
    Result m_result;
    bool m_done = false;
    bool m_taken = false;
    bool m_disposed = false;
};

} // namespace Ruvadi::Map::Entities
