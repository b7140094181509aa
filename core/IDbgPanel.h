#pragma once
// A developer debug panel (combat settings, experiments, object finder, ...). Features may implement it; the debug
// window host of samples/devpanels/ shows them, and only the app's --dev-panels run makes the host.

#include <string>

namespace Ruvadi::Core
{

class IDbgPanel
{
public:
    virtual ~IDbgPanel() = default;
    [[nodiscard]] virtual std::string PanelId() const = 0;
    [[nodiscard]] virtual std::string MenuEntry() const = 0;
    [[nodiscard]] virtual int PanelHeight() const = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void Draw() = 0;
};

} // namespace Ruvadi::Core
