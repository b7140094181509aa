#pragma once
// A cost box template by id (given without its kind prefix). Stateless; log group "ui.cost_box_helper"; main thread.
//
//     if (const auto* cost = CostBoxHelper::GetCostBoxProtoById(option.RefCbpCostBox))
//         view.SetCost(cost);

#include <string_view>

namespace Ruvadi::Protos::Gmt
{
class CostBoxProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Economy::Vault
{

class CostBoxHelper
{
public:
    // The template, or null: an empty id traces "Failed to get cost box proto with id: {0}" without asking the
    // template manager; a missing template (or no template manager) answers null.
    [[nodiscard]] static const Protos::Gmt::CostBoxProto* GetCostBoxProtoById(std::string_view id);
};

} // namespace Ruvadi::Economy::Vault
