#pragma once
// The allowance config templates (kind AllowanceConfigProto) by id, for the free keys' panels. Stateless; log group
// "helpers.allowance_helper"; main thread.
//
//     const auto* config = AllowanceHelper::GetAllowanceConfigProto(AllowanceHelper::FREE_KEYS_CONFIG_GMT_ID);

#include <string_view>

namespace Ruvadi::Protos::Gmt::Allowance
{
class AllowanceConfigProto;
} // namespace Ruvadi::Protos::Gmt::Allowance

namespace Ruvadi::Economy::Rewards
{

class AllowanceHelper
{
public:
    static constexpr std::string_view FREE_KEYS_CONFIG_GMT_ID = "FreeKeysConfig";

    // The template, or null: an empty id traces "Failed to get FreeKeysConfigProto. Requested id is either null or
    // empty"; a missing template (or no template manager) answers null without a line.
    [[nodiscard]] static const Protos::Gmt::Allowance::AllowanceConfigProto*
    GetAllowanceConfigProto(std::string_view id);
};

} // namespace Ruvadi::Economy::Rewards
