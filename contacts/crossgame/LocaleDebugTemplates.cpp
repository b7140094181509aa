/*
 * Builds the template for the locale debug screen out of its layout document. The set-up callback
 * finds the value text of each row, hands them to the view, and puts a localization manager on the
 * same root. It only wires these together: the manager is initialized and the rows are filled
 * later, from the view's Start.
 */
#include "contacts/crossgame/LocaleDebugTemplates.h"

#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/LocaleDebugView.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> LocaleDebugTemplates::Screen()
{
    return ScreenTemplate<LocaleDebugView>(
        "CvxLocaleDebug", std::string(kLocaleDebugLayout),
        [](ScreenNodes& node, LocaleDebugView& view, Ruvadi::Engine::GameObject& root)
        {
            // A row name becomes a node path, so "TimeZone" looks up "Panel/TimeZone/Value";
            // renaming a row in the layout means renaming it here.
            const auto value = [&node](std::string_view row)
            {
                return node.Find<Ruvadi::Engine::Text>("Panel/" + std::string(row) + "/Value");
            };
            view.SetTexts({.CurrentCulture = value("CurrentCulture"),
                           .CurrentUiCulture = value("CurrentUiCulture"),
                           .CurrentThreadCulture = value("CurrentThreadCulture"),
                           .CurrentThreadUiCulture = value("CurrentThreadUiCulture"),
                           .InstalledCulture = value("InstalledCulture"),
                           .LanguageText = value("Language"),
                           .LocaleCultureInfo = value("LocaleCulture"),
                           .TimeZone = value("TimeZone"),
                           .CountryCode = value("CountryCode")});
            // The table id and languages may arrive before or after the manager wakes: its setters
            // store them, and Awake passes on what was stored.
            auto& localization = root.AddComponent<LocalizationManager>();
            localization.SetTableId(std::string(CrossGameScreenTemplates::kTableId));
            localization.SetSupportedLanguages({"english", "thai"});
            view.SetLocalizationManager(&localization);
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
