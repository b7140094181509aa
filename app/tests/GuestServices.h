#pragma once
// The client's services owner for a guest on a fresh data folder of this test process, for tests that install the
// real rows without playing a whole run. Main thread only.

#include "app/Services.h"
#include "app/common/AppOptions.h"
#include "app/tests/FreshDataDir.h"
#include "engine/AppInfo.h"

#include <memory>
#include <string>

namespace Ruvadi::App::Testing
{

// Sets options' data folder and guest login; the device's identifier is "<name>-device".
[[nodiscard]] inline std::unique_ptr<Services> GuestServices(const std::string& name, AppOptions& options)
{
    const auto dir = FreshDataDir(name);
    options.DataDir = dir.string();
    options.Login = "guest";
    Engine::AppInfo app;
    app.PersistentDataPath = dir.string();
    app.StreamingAssetsPath = Engine::StreamingAssetsBesideExecutable();
    Engine::DeviceInfo device = Engine::DeviceInfo::FromHost();
    device.UniqueIdentifier = name + "-device";
    return std::make_unique<Services>(options, app, device);
}

} // namespace Ruvadi::App::Testing
