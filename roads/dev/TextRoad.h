#pragma once
// The text system on the app's road. On every run, once "font_manager" is up, prints "fonts preloaded: NAME, NAME"
// (the fonts registered by name, in load order; "none" when none), and once "text_manager" is up (no login needed),
// "text tables: L of 29 standard tables loaded" and "text table missing: NAME" for each standard table that did not
// load; with
// --text 'KEY|L=VALUE|...' it then resolves each key with its references and prints `text KEY -> "SHOWN"`, or
// `text KEY -> unresolved, shows "KEY"` (what a text rider shows). A component on a persistent object, a step of the
// run's RoadSteps until the texts are printed. Main thread only.
//
//     TextRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Ruvadi::App
{

class TextRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while --text has lines to print.
    static constexpr std::string_view kStep = "text";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --text; the fonts' and tables' lines alone.
    explicit TextRoad(Asked asked) : Road(kStep, asked) {}

    // The line of one asked text as the text manager resolves it.
    [[nodiscard]] static std::string Line(const UI::Framework::ITextManager& texts, const AppOptions::TextAsk& ask);

    void LateUpdate() override;

private:
    std::vector<AppOptions::TextAsk> m_texts;
    // The fonts the font system registered, as it told them when it came up.
    std::vector<std::string> m_fonts;
    Core::ChList m_fontsSubscription;
    bool m_fontsPrinted = false;
};

} // namespace Ruvadi::App
