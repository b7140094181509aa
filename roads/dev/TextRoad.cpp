/*
 * Reports the state of the text system in the log from a component that looks once per frame.
 * Attach copies the asked texts and subscribes to the fonts' event, so it has to run before that
 * event is sent; the names then wait in the component until LateUpdate sees the font system up.
 * The fonts' line has its own flag, while the tables' lines and the asked texts follow together in
 * the frame that finishes the road.
 */
#include "roads/dev/TextRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"
#include "ui/framework/api/EvtFontsPreloaded.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/FontManager.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextManager.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[text-road]";

} // namespace

void TextRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<TextRoad>(options.Texts.empty() ? Asked::No : Asked::Yes);
    road.m_texts = options.Texts;
    // The font system installs nothing: it tells the fonts it registered as it comes up.
    road.m_fontsSubscription = Core::StaticCh<UI::Framework::EvtFontsPreloaded>::Subscribe(
        [&road](const UI::Framework::EvtFontsPreloaded& e) { road.m_fonts = e.Names; });
}

std::string TextRoad::Line(const UI::Framework::ITextManager& texts, const AppOptions::TextAsk& ask)
{
    std::vector<UI::Framework::TextReference> references;
    // A reference whose letter maps to no token type is dropped without a message, and the key is
    // resolved with those that remain.
    for (const auto& reference : ask.References)
        if (const auto type = UI::Framework::Text::TokenTypeFromLetter(reference.Letter))
            references.emplace_back(*type, reference.Value);
    std::string shown;
    if (texts.TryResolveString(ask.Key, shown, &references))
        return Core::Format("text {0} -> \"{1}\"", ask.Key, shown);
    return Core::Format("text {0} -> unresolved, shows \"{0}\"", ask.Key);
}

void TextRoad::LateUpdate()
{
    // Stands before the Finished check because the text manager may come up first: the road is
    // then finished, and the fonts' line is still owed.
    if (!m_fontsPrinted && SystemIsUp(UI::Framework::Text::FontManager::kSystemName))
    {
        m_fontsPrinted = true;
        std::string list;
        for (const auto& name : m_fonts)
        {
            if (!list.empty())
                list += ", ";
            list += name;
        }
        AppLog().Info("fonts preloaded: {0}", m_fonts.empty() ? std::string("none") : list);
    }
    if (Finished() || !SystemIsUp(UI::Framework::Text::TextManager::kSystemName))
        return;
    // Finishing first makes the lines below a one-time output: this call still prints them, and
    // later frames return at the check above.
    Finish();
    const auto& texts = Core::Singleton<UI::Framework::ITextManager>::Require();
    // The missing tables are asked of the concrete manager. With another implementation behind the
    // interface the tables' lines are left out, and the asked texts still resolve.
    if (const auto* manager = dynamic_cast<const UI::Framework::Text::TextManager*>(&texts); manager != nullptr)
    {
        const auto missing = manager->MissingStandardTables();
        AppLog().Info("text tables: {0} of {1} standard tables loaded",
                      UI::Framework::Text::kStandardTableCount - static_cast<int>(missing.size()),
                      UI::Framework::Text::kStandardTableCount);
        for (const auto& name : missing)
            AppLog().Info("text table missing: {0}", name);
    }
    for (const auto& ask : m_texts)
        AppLog().Info("{0}", Line(texts, ask));
}

} // namespace Ruvadi::App
