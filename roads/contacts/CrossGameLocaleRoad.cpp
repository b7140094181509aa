// The road's "locale" entry of --crossgame (roads/contacts/CrossGameRoad.h): the cross-game localization's debug
// screen shown under the host's canvas; once it has filled its rows it prints `crossgame: locale language LANGUAGE,
// culture CULTURE, country COUNTRY` (the device language the screens read, the culture of the screen's locale
// service and its country), stays one frame for the picture, and goes (`crossgame: closed, blocker 0`: the screen
// has no blocker). The device language is the run's --device-language.
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/LocaleDebugTemplates.h"
#include "contacts/crossgame/LocaleDebugView.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "roads/contacts/CrossGameRoad.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

namespace
{

namespace Cross = Corvane::Platform::CrossGameSocial;
using Cross::Internal::LocaleDebugView;

struct LocaleScript
{
    Engine::WeakRef<LocaleDebugView> View;
    bool Printed = false;
    int Frames = 0;
};

std::string Shown(const Engine::Text* text)
{
    return text != nullptr ? text->GetText() : std::string("?");
}

} // namespace

void RunCrossGameLocale(CrossGameHost& host)
{
    auto* view = Cross::Internal::MakeFrom<LocaleDebugView>(
        host.Runtime(), Cross::Internal::LocaleDebugTemplates::Screen().get(), &host.ScreenParent());
    if (view == nullptr)
    {
        host.Fail("the locale screen did not load");
        return;
    }
    auto script = std::make_shared<LocaleScript>();
    script->View = Engine::MakeWeakRef(view);
    host.EachFrame(
        [&host, script]
        {
            auto* live = script->View.Get();
            if (live == nullptr)
            {
                host.Fail("the locale screen went before it was shown");
                return;
            }
            if (script->Printed)
            {
                live->GetRuntime().Destroy(live->Owner());
                host.Closed(0);
                return;
            }
            // The view fills its rows when it starts, in the frame after it was made.
            if (++script->Frames < 2)
                return;
            const auto texts = live->GetTexts();
            CrossGameHost::Print(Core::Format("locale language {0}, culture {1}, country {2}",
                                              Shown(texts.LanguageText), Shown(texts.LocaleCultureInfo),
                                              Shown(texts.CountryCode)));
            script->Printed = true;
        });
}

} // namespace Ruvadi::App
