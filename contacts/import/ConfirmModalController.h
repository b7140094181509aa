#pragma once
// The contact-import confirm dialog: a title and a description (each hidden without a key), a confirm button that
// calls back without closing (the caller decides) and a cancel button that closes. Its caller creates it from its
// template, initialises and opens it, and destroys it when its close has completed. Main thread only.
//
//     modal.Initialize(locator, StringKeys::Cancel, "abi_invite_confirm", [&] { Send(); modal.Close(); },
//                      [&] { runtime.Destroy(modal.Owner()); }, std::nullopt, "abi_invite_title", {}, "", {});
//     modal.Open();

#include "engine/Color.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Image;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class ConfirmModalController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> CancelText;
        Ruvadi::Engine::GameObject* DescriptionPadding = nullptr; // the spacer shown with the description
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> ConfirmButtonImage;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, std::string_view cancelKey, std::string_view confirmKey,
                    std::function<void()> onConfirm, std::function<void()> onCloseComplete,
                    std::optional<Ruvadi::Engine::Color> buttonColor, std::string_view titleKey,
                    std::vector<std::string> titleArgs, std::string_view descriptionKey,
                    std::vector<std::string> descriptionArgs);

    // Bound to the buttons.
    void Confirm();
    void Cancel();

private:
    Fields m_fields;
    std::function<void()> m_onConfirm;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
