#pragma once
// The system "addressables_manager", first of the boot chain: initialises the content system, puts the download
// overlay on a persistent object and caps the content system's concurrent web requests at 3. It comes up once the
// initialisation has ended, whether or not it succeeded. Created at boot; main thread only.

#include "boot/content/IAddressablesManager.h"
#include "core/ISystem.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/ResourceLocator.h"

#include <optional>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{

class DownloadOverlay;

class AddressablesManager final : public IAddressablesManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "addressables_manager";
    static constexpr const char* kOverlayObjectName = "[addressables-overlay]";
    static constexpr int kMaxConcurrentWebRequests = 3;

    // The runtime is borrowed and outlives the manager.
    explicit AddressablesManager(Engine::Runtime& runtime);
    // Boot method: installs the manager under IAddressablesManager.
    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    [[nodiscard]] DownloadOverlay* Overlay() const { return _overlay; }

private:
    Engine::Runtime& m_runtime;
    std::optional<Engine::AsyncOperationHandle<Engine::ResourceLocator>> _addrInitSetup;
    DownloadOverlay* _overlay = nullptr;
    Engine::GameObject* m_overlayObject = nullptr;
};

} // namespace Ruvadi::Boot::Content
