#pragma once
// A text element's localized content: the key (and upper-casing) set on the template, the localization manager and
// format arguments given by the screen that initialises it. A key the table lacks is shown as it is written.
// Main thread only.
//
//     title.Initialize(&localizationManager, {});
//     prompt.InitializeWithKey(&localizationManager, "", {confirmName}); // keeps the template's key

#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{

class LocalizationManager;

class LocalizedText final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetTextObject(Ruvadi::Engine::Text* text) { m_textObject = Ruvadi::Engine::MakeWeakRef(text); }
    void SetToUpper(bool toUpper) { m_toUpper = toUpper; }
    void SetTemplateKey(std::string key) { m_key = std::move(key); }

    [[nodiscard]] Ruvadi::Engine::Text* GetText() const { return m_textObject.Get(); }
    [[nodiscard]] const std::string& Key() const { return m_key; }

    void Initialize(LocalizationManager* localizationManager, std::vector<std::string> formatArgs);
    // A non-empty key replaces the template's; then as Initialize.
    void InitializeWithKey(LocalizationManager* localizationManager, std::string_view key,
                           std::vector<std::string> formatArgs);
    void SetKey(std::string key);
    // Shows the key's text (formatted when there are arguments, upper-cased when asked), or the key itself.
    void LocalizeText();

    // Upper case of the letters of the Latin, Greek and Cyrillic alphabets; other characters stay.
    [[nodiscard]] static std::string ToUpper(std::string_view text);

private:
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_textObject;
    bool m_toUpper = false;
    std::string m_key;
    Ruvadi::Engine::WeakRef<LocalizationManager> m_localizationManager;
    std::vector<std::string> m_formatArgs;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
