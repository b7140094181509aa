#pragma once
// The ids of every faction and of the factions that rift rescues reward, rebuilt after each template delivery.
// Installed at boot as Singleton<IFactionManager>; main thread only.

#include <memory>
#include <set>
#include <string>

namespace Ruvadi::State
{

class IFactionManager
{
public:
    using KeySet = std::set<std::string, std::less<>>;

    virtual ~IFactionManager() = default;

    // The manager's sets themselves, not copies: a rebuild replaces them, so a set obtained before a template
    // delivery keeps the old content.
    [[nodiscard]] virtual std::shared_ptr<const KeySet> GetAllFactionKeysSet() const = 0;
    // Holds "" when a rift rescue rewards a character.
    [[nodiscard]] virtual std::shared_ptr<const KeySet> GetAllRiftRescueFactions() const = 0;
};

} // namespace Ruvadi::State
