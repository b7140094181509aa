#pragma once
// What the controls samples that play tween elements share: the element of one named tween of a sample's controller,
// and the three-decimal figures of their lines. Main thread only.
//
//     m_door(MakeSampleTween(kId, kDoor, std::make_shared<const SampleTweenData>(...)));

#include "ui/framework/elements/TweenElement.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::App
{

using SampleTweenData = UI::Framework::TweenElementData::ContextualData;

// The tween element "name" of the controller controllerId, with its contextual data (none: the sequence's own).
[[nodiscard]] inline std::shared_ptr<UI::Framework::TweenElement>
MakeSampleTween(std::string_view controllerId, const char* name, std::shared_ptr<const SampleTweenData> data = nullptr)
{
    return UI::Framework::MakeElement<UI::Framework::TweenElement>(std::string(name), std::string(controllerId),
                                                                   std::function<void()>{}, std::move(data));
}

// A figure with three decimals, as the samples print times and values.
[[nodiscard]] inline std::string SampleThreeDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace Ruvadi::App
