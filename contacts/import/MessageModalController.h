#pragma once
// The contact-import message dialog: a title and a message (each hidden without a key) and one close button that
// calls back without closing by itself. Created, initialised, opened and destroyed by its caller as the confirm
// dialog is. Main thread only.
//
//     modal.Initialize(locator, StringKeys::Ok, "abi_invite_sent_title", {}, "abi_invite_sent_message", {name},
//                      [&] { runtime.Destroy(modal.Owner()); }, [&] { modal.Close(); });

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class MessageModalController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> MessageText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> CloseText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, std::string_view closeKey, std::string_view titleKey,
                    std::vector<std::string> titleArgs, std::string_view messageKey,
                    std::vector<std::string> messageArgs, std::function<void()> onCloseComplete,
                    std::function<void()> onClose);

    // Bound to the close button.
    void ClickClose();

private:
    Fields m_fields;
    std::function<void()> m_onClose;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
