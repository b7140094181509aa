#pragma once
// The templates of the own-profile settings: the settings screen, one shown-name row, and the full-name input
// screen, each from its layout document under "ui/crossgame/" (the app's content folder). A document that cannot be
// read or bound gives one error and no screen. Main thread only.
//
//     auto* settings = MakeFrom<MyProfileSettingGuiController>(runtime, ProfileSettingTemplates::Settings().get(),
//                                                              modalParent);

#include "contacts/common/ServiceLocator.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class MyProfileSettingGuiController;

struct ProfileSettingTemplates
{
    ProfileSettingTemplates() = delete;

    static constexpr std::string_view kSettingsLayout = "ui/crossgame/CvxProfileSettings.layout";
    static constexpr std::string_view kNameSelectionItemLayout = "ui/crossgame/CvxNameSelectionItem.layout";
    static constexpr std::string_view kFullNameInputLayout = "ui/crossgame/CvxSettingsFullNameInput.layout";

    // Root: MyProfileSettingGuiController.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Settings();
    // Root: NameSelectionItem.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> NameSelectionItem();
    // Root: SettingsFullNameInputGuiController.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> SettingsFullNameInput();

    // The own profile's step that makes its settings: the screen made under the modal parent and initialised with
    // the profile's registry, the calling app key and the four callbacks, not yet opened; null (logged) when its
    // document gave none.
    [[nodiscard]] static MyProfileSettingGuiController*
    MakeSettings(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform& modalParent,
                 const std::string& callingAppKey, std::function<void()> onClose, std::function<void()> onCloseComplete,
                 std::function<void()> onUpdateComplete, std::function<void()> onUpdateFailed);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
