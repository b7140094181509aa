#pragma once
// The logic of one screen, found by its id through the UI manager, and the registry of the data elements it owns:
// each element is listed under its own id (the part after the controller id and its dot; it may hold dots itself),
// one list per id, the last entry the current one. A list that became empty stays. Main thread only.
//
//     controller.AddElement(title);              // title->Id() == "txt_title"
//     controller.Elements().at("txt_title").back();

#include "core/StringHash.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::UI::Framework
{

class IElementId;

class IController
{
public:
    using ElementList = std::vector<std::shared_ptr<IElementId>>;
    using ElementMap = std::unordered_map<std::string, ElementList, Core::StringHash, std::equal_to<>>;

    IController() = default;
    IController(const IController&) = delete;
    IController& operator=(const IController&) = delete;
    virtual ~IController() = default;

    // Unique among the registered controllers.
    [[nodiscard]] virtual const std::string& Id() const = 0;
    // The registry itself, not a copy.
    [[nodiscard]] virtual const ElementMap& Elements() const = 0;
    // Appends the element to the list under its id (a new list when there is none); an element already listed is
    // appended again.
    virtual void AddElement(std::shared_ptr<IElementId> elem) = 0;
    // Removes the first entry that is this element from the list under its id; nothing when it is not listed.
    virtual void RemoveElement(const IElementId& elem) = 0;
};

} // namespace Ruvadi::UI::Framework
