#pragma once
// The per-play object a feature hands a cutscene before it plays: what the actors of that one play take from the
// feature (models, scales, the encounter they lead into). A feature derives its own. Main thread only.

namespace Ruvadi::Cinematics
{

class CutsceneInstanceContext
{
public:
    virtual ~CutsceneInstanceContext() = default;
    // Lets go of what the play held; the context may be disposed more than once.
    virtual void Dispose() {}
};

} // namespace Ruvadi::Cinematics
