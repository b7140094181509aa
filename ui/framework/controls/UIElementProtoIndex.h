#pragma once
// The game-master UI element records by id, for the controls' kill-switch lookup at registration: the first record
// of each id in the template manager's order, so the answers equal a walk over every record. Rebuilt on every
// template arrival; installed by the UI manager's boot row under IUIElementProtoIndex. Main thread only.
//
//     const auto* proto = Singleton<IUIElementProtoIndex>::Require().Find("Store_Controller.btn_buy");

#include "core/ChList.h"
#include "core/StringHash.h"
#include "state/api/GmtList.h"
#include "ui/framework/controls/IUIElementProtoIndex.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Ruvadi::Protos::Gmt
{
class UIElementProto;
}

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::UI::Framework
{

class UIElementProtoIndex final : public IUIElementProtoIndex
{
public:
    // Built from the template manager of the moment (empty without one), and again on each arrival.
    UIElementProtoIndex();
    UIElementProtoIndex(const UIElementProtoIndex&) = delete;
    UIElementProtoIndex& operator=(const UIElementProtoIndex&) = delete;

    [[nodiscard]] const Protos::Gmt::UIElementProto* Find(std::string_view id) const override;
    void Rebuild();

    // The linear walk over every record in the template manager's order; the first match, or null.
    [[nodiscard]] static const Protos::Gmt::UIElementProto* Walk(const State::IGmtManager& templates,
                                                                 std::string_view id);

private:
    // Shares the envelopes the index points into, so a change of the template set cannot leave it dangling.
    std::shared_ptr<const State::GmtEnvelopeList> m_records;
    std::unordered_map<std::string, const Protos::Gmt::UIElementProto*, Core::StringHash, std::equal_to<>> m_byId;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::UI::Framework
