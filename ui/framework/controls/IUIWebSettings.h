#pragma once
// The run-time settings of the UI's own web calls (picture downloads): the file of the certificates to trust.
// Installed once by the app at start; a run without it trusts the system's roots. Main thread.
//
//     Singleton<IUIWebSettings>::Set(std::make_shared<UIWebSettings>(web.CaFile()));

#include <string>

namespace Ruvadi::UI::Framework
{

class IUIWebSettings
{
public:
    virtual ~IUIWebSettings() = default;
    // A PEM file; empty: the system's roots.
    [[nodiscard]] virtual std::string TrustedCaFile() const = 0;
};

} // namespace Ruvadi::UI::Framework
