#pragma once
// The systems that stand in for subsystems not built yet, which the boot chain names as dependencies: each is
// registered under its name and is up at once. Installed at boot as Singleton<IPlaceholderSystems> (the app's
// PlaceholderSystems::Create), which keeps them alive as long as the system manager that borrows them. Main thread.

#include <string_view>
#include <vector>

namespace Ruvadi::App
{

class IPlaceholderSystems
{
public:
    virtual ~IPlaceholderSystems() = default;
    // The names the placeholders are registered under.
    [[nodiscard]] virtual std::vector<std::string_view> Names() const = 0;
};

} // namespace Ruvadi::App
