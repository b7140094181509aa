#pragma once
// The UI's web settings as fixed values, given by the app at start. Main thread.

#include "ui/framework/controls/IUIWebSettings.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

class UIWebSettings final : public IUIWebSettings
{
public:
    explicit UIWebSettings(std::string trustedCaFile) : m_trustedCaFile(std::move(trustedCaFile)) {}
    [[nodiscard]] std::string TrustedCaFile() const override { return m_trustedCaFile; }

private:
    std::string m_trustedCaFile;
};

} // namespace Ruvadi::UI::Framework
