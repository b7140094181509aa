#pragma once
// The texts of a library's screens: one table (its id and supported languages set on the template) read from the
// app's streaming-assets folder in one language. A library owns one, on its own UI object, and hands it to every
// screen it creates. Main thread only.
//
//     auto& texts = object.AddComponent<LocalizationManager>();
//     texts.SetTableId("cvx-delete-account");
//     texts.SetSupportedLanguages({"English", "Thai"});
//     texts.Initialize("English");
//     label.SetText(texts.Localize("delete_account_intro_title"));

#include "engine/Component.h"
#include "platform/native/LocalizerFromStreamingAssets.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{

class LocalizationManager final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetTableId(std::string tableId) { m_tableId = std::move(tableId); }
    [[nodiscard]] const std::string& TableId() const { return m_tableId; }
    void SetSupportedLanguages(std::vector<std::string> languages) { m_supportedLanguages = std::move(languages); }

    // Reads the table in the language (lower-cased; "english" when it is not supported). A second call only warns.
    void Initialize(std::string_view languageName);
    [[nodiscard]] bool IsInitialized() const { return m_localizer != nullptr; }
    // The language in use, lower-cased; empty before Initialize.
    [[nodiscard]] std::string CurrentLanguage() const;

    // Before Initialize each logs an error and gives the key itself (HasKey: false).
    [[nodiscard]] std::string Localize(std::string_view key) const;
    [[nodiscard]] std::string LocalizeFormat(std::string_view key, std::span<const std::string> args) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // A new list of the supported languages, lower-cased.
    [[nodiscard]] std::vector<std::string> FormattedSupportedLanguages() const;

private:
    [[nodiscard]] bool ReadyOrReport() const;

    std::string m_tableId;
    std::vector<std::string> m_supportedLanguages;
    std::unique_ptr<Localization::LocalizerFromStreamingAssets> m_localizer;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
