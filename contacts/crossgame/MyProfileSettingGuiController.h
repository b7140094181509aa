#pragma once
// The own profile's settings screen (opened from MyCorvaneProfileGuiController with its registry): the shown-name
// choice, the linked logins, the consent rows with the full name, and the calling game's help link. It stays
// invisible and input-blocked until its three blocks are ready; input is unblocked once all three have answered,
// also when one failed (the screen then stays invisible). Closing disposes the link block and saves the shown name
// when it changed, with the input blocked until the answer: success calls onUpdateComplete, a failure shows
// "update_profile_error_message" and calls onUpdateFailed. Every continuation checks that the screen still lives.
// Main thread only.
//
//     auto* settings = MakeFrom<MyProfileSettingGuiController>(runtime, settingsTemplate.get(), modalParent);
//     settings->Initialize(registry, callingAppKey, onClose, onCloseComplete, onUpdateComplete, onUpdateFailed);
//     settings->Open();

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GuiFramework.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Exceptions.h"

#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LinkAccountWidget;
class LocalizedText;
class MyNameSelectionWidget;
class PlayerSettingsWidget;

class HelpLinkWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> LinkText;
        std::string Link; // replaced by the calling game's help article when the catalogue has one
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::string& callingAppKey);
    // Bound to the link: opens it in the browser when it is not empty.
    void OnClick();
    [[nodiscard]] const std::string& Link() const { return m_fields.Link; }

private:
    Fields m_fields;
};

class MyProfileSettingGuiController final : public GuiController
{
public:
    static constexpr std::string_view UPDATE_PROFILE_ERROR_KEY = "update_profile_error_message";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::Transform* ModalParent = nullptr;
        Ruvadi::Engine::WeakRef<LocalizedText> SettingTitle;
        Ruvadi::Engine::WeakRef<LocalizedText> CloseButtonText;
        Ruvadi::Engine::WeakRef<MyNameSelectionWidget> NameSelectionWidget;
        Ruvadi::Engine::WeakRef<Internal::LinkAccountWidget> LinkAccountWidget;
        Ruvadi::Engine::WeakRef<Internal::PlayerSettingsWidget> PlayerSettingsWidget;
        Ruvadi::Engine::WeakRef<Internal::HelpLinkWidget> HelpLinkWidget;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, const std::string& callingAppKey, std::function<void()> onClose,
                    std::function<void()> onCloseComplete, std::function<void()> onUpdateComplete,
                    std::function<void()> onUpdateFailed);

    // Whether the three blocks were ready and the screen was shown.
    [[nodiscard]] bool IsShown() const { return m_shown; }
    // The registry the screen was initialised with (its owner's), or null before.
    [[nodiscard]] const ServiceLocator* Locator() const { return m_serviceLocator; }
    // Watcher of the shown-name save on close (the app's road): the app key and "SUCCESS", "UNCHANGED" or the
    // failure's message.
    void SetOnShownNameSaved(std::function<void(const std::string&, const std::string&)> onSaved)
    {
        m_onShownNameSaved = std::move(onSaved);
    }

private:
    void OnInitialize();
    void OnCloseSettings();
    void SetOpacity(float alpha);

    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    std::function<void()> m_onUpdateComplete;
    std::function<void()> m_onUpdateFailed;
    std::function<void(const std::string&, const std::string&)> m_onShownNameSaved;
    bool m_shown = false;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
