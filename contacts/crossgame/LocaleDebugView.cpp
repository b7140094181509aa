/*
 * Shows on a debug screen which cultures, language, zone and country the cross-game localization
 * works with. The template hands over the texts and the manager first; Start then initializes the
 * manager, reads its locale service and writes each row once. The texts and the manager are held
 * by weak references, so one destroyed earlier is skipped and not touched.
 */
#include "contacts/crossgame/LocaleDebugView.h"

#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{

void Show(const Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text>& text, std::string shown)
{
    if (auto* live = text.Get())
        live->SetText(std::move(shown));
}

} // namespace

void LocaleDebugView::SetTexts(const Texts& texts)
{
    using Ruvadi::Engine::MakeWeakRef;
    m_currentCulture = MakeWeakRef(texts.CurrentCulture);
    m_currentUiCulture = MakeWeakRef(texts.CurrentUiCulture);
    m_currentThreadCulture = MakeWeakRef(texts.CurrentThreadCulture);
    m_currentThreadUiCulture = MakeWeakRef(texts.CurrentThreadUiCulture);
    m_installedCulture = MakeWeakRef(texts.InstalledCulture);
    m_languageText = MakeWeakRef(texts.LanguageText);
    m_localeCultureInfo = MakeWeakRef(texts.LocaleCultureInfo);
    m_timeZone = MakeWeakRef(texts.TimeZone);
    m_countryCode = MakeWeakRef(texts.CountryCode);
}

// Each reference is resolved at the moment of the call, and the result holds plain pointers, so
// read it at once and don't keep it.
LocaleDebugView::Texts LocaleDebugView::GetTexts() const
{
    return {.CurrentCulture = m_currentCulture.Get(),
            .CurrentUiCulture = m_currentUiCulture.Get(),
            .CurrentThreadCulture = m_currentThreadCulture.Get(),
            .CurrentThreadUiCulture = m_currentThreadUiCulture.Get(),
            .InstalledCulture = m_installedCulture.Get(),
            .LanguageText = m_languageText.Get(),
            .LocaleCultureInfo = m_localeCultureInfo.Get(),
            .TimeZone = m_timeZone.Get(),
            .CountryCode = m_countryCode.Get()};
}

void LocaleDebugView::SetLocalizationManager(LocalizationManager* manager)
{
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(manager);
}

std::string LocaleDebugView::EnglishName(const std::string& cultureName)
{
    if (cultureName.empty())
        return "Invariant Language";
    // ICU calls do nothing when the status passed in already holds a failure, so it must start as
    // U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(cultureName, status);
    // A name that ICU can't parse as a language tag is shown unchanged, which keeps the odd value
    // visible on the screen.
    if (U_FAILURE(status))
        return cultureName;
    icu::UnicodeString name;
    // The display language is fixed to English, so "th-TH" reads "Thai (Thailand)" whatever the
    // device's own language is.
    locale.getDisplayName(icu::Locale::getEnglish(), name);
    std::string text;
    name.toUTF8String(text);
    return text;
}

void LocaleDebugView::Start()
{
    // The manager has to be initialized before its locale service is asked for below, as that
    // pointer is null until then. The registry is a local that the manager uses only during the
    // call.
    auto* manager = m_localizationManager.Get();
    ServiceLocator registry("CrossGameSocial");
    if (manager != nullptr)
        manager->Initialize(registry);

    // The process has one culture: the device's, which stands for all five of the runtime's.
    const std::string device = EnglishName(CultureInfo::CurrentUICulture().Name());
    Show(m_currentCulture, device);
    Show(m_currentUiCulture, device);
    Show(m_currentThreadCulture, device);
    Show(m_currentThreadUiCulture, device);
    Show(m_installedCulture, device);

    Show(m_languageText, std::string(Ruvadi::Engine::SystemLanguageName(
                             Ruvadi::Engine::SystemLanguageFromIndex(GetRuntime().Device().SystemLanguage))));

    // The rows above need no locale service and are already filled when this returns early.
    const ILocaleService* locale = manager != nullptr ? manager->LocaleService() : nullptr;
    if (locale == nullptr)
        return;
    Show(m_localeCultureInfo, EnglishName(locale->CurrentCultureInfo().Name()));
    // An empty zone or country leaves the row with the text it had from the layout.
    if (const std::string zone = locale->Timezone(); !zone.empty())
        Show(m_timeZone, zone);
    if (const std::string country = locale->CountryCode(); !country.empty())
        Show(m_countryCode, country);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
