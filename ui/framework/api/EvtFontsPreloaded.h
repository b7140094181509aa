#pragma once
// The font system "font_manager" is up: the names of the fonts its start-up registered, in the order their loads
// completed, each once (none when no font loaded). Sent on its StaticCh once per start-up, as the system answers
// Done; the font system offers no service, so this is how its fonts are known. Main thread only.

#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{

struct EvtFontsPreloaded
{
    std::vector<std::string> Names;
};

} // namespace Ruvadi::UI::Framework
