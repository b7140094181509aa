/*
 * Prepares the content system in two stages. Create runs first and synchronously registers
 * built-in and folder content, the bundle provider and the remote properties, then installs the
 * manager. Startup is then called repeatedly: it begins the asynchronous initialisation once,
 * answers Again until that ends, and finishes with the overlay and the request limit. Shutdown
 * undoes the handle and the overlay, so a later Startup begins afresh.
 */
#include "boot/content/AddressablesManager.h"

#include "boot/content/AddressablesHelper.h"
#include "boot/content/AssetBundleProvider.h"
#include "boot/content/BuiltInContent.h"
#include "boot/content/DownloadOverlay.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/ContentFolder.h"
#include "engine/Runtime.h"
#include "engine/render/DefaultFonts.h"
#include "engine/ui/LayoutContent.h"

namespace Ruvadi::Boot::Content
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("addressables", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AddressablesManager::AddressablesManager(Engine::Runtime& runtime) : m_runtime(runtime)
{
    // Registers this very object under the system name, so constructing a manager is enough to
    // make it a system.
    Core::SystemHelper::Register(*this, kSystemName);
    Log().Info("Addressables manager created");
}

void AddressablesManager::Create()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    BuiltInContent::Register(runtime.Content());
    // The fonts the font manager preloads: the default font's files found when the build was configured.
    (void)Engine::DefaultFonts::RegisterContent(runtime.Content(), "Preloaded_Fonts");
    // An empty path means no content folder is configured. A folder that fails to register is
    // logged and the boot goes on without it.
    if (const std::string& folder = runtime.App().ContentPath; !folder.empty())
    {
        std::string error;
        const auto keys = Engine::LayoutContent::RegisterFolder(runtime.Content(), folder, &error,
                                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
        if (!error.empty())
            Log().Error("{0}", error);
        else
            Log().Info("Content folder {0}: {1} keys", folder, keys.size());
    }
    // Bundle locations are fetched by our provider, from paths formed with the remote host and path.
    runtime.Content().SetBundleProvider(std::make_shared<AssetBundleProvider>(runtime));
    AddressablesHelper::RegisterRuntimeProperties(runtime);
    // Comes last because the constructor registers the system: by then the content, the provider
    // and the remote properties are in place.
    Core::Singleton<IAddressablesManager>::Set(std::make_shared<AddressablesManager>(runtime));
}

Core::RepeatCall AddressablesManager::Startup(float /*deltaTime*/)
{
    // Startup is called again while it waits, so a valid handle is kept and the initialisation is
    // not started a second time.
    if (!_addrInitSetup || !_addrInitSetup->IsValid())
        _addrInitSetup = m_runtime.Content().InitializeAsync();
    if (!_addrInitSetup->IsDone())
        return Core::RepeatCall::Again;

    // A failure is logged but does not hold up the boot; the steps below run either way.
    if (_addrInitSetup->Status() == Engine::AsyncOperationStatus::Failed)
        Log().Error("Addressables async initialize failed with exception: {0}", _addrInitSetup->Error());
    else
        Log().Info("Addressables async initialize successfully completed");

    // The overlay object can be destroyed by others, so ownership is asked of the runtime before
    // the pointer is trusted; an object that is still there is reused.
    if (m_overlayObject == nullptr || !m_runtime.Owns(m_overlayObject))
    {
        auto& object = m_runtime.CreateObject(kOverlayObjectName, &m_runtime.PersistentScene());
        _overlay = &object.AddComponent<DownloadOverlay>();
        m_overlayObject = &object;
    }
    m_runtime.Content().SetMaxConcurrentWebRequests(kMaxConcurrentWebRequests);
    return Core::RepeatCall::Done;
}

Core::RepeatCall AddressablesManager::Shutdown(float /*deltaTime*/)
{
    if (_addrInitSetup && _addrInitSetup->IsValid())
        _addrInitSetup->Release();
    _addrInitSetup.reset();
    if (m_overlayObject != nullptr && m_runtime.Owns(m_overlayObject))
        m_runtime.Destroy(*m_overlayObject);
    // Both pointers are cleared together, since the overlay is a component of the object and goes
    // with it.
    m_overlayObject = nullptr;
    _overlay = nullptr;
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Boot::Content
