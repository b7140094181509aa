#pragma once
// The roster screen's current list of hero ids, sent when it shows a hero, so that the character info screen can
// page through the same heroes while it is the current screen. Sent on its StaticCh; main thread only.

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{

struct EvtRosterListUpdate
{
    explicit EvtRosterListUpdate(std::vector<std::string> characterIds) : CharacterIds(std::move(characterIds)) {}

    std::vector<std::string> CharacterIds;
};

} // namespace Ruvadi::UI::Screens
