#include "app/BootTable.h"

#include "app/CorvaneLogServiceManager.h"
#include "boot/SceneManager.h"
#include "boot/content/AddressablesManager.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DownloadTracker.h"
#include "core/LogGroup.h"
#include "core/SystemManager.h"
#include "core/TimeTriggerManager.h"
#include "core/UpdateManager.h"

namespace Ruvadi::App
{

std::vector<Core::BootMethod> BootTable()
{
    using Core::BootMethod;
    using Core::ExecOnBoot;
    // Rows in any order; the names are the ones the ordering rule sorts by.
    return {
        BootMethod{"Ruvadi.Core.LogGroup", "RegisterLogHandler", -1, &Core::LogGroup::RegisterLogHandler},
        BootMethod{"Ruvadi.Core.SystemManager", "Create", 0, &Core::SystemManager::Create},
        BootMethod{"Ruvadi.Core.UpdateManager", "Create", 0, &Core::UpdateManager::Create},
        BootMethod{"Ruvadi.Addressables.AddressablesManager", "Create", ExecOnBoot::Default,
                   &Boot::Content::AddressablesManager::Create},
        BootMethod{"Ruvadi.Core.AssetLoader", "Create", ExecOnBoot::Default, &Boot::Content::AssetLoader::Create},
        BootMethod{"Ruvadi.Core.DownloadTracker", "Create", ExecOnBoot::Default,
                   &Boot::Content::DownloadTracker::Create},
        BootMethod{"Ruvadi.Core.SceneManager", "Create", ExecOnBoot::Default, &Boot::SceneManager::Create},
        BootMethod{"Ruvadi.Core.TimeTriggerManager", "Create", ExecOnBoot::Default, &Core::TimeTriggerManager::Create},
        BootMethod{"Ruvadi.Scripts.Core.CorvaneLogServiceManager", "Create", ExecOnBoot::Default,
                   &CorvaneLogServiceManager::Create},
    };
}

} // namespace Ruvadi::App
