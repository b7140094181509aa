#pragma once
// What a shared-login component is built over besides its settings: the request service to the Android token store
// and the settings download. Either may be left empty for the defaults (NativeRequestServiceFactory, the HTTPS
// download of the settings file).

#include "login/sharedlogin/INativeRequestService.h"
#include "login/sharedlogin/SharedLoginSettingsProvider.h"

#include <memory>

namespace Corvane::Platform::SharedLogin
{

struct SharedLoginParts
{
    std::unique_ptr<INativeRequestService> NativeRequestService;
    SharedLoginSettingsProvider::Download SettingsDownload;
};

} // namespace Corvane::Platform::SharedLogin
