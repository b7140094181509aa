#pragma once
// The sandbox rows' button: a plain button element with a click action and no text of its own.

#include "ui/framework/elements/ButtonElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

inline std::shared_ptr<Framework::ButtonElement> Button(std::string id, const std::string& controllerId,
                                                        std::function<void()> onClick)
{
    return Framework::MakeElement<Framework::ButtonElement>(std::move(id), controllerId, std::string(), std::string(),
                                                            std::move(onClick), Framework::TextReferenceList());
}

} // namespace Ruvadi::UI::Screens::Sandbox
