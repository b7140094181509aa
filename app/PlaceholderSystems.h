#pragma once
// Systems of subsystems not built yet that the boot chain names as dependencies: each is registered under its name
// with its dependencies and is up at once: today the avatar system "AvatarManager2". The boot method
// installs them under IPlaceholderSystems. Main thread only.

namespace Ruvadi::App
{

class PlaceholderSystems
{
public:
    // The boot method: registers the placeholders and keeps them in the locator.
    static void Create();
};

} // namespace Ruvadi::App
