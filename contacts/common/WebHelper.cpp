#include "contacts/common/WebHelper.h"

#include "engine/Runtime.h"
#include "engine/UrlOpener.h"

#include <cctype>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// RFC 3986's scheme (ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"), read so that a bare host with a port is not
// taken for one: a dot before the colon ("www.example.com:8080") or a digit after it ("localhost:8080") is a host.
bool StartsWithScheme(std::string_view url)
{
    if (url.empty() || std::isalpha(static_cast<unsigned char>(url.front())) == 0)
        return false;
    for (std::size_t i = 1; i < url.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == ':')
            return i + 1 == url.size() || std::isdigit(static_cast<unsigned char>(url[i + 1])) == 0;
        if (std::isalnum(c) == 0 && c != '+' && c != '-')
            return false;
    }
    return false;
}

} // namespace

std::string WebHelper::GetSafeUrl(std::string_view urlBase)
{
    // A store link or any other scheme stays as it is: "http://market://..." opens nothing.
    if (StartsWithScheme(urlBase))
        return std::string(urlBase);
    std::string safe = "http://";
    safe += urlBase;
    return safe;
}

void WebHelper::SafeOpenUrl(Ruvadi::Engine::Runtime& runtime, std::string_view url)
{
    if (url.empty())
        return;
    runtime.Extension<Ruvadi::Engine::UrlOpener>().OpenURL(GetSafeUrl(url));
}

} // namespace Corvane::Platform::AddressBookImport::Internal
