#pragma once
// The lookups that view controls and screen code make through the UI manager: a data element by its full id, typed
// as the interface the caller asks for, and whether a screen is the one now shown. A full id is the controller id, a
// dot and the element id; the element id of a sub-controller's element holds the sub-controller id and a dot
// itself ("Store_Controller.list_rewards.row3.icon"). Lookups never throw: what they cannot find is logged in the
// group "ui.ui_manager" and yields null. Main thread only.
//
//     auto body =
//     UIManagerExtensions::GetElement<IUIElement<TextElementData>>("Generic_Player_Message_Controller.txt_body"); if
//     (UIManagerExtensions::IsCurrentScreen(ui, "map")) ...

#include "core/Singleton.h"
#include "core/TypeName.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IElementId.h"
#include "ui/framework/api/IUIManager.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

class UIManagerExtensions
{
public:
    UIManagerExtensions() = delete;

    // The newest element listed under the full id, as a T; null, without a message, for an id that is empty or has
    // no dot, and null for a listed null entry. Every other miss is logged: no manager (or no current record), no
    // such controller, no such element id, and an empty list or an element that is no T.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> GetElement(const IUIManager* mgr, std::string_view elementId)
    {
        const IController::ElementList* list = FindList(mgr, elementId);
        if (list == nullptr)
            return nullptr;
        if (!list->empty())
        {
            const std::shared_ptr<IElementId>& current = list->back();
            if (current == nullptr)
                return nullptr;
            if (auto typed = std::dynamic_pointer_cast<T>(current))
                return typed;
        }
        ReportCastFailure(elementId, Core::TypeName<T>());
        return nullptr;
    }
    // The same through the UI manager in the locator; an empty slot counts as no manager.
    template <typename T> [[nodiscard]] static std::shared_ptr<T> GetElement(std::string_view elementId)
    {
        // Get: a control let go at the end of a run may look its element up after the manager's slot is emptied
        return GetElement<T>(Core::Singleton<IUIManager>::Get(), elementId);
    }

    // Whether the current record's screen id is exactly screenId; false when the manager has no current record.
    [[nodiscard]] static bool IsCurrentScreen(const IUIManager& mgr, std::string_view screenId);

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // The list under the full id's element key in its controller, or null once the miss is logged (or, for an id
    // without a dot, not logged).
    [[nodiscard]] static const IController::ElementList* FindList(const IUIManager* mgr, std::string_view elementId);
    // The cast message, then the not-found message of the id's form.
    static void ReportCastFailure(std::string_view elementId, std::string_view typeName);
};

} // namespace Ruvadi::UI::Framework
