#pragma once
// A label for the authoring tool, which nothing in playback reads: an actor kind's label, its icon and whether the
// tool offers the kind by default.

#include <string>
#include <utility>

namespace Ruvadi::Cinematics
{

class ActorAttribute
{
public:
    ActorAttribute(std::string text, std::string iconId, bool offeredByDefault)
        : Text(std::move(text)), IconId(std::move(iconId)), OfferedByDefault(offeredByDefault)
    {
    }

    std::string Text;
    std::string IconId;
    bool OfferedByDefault;
};

} // namespace Ruvadi::Cinematics
