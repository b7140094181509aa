#include "ui/framework/controllers/BaseController.h"

#include "ui/framework/api/IElementId.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::UI::Framework
{

BaseController::BaseController(std::string id) : _id(std::move(id)) {}

void BaseController::AddElement(std::shared_ptr<IElementId> elem)
{
    if (elem == nullptr)
        return;
    const auto found = _elements.find(elem->Id());
    if (found != _elements.end())
        found->second.push_back(std::move(elem));
    else
    {
        std::string key = elem->Id();
        _elements.emplace(std::move(key), ElementList{std::move(elem)});
    }
}

void BaseController::RemoveElement(const IElementId& elem)
{
    const auto found = _elements.find(elem.Id());
    if (found == _elements.end())
        return;
    ElementList& list = found->second;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&elem](const auto& listed) { return listed.get() == &elem; });
    if (entry == list.end())
        return;
    // The entry may be the element's last owner: it goes once the list is whole again, so that whatever its
    // destruction does finds the table in order.
    const std::shared_ptr<IElementId> removed = std::move(*entry);
    list.erase(entry);
}

} // namespace Ruvadi::UI::Framework
