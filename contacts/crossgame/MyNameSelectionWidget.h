#pragma once
// The shown-name choice of the own-profile settings: one row per game of the cached own profile that the catalogue
// knows and that is released (its picture and the player's code name there), in a group where one row is on. The row
// of the profile's shown-name game starts on (a game without a row is logged and the first row is on). Closing the
// settings saves the choice only when it changed. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/ProfileSettingRules.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
class ObjectTemplate;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial
{
struct AppInfoList;
class PlayerProfileService;
} // namespace Corvane::Platform::CrossGameSocial

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizedText;

class NameSelectionItem final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> AppImage;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> NameText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, const std::string& nameText, const std::string& appKey,
                    const AppInfoList* appInfoList);
    void InitializeAppImage(const std::string& appKey);
    void Select();
    [[nodiscard]] const std::string& AppKey() const { return m_appKey; }
    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] std::string NameShown() const;

private:
    Fields m_fields;
    std::string m_appKey;
    const AppInfoList* m_appInfoList = nullptr;
};

class MyNameSelectionWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::ToggleGroup> ToggleGroup;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::Transform* NameItemParent = nullptr;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> NameSelectionItem;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] DynamicHeightController* GetDynamicHeightController() const;

    // Builds the rows from the cached profile; the future succeeds once their height is measured.
    [[nodiscard]] Promises::Future<> Initialize(const ServiceLocator& serviceLocator);
    void SelectToggle(const std::string& selectedAppOfName);
    void Cleanup();
    // The profile update when the selection changed; an already succeeded future otherwise.
    [[nodiscard]] Promises::Future<> UpdateSelectedName();
    // The app key of the row that is on; the shown-name game of the opening when none is.
    [[nodiscard]] std::string GetCurrentSelectedApp() const;
    [[nodiscard]] const std::string& CurrentAppOfName() const { return m_currentAppOfName; }
    [[nodiscard]] const std::vector<Ruvadi::Engine::WeakRef<NameSelectionItem>>& Items() const
    {
        return m_nameSelectionItems;
    }

private:
    [[nodiscard]] Promises::Future<> CreateNameSelectionItems(std::span<const AppPlayerDetails> games,
                                                              const SocialClientApis::ClientSettings& clientSettings);

    Fields m_fields;
    std::vector<Ruvadi::Engine::WeakRef<NameSelectionItem>> m_nameSelectionItems;
    PlayerProfileService* m_playerProfileService = nullptr;
    std::string m_currentAppOfName;
    const AppInfoList* m_appInfoList = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
