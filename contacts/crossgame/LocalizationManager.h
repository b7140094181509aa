#pragma once
// The localization of one cross-game entry screen (a component of its template): Initialize makes the screen's locale
// service (with the device manager when the registry holds one), picks the table's language from it ("portuguese"
// from Brazil reads "brazilianportuguese"; a language the table lacks reads "english") and reads the table at once;
// callers that started waiting meanwhile then go on. The table is read through the platform screens' localization
// manager, added beside this one. Main thread only.
//
//     auto& texts = screen.AddComponent<LocalizationManager>();
//     texts.SetTableId("cvx-cross-game-social");
//     texts.SetSupportedLanguages({"english", "thai"});
//     texts.Initialize(registry);
//     title.SetText(texts.Localize("corvane_profile_ok"));

#include "contacts/crossgame/ILocalizationManager.h"
#include "contacts/crossgame/OnEventActionQueue.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizationManager;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizationManager final : public Ruvadi::Engine::Component, public ILocalizationManager
{
public:
    // Makes the locale service on the object given (a child of the manager's): the template's choice of service.
    using LocaleServiceTemplate = std::function<ILocaleService&(Ruvadi::Engine::GameObject& holder)>;

    // Set on the template. The default locale service template makes a LocaleService.
    void SetTableId(std::string tableId);
    void SetSupportedLanguages(std::vector<std::string> languages);
    void SetLocaleServiceTemplate(LocaleServiceTemplate localeService)
    {
        m_localeServiceTemplate = std::move(localeService);
    }

    [[nodiscard]] ILocaleService* LocaleService() const override { return m_localeService; }
    [[nodiscard]] Promises::Future<> WaitForInitialize() override;
    [[nodiscard]] std::string Localize(std::string_view key) const override;
    [[nodiscard]] std::string LocalizeFormat(std::string_view key, std::span<const std::string> args) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    // A second call warns "Localization Manager already initialized" and changes nothing.
    void Initialize(ServiceLocator& serviceLocator) override;

    // The table's language, lower-cased; empty before Initialize.
    [[nodiscard]] std::string CurrentLanguage() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] GuiFrameworkCommon::LocalizationManager& Table() const;

    std::string m_tableId;
    std::vector<std::string> m_supportedLanguages;
    LocaleServiceTemplate m_localeServiceTemplate;
    ILocaleService* m_localeService = nullptr; // a component of the child that Initialize makes
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> m_table;
    std::unique_ptr<OnEventActionQueue> m_onInitializeCompleteActionQueue; // made by Initialize
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
