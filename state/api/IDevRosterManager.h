#pragma once
// The roster's developer requests, sent without callbacks; their effect arrives with the reply's inventory delta.
// Reached by converting the installed IRosterManager. Main thread only.

#include <string>
#include <vector>

namespace Ruvadi::State
{

class IDevRosterManager
{
public:
    virtual ~IDevRosterManager() = default;

    virtual void DevUnlockPlayableCharacters(const std::vector<std::string>& characterKeys, bool showPopup) = 0;
    // Each key also leaves the local unlocked set at once, before the request is sent.
    virtual void DevLockPlayableCharacters(const std::vector<std::string>& idList) = 0;
    virtual void DevSetPlayerCharacterLevels(const std::vector<std::string>& characterKeys, int goalLevel,
                                             bool showPopup, bool setRank) = 0;
};

} // namespace Ruvadi::State
