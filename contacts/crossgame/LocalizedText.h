#pragma once
// A cross-game label's localized content: the key and the upper-casing set on the template, the screen's
// localization manager taken from its registry, and format arguments given by the screen. A key the table lacks is
// shown as written (not upper-cased). Main thread only.
//
//     title.Initialize(registry, {});
//     invite.InitializeWithKey(registry, "corvane_game_invite_one_friend", {friendName});

#include "contacts/common/ServiceLocator.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ILocalizationManager;

class LocalizedText final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetTextObject(Ruvadi::Engine::Text* text);
    void SetToUpper(bool toUpper) { m_toUpper = toUpper; }
    void SetTemplateKey(std::string key) { m_key = std::move(key); }

    [[nodiscard]] Ruvadi::Engine::Text* GetText() const;
    [[nodiscard]] const std::string& Key() const { return m_key; }

    // Takes the registry's ILocalizationManager, keeps the arguments and shows the text.
    void Initialize(const ServiceLocator& serviceLocator, std::vector<std::string> formatArgs = {});
    // A non-empty key replaces the current one; then as Initialize.
    void InitializeWithKey(const ServiceLocator& serviceLocator, std::string_view key,
                           std::vector<std::string> formatArgs = {});
    // Replaces the key, also by an empty one, and shows its text.
    void SetKey(std::string key);
    // The key's text (formatted when there are arguments, upper-cased when asked), or the key itself.
    void LocalizeText();

private:
    [[nodiscard]] const ILocalizationManager* Manager() const;

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_textObject;
    bool m_toUpper = false;
    std::string m_key;
    const ILocalizationManager* m_localizationManager = nullptr;
    // The manager's own life when it is a component (the screen's), so a label never reads a destroyed one.
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Component> m_managerLife;
    bool m_managerIsComponent = false;
    std::vector<std::string> m_formatArgs;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
