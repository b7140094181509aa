#pragma once
// The run-time settings of the UI's own web calls (picture downloads): the file of the certificates to trust, the
// largest body taken in and the time-out of one download. Installed once by the app at start; a run without it
// trusts the system's roots and keeps the defaults. Main thread.
//
//     Singleton<IUIWebSettings>::Set(std::make_shared<UIWebSettings>(web.CaFile()));

#include <cstddef>
#include <string>

namespace Ruvadi::UI::Framework
{

class IUIWebSettings
{
public:
    static constexpr std::size_t kDefaultMaxResponseBytes = 8u * 1024u * 1024u;
    static constexpr long kDefaultTimeoutSeconds = 30;

    virtual ~IUIWebSettings() = default;
    // A PEM file; empty: the system's roots.
    [[nodiscard]] virtual std::string TrustedCaFile() const = 0;
    // The most body bytes one picture download takes in; a larger body fails the download.
    [[nodiscard]] virtual std::size_t MaxResponseBytes() const { return kDefaultMaxResponseBytes; }
    // The whole transfer of one picture download, connection included.
    [[nodiscard]] virtual long TimeoutSeconds() const { return kDefaultTimeoutSeconds; }
};

} // namespace Ruvadi::UI::Framework
