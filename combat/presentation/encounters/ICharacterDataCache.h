#pragma once
// What the character data helper keeps between calls: the player's line-up for a fight as character data records
// (the avatar first, then the two ally slots in slot order, null for an empty slot), built once and rebuilt on
// request. The combat visuals manager lends its cache to the service locator while it runs
// (Singleton<ICharacterDataCache>); without one the helper builds the records afresh with both ally slots empty.
// Main thread only.

#include "state/rules/ICharacterData.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class ICharacterDataCache
{
public:
    using CharacterList = std::vector<std::shared_ptr<const State::Rules::ICharacterData>>;

    virtual ~ICharacterDataCache() = default;

    // A new list: the avatar's record, then one entry per ally slot. forceRefresh rebuilds the cached records.
    [[nodiscard]] virtual CharacterList AllCharacterData(bool forceRefresh) = 0;
    // Puts the character into an ally slot (a slot outside 0..1 changes none), then rebuilds the ally records.
    virtual void PlaceAlly(const std::string& id, int slot) = 0;
};

} // namespace Ruvadi::Combat::Presentation
