#pragma once
// The receiver of the plug-in's per-frame entity drain: holds the installed entity store, calls
// KestroServerProcessEvents once per frame and routes the event codes to the store. Main thread. The plug-in calls
// the three callbacks only during the drain, on this thread, so the store in use is kept for exactly that call.

#include "platform/mirrin/GameEntityManager.h"

namespace Corvane::Platform::Mirrin
{

class GameEventHandler
{
public:
    // Installing a different store clears the plug-in's map cache first.
    void SetGameEntityManager(std::shared_ptr<GameEntityManager> store);
    [[nodiscard]] const std::shared_ptr<GameEntityManager>& GetGameEntityManager() const { return m_gameManager; }
    void Clear();
    // Returns the updates left as the plug-in reports them; 0 without a store.
    std::int32_t ProcessEvents();

    // The drain's callbacks (C entry points; they act on the store of the drain in progress).
    static void OnGameEvent(std::int32_t gameEvent, const void* eventParams);
    static void ByteAllocator(std::int32_t requestedSize, std::uint8_t** rawPointer, std::uintptr_t* handle);
    static void Deallocator(std::uintptr_t handle);

private:
    std::shared_ptr<GameEntityManager> m_gameManager;
};

} // namespace Corvane::Platform::Mirrin
