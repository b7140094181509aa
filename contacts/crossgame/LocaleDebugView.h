#pragma once
// A debug screen's view of what the cross-game localization sees: the device's cultures (current, user-interface,
// thread and installed, which on this platform are all the process's default locale), the device language, the
// culture of the view's own localization manager's locale service, and its zone and country when it has them. The
// manager is initialised with an empty registry, so its locale service has no device manager ("US", no zone). Main
// thread only.

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizationManager;

class LocaleDebugView final : public Ruvadi::Engine::Component
{
public:
    struct Texts
    {
        Ruvadi::Engine::Text* CurrentCulture = nullptr;
        Ruvadi::Engine::Text* CurrentUiCulture = nullptr;
        Ruvadi::Engine::Text* CurrentThreadCulture = nullptr;
        Ruvadi::Engine::Text* CurrentThreadUiCulture = nullptr;
        Ruvadi::Engine::Text* InstalledCulture = nullptr;
        Ruvadi::Engine::Text* LanguageText = nullptr;
        Ruvadi::Engine::Text* LocaleCultureInfo = nullptr;
        Ruvadi::Engine::Text* TimeZone = nullptr;
        Ruvadi::Engine::Text* CountryCode = nullptr;
    };

    // Set on the template.
    void SetTexts(const Texts& texts);
    void SetLocalizationManager(LocalizationManager* manager);
    // The text controls that still live (a gone one is null), for a watcher reading what the view shows.
    [[nodiscard]] Texts GetTexts() const;

    // The English name of a culture ("English (United States)"); the invariant culture's is "Invariant Language".
    [[nodiscard]] static std::string EnglishName(const std::string& cultureName);

protected:
    void Start() override;

private:
    using TextRef = Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text>;

    TextRef m_currentCulture;
    TextRef m_currentUiCulture;
    TextRef m_currentThreadCulture;
    TextRef m_currentThreadUiCulture;
    TextRef m_installedCulture;
    TextRef m_languageText;
    TextRef m_localeCultureInfo;
    TextRef m_timeZone;
    TextRef m_countryCode;
    Ruvadi::Engine::WeakRef<LocalizationManager> m_localizationManager;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
