#pragma once
// The templates of the own-profile settings: the settings screen, one shown-name row, and the full-name input
// screen, each from its layout document under "ui/crossgame/" (the app's content folder). A document that cannot be
// read or bound gives one error and no screen. Main thread only.
//
//     auto* settings = MakeFrom<MyProfileSettingGuiController>(runtime, ProfileSettingTemplates::Settings().get(),
//                                                              modalParent);

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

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
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
