#pragma once
// The audio lists' player until the sound engine is in: nothing is heard; every list run for a source is kept, in
// order, with the source's object name, the location's (empty when none) and the text form of each action, for
// tests and the road. Installed by a boot method under Cinematics::AudioActionListExtension::IPlayer. Main thread
// only.

#include "cinematics/api/AudioActionListExtension.h"

#include <string>
#include <vector>

namespace Ruvadi::App
{

class AudioActionListStandIn final : public Cinematics::AudioActionListExtension::IPlayer
{
public:
    struct Played
    {
        std::string SourceName;
        std::string LocationName;
        std::vector<std::string> Actions; // "PostEvent Play_Hit", nodes without an action left out
        friend bool operator==(const Played&, const Played&) = default;
    };

    // The boot method: installs the stand-in.
    static void Create();

    void Execute(const Cinematics::AudioActionList& list, Engine::Transform& source,
                 Engine::GameObject* location) override;

    [[nodiscard]] const std::vector<Played>& Plays() const { return m_plays; }

private:
    std::vector<Played> m_plays;
};

} // namespace Ruvadi::App
