#pragma once
// The game's request table: a request message's exact type selects its method code and whether the call changes
// the player's inventory (such a call travels in the mutating envelope). Fixed for the run; any thread.
//
//     if (const auto* action = MessageExt::FindAction(StartCombatRequestProto::kMessageInfo))
//         s_log.Debug("{0} mutates: {1}", MessageExt::CodeName(action->Code), action->MutatesInventory);

#include "protocol/runtime/FieldTable.h"

#include <cstdint>
#include <span>
#include <string>

namespace Ruvadi::Platform::Network
{

class MessageExt
{
public:
    // One row of the request table.
    struct Action
    {
        std::int32_t Code = 0;
        bool MutatesInventory = false;
    };
    // The binding of one request type, for listings and checks.
    struct Row
    {
        const Protocol::MessageInfo* Request = nullptr;
        Action Binding;
    };

    MessageExt() = delete;

    // The request table, sorted by code.
    [[nodiscard]] static std::span<const Row> Rows();
    // The row of exactly this request type in the game's table, or null.
    [[nodiscard]] static const Action* FindAction(const Protocol::MessageInfo& requestType);
    // The name of a code in log lines: the method's name, or the number.
    [[nodiscard]] static std::string CodeName(std::int32_t code);
};

} // namespace Ruvadi::Platform::Network
