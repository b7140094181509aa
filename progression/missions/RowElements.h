/*
 * Wraps MakeElement for the elements of one row, so a row passes only a short name and what
 * differs between its elements. The constructor fixes the name prefix and the controller id, and
 * the factory methods combine them with their arguments. Nothing made is kept here: the caller
 * owns the returned pointer.
 */
#pragma once
// Makes the elements of one row of the missions screens: each named by the row's id, a dot and its name, under the
// parent controller's id, as BaseSubController names them. Main thread only.
//
//     const RowElements make(Id(), parentControllerId);
//     _statusText = make.Text("status_txt", std::string());

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Progression::Missions
{

// The factory methods are const and keep no record of names, so asking twice for one name makes
// two elements with the same id.
class RowElements
{
public:
    // Row "away_missions_list.away_mission_0" and name "status_txt" give
    // "away_missions_list.away_mission_0.status_txt".
    RowElements(const std::string& rowId, std::string controllerId)
        : m_prefix(rowId + "."), m_controllerId(std::move(controllerId))
    {
    }

    [[nodiscard]] std::shared_ptr<UI::Framework::TextElement> Text(std::string_view name, std::string value) const
    {
        return UI::Framework::MakeElement<UI::Framework::TextElement>(Id(name), m_controllerId, std::move(value),
                                                                      UI::Framework::TextReferenceList());
    }
    // Only the fill can be chosen here; the string before it is passed empty.
    [[nodiscard]] std::shared_ptr<UI::Framework::ImageElement> Image(std::string_view name, float fill = 1.0F) const
    {
        return UI::Framework::MakeElement<UI::Framework::ImageElement>(Id(name), m_controllerId, std::string(), fill);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::RectElement> Rect(std::string_view name, bool active) const
    {
        return UI::Framework::MakeElement<UI::Framework::RectElement>(Id(name), m_controllerId, active);
    }
    // The empty string stands in the image's place, so these buttons get a label but no image. The
    // handler is passed on unwrapped: a row that may die before a press has to bind it weakly
    // first, for example with SelfHandle.
    [[nodiscard]] std::shared_ptr<UI::Framework::ButtonElement> Button(std::string_view name, std::string label,
                                                                       std::function<void()> onClick) const
    {
        return UI::Framework::MakeElement<UI::Framework::ButtonElement>(Id(name), m_controllerId, std::move(label),
                                                                        std::string(), std::move(onClick),
                                                                        UI::Framework::TextReferenceList());
    }
    // A count-down without an end time until one is set.
    [[nodiscard]] std::shared_ptr<UI::Framework::CountDownElement> CountDown(std::string_view name,
                                                                             std::function<void()> onEnd) const
    {
        return UI::Framework::MakeElement<UI::Framework::CountDownElement>(Id(name), m_controllerId, std::int64_t{0},
                                                                           std::move(onEnd));
    }

private:
    // The view is copied into a string because operator+ does not join std::string and
    // std::string_view before C++26.
    [[nodiscard]] std::string Id(std::string_view name) const { return m_prefix + std::string(name); }

    // Already ends with the dot.
    std::string m_prefix;
    std::string m_controllerId;
};

} // namespace Ruvadi::Progression::Missions
