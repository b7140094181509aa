#pragma once
// The content system's handle of one provide request to a resource provider: the location to provide, the
// completion (exactly once: the resource, or a failure with its error), and the callbacks through which the content
// system reads the provider's progress and asks for completion at once. Copies share one request. Main thread only.

#include "engine/AsyncOperationHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{

class AssetTable;
class IAssetBundleResource;
struct ResourceLocation;

// Bytes of a download: its total, the part received, and whether it has finished.
struct DownloadStatus
{
    std::int64_t TotalBytes = 0;
    std::int64_t DownloadedBytes = 0;
    bool IsDone = false;
    bool operator==(const DownloadStatus&) const = default;
};

class ProvideHandle
{
public:
    ProvideHandle(AssetTable& content, const ResourceLocation& location,
                  AsyncOperationHandle<IAssetBundleResource> operation)
        : m_state(std::make_shared<State>(State{&content, &location, std::move(operation), {}, {}, {}, {}, nullptr}))
    {
    }

    [[nodiscard]] const ResourceLocation& Location() const { return *m_state->Location; }
    [[nodiscard]] AssetTable& Content() const { return *m_state->Content; }
    [[nodiscard]] const AsyncOperationHandle<IAssetBundleResource>& Operation() const { return m_state->Operation; }

    // Completes the request once; later calls do nothing. A failure carries its error text.
    void Complete(IAssetBundleResource* resource, bool success, std::string error) const
    {
        if (!m_state->Operation.IsDone() && success)
            m_state->Completed = resource;
        m_state->Operation.Complete(success ? resource : nullptr,
                                    success ? std::string() : (error.empty() ? "provide failed" : std::move(error)));
    }
    [[nodiscard]] bool IsCompleted() const { return m_state->Operation.IsDone(); }
    // The resource the request completed with; null before or after a failure.
    [[nodiscard]] IAssetBundleResource* CompletedResource() const { return m_state->Completed; }

    void SetProgressCallback(std::function<float()> callback) const { m_state->Progress = std::move(callback); }
    void SetDownloadProgressCallback(std::function<DownloadStatus()> callback) const
    {
        m_state->Download = std::move(callback);
    }
    void SetWaitForCompletionCallback(std::function<bool()> callback) const { m_state->Wait = std::move(callback); }
    // What the provider keeps alive for as long as the request is held.
    void Hold(std::shared_ptr<void> keep) const { m_state->Keep = std::move(keep); }

    // The content system's reads of the provider.
    [[nodiscard]] float PercentComplete() const { return m_state->Progress ? m_state->Progress() : 0.0f; }
    [[nodiscard]] DownloadStatus GetDownloadStatus() const
    {
        return m_state->Download ? m_state->Download() : DownloadStatus{};
    }
    // Asks the provider to complete now; true when the request is complete afterwards.
    bool WaitForCompletion() const { return m_state->Wait ? m_state->Wait() : IsCompleted(); }
    void DropHold() const { m_state->Keep.reset(); }
    // A hold that does not keep the request alive (for the release of its own operation).
    [[nodiscard]] std::weak_ptr<void> Weak() const { return m_state; }
    [[nodiscard]] static std::optional<ProvideHandle> Lock(const std::weak_ptr<void>& weak)
    {
        auto state = std::static_pointer_cast<State>(weak.lock());
        if (!state)
            return std::nullopt;
        return ProvideHandle(std::move(state));
    }

private:
    struct State;
    explicit ProvideHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    struct State
    {
        AssetTable* Content;
        const ResourceLocation* Location;
        AsyncOperationHandle<IAssetBundleResource> Operation;
        std::function<float()> Progress;
        std::function<DownloadStatus()> Download;
        std::function<bool()> Wait;
        std::shared_ptr<void> Keep;
        IAssetBundleResource* Completed = nullptr;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::Engine
