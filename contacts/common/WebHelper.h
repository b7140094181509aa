#pragma once
// Links the platform libraries open with the system's URL opener. A link with a scheme of its own (a store link
// "market://details?id=…", "mailto:", "https://") is opened as it is; only a link without any scheme gets "http://"
// in front. Main thread (the runtime's URL opener).
//
//     WebHelper::SafeOpenUrl(runtime, appInfo.AbiHelpArticleLink);

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class WebHelper
{
public:
    WebHelper() = delete;

    // The link unchanged when it starts with a URI scheme (a letter, then letters, digits, "+" or "-", then ":" not
    // followed by a digit, which would be a host's port), else "http://" followed by it.
    [[nodiscard]] static std::string GetSafeUrl(std::string_view urlBase);
    // Opens GetSafeUrl(url); an empty link opens nothing.
    static void SafeOpenUrl(Ruvadi::Engine::Runtime& runtime, std::string_view url);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::WebHelper;
} // namespace Corvane::Platform::CrossGameSocial::Internal
