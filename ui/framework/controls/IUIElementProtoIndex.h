#pragma once
// The game-master UI element records by id, for the controls' kill-switch lookup at registration. Installed by the
// UI manager's boot row; without one the controls walk every record. Main thread only.
//
//     if (const auto* index = Singleton<IUIElementProtoIndex>::Get()) // Get: without the index, the walk
//         proto = index->Find("Store_Controller.btn_buy");

#include <string_view>

namespace Ruvadi::Protos::Gmt
{
class UIElementProto;
}

namespace Ruvadi::UI::Framework
{

class IUIElementProtoIndex
{
public:
    virtual ~IUIElementProtoIndex() = default;

    // The first record whose Id equals id (ordinal) in the template manager's order, or null.
    [[nodiscard]] virtual const Protos::Gmt::UIElementProto* Find(std::string_view id) const = 0;
};

} // namespace Ruvadi::UI::Framework
