#include "ui/framework/controllers/UIManagerExtensions.h"

#include "core/LogGroup.h"
#include "ui/framework/api/UIScreenData.h"

#include <string>

namespace Ruvadi::UI::Framework
{

namespace
{

// A full id cut at its first dot. With a second dot it is the sub-controller form, whose messages name the whole id
// and the key; the two-part form's name the element and the controller. Only a miss asks which form it is.
struct FullId
{
    std::string_view ControllerId;
    std::string_view Key; // everything after the first dot

    [[nodiscard]] bool SubController() const { return Key.find('.') != std::string_view::npos; }
};

[[nodiscard]] FullId Split(std::string_view elementId, std::string_view::size_type dot)
{
    return FullId{elementId.substr(0, dot), elementId.substr(dot + 1)};
}

void ReportMissingElement(const FullId& id, std::string_view elementId)
{
    if (id.SubController())
        UIManagerExtensions::Log().Error("Cannot find element with name {0} in SubController {1}", elementId, id.Key);
    else
        UIManagerExtensions::Log().Error("Cannot find element with name {0} in controller {1}", id.Key,
                                         id.ControllerId);
}

} // namespace

const Core::LogGroup& UIManagerExtensions::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.ui_manager", Core::LogLevel::Error);
    return s_log;
}

bool UIManagerExtensions::IsCurrentScreen(const IUIManager& mgr, std::string_view screenId)
{
    const std::shared_ptr<UIScreenData> current = mgr.CurrScreen();
    return current != nullptr && current->ScreenId() == screenId;
}

const IController::ElementList* UIManagerExtensions::FindList(const IUIManager* mgr, std::string_view elementId)
{
    const auto dot = elementId.find('.');
    if (dot == std::string_view::npos)
        return nullptr;
    // The manager answers with its empty-screen record while the stack is empty, so a missing record means no
    // manager worth asking.
    if (mgr == nullptr || mgr->CurrScreen() == nullptr)
    {
        Log().Error("Current Screen is null. Should never happen");
        return nullptr;
    }
    const FullId id = Split(elementId, dot);
    const IController* controller = mgr->GetController(id.ControllerId);
    if (controller == nullptr)
    {
        Log().Error("Could not find controller with id {0} for element {1}", id.ControllerId,
                    id.SubController() ? elementId : id.Key);
        return nullptr;
    }
    const IController::ElementMap& elements = controller->Elements();
    const auto found = elements.find(id.Key);
    if (found == elements.end())
    {
        ReportMissingElement(id, elementId);
        return nullptr;
    }
    return &found->second;
}

void UIManagerExtensions::ReportCastFailure(std::string_view elementId, std::string_view typeName)
{
    const FullId id = Split(elementId, elementId.find('.'));
    Log().Error("Could not cast {0} to {1}", id.Key, typeName);
    ReportMissingElement(id, elementId);
}

} // namespace Ruvadi::UI::Framework
