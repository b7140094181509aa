#pragma once
// The confirmation screens' two lookup assets: for each app key the text key of its title, and for each login
// provider id the text key of its name, its image and its colour. Lookups take the first entry that matches exactly.
// Plain values set on the screens' templates; main thread.

#include "engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Sprite;
}

namespace Corvane::Platform::SharedLogin
{

struct SharedLoginAppInfo
{
    std::string AppKey;
    std::string GameTitleKey;
};

struct SharedLoginAppInfoList
{
    std::vector<SharedLoginAppInfo> InfoList;
    [[nodiscard]] const SharedLoginAppInfo* GetInfoForApp(std::string_view appKey) const;
};

struct SLAuthProviderInfo
{
    std::string ProviderId;
    std::string ProviderNameKey;
    Ruvadi::Engine::Sprite* ProviderImage = nullptr; // borrowed from the content that holds it
    Ruvadi::Engine::Color ProviderColor{1.f, 1.f, 1.f, 1.f};
};

struct SLAuthProviderInfoList
{
    std::vector<SLAuthProviderInfo> InfoList;
    [[nodiscard]] const SLAuthProviderInfo* GetInfoForProvider(std::string_view providerId) const;
};

} // namespace Corvane::Platform::SharedLogin
