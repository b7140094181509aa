#pragma once
// The UI's web settings as fixed values, given by the app at start. Main thread.

#include "ui/framework/controls/IUIWebSettings.h"

#include <cstddef>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

// Holds the three values behind the settings interface. They are set in the constructor and have
// no setters, so readers holding the interface see the same values for the object's whole life.
class UIWebSettings final : public IUIWebSettings
{
public:
    // Explicit because the two defaults make it callable with a path alone, and a plain string
    // should not turn into settings silently.
    explicit UIWebSettings(std::string trustedCaFile, std::size_t maxResponseBytes = kDefaultMaxResponseBytes,
                           long timeoutSeconds = kDefaultTimeoutSeconds)
        : m_trustedCaFile(std::move(trustedCaFile)), m_maxResponseBytes(maxResponseBytes),
          m_timeoutSeconds(timeoutSeconds)
    {
    }
    [[nodiscard]] std::string TrustedCaFile() const override { return m_trustedCaFile; }
    [[nodiscard]] std::size_t MaxResponseBytes() const override { return m_maxResponseBytes; }
    [[nodiscard]] long TimeoutSeconds() const override { return m_timeoutSeconds; }

private:
    std::string m_trustedCaFile;
    std::size_t m_maxResponseBytes;
    long m_timeoutSeconds;
};

} // namespace Ruvadi::UI::Framework
