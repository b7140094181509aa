/*
 * Flattens a tree of reward boxes, depth first, into one list of borrowed item pointers.
 * ExpandRewardBox runs a single Expansion, in which Expand walks a box's entries and ExpandNested
 * resolves a reference and re-enters Expand. The recursion shares one item list and one path of
 * open boxes. The first failure is stored by Fail, travels up as false to stop the walk, and is
 * turned into the result by Take.
 */
#include "protocol/gmt/RewardBoxExpansion.h"

#include "protocol/gmt/RewardBox.msg.h"

#include <algorithm>
#include <string>

namespace Ruvadi::Protos::Gmt
{
namespace
{

using Items = std::vector<const Inventory::RuvadiInventoryItemProto*>;
using Result = Protocol::OperationResult<Items>;
using EntryCase = RewardBoxItemProto::RewardTypeOneofCase;

class Expansion
{
public:
    explicit Expansion(const RewardBoxLookup& find) : m_find(find) {}

    // Appends the items of box; path holds the boxes being expanded around it, outermost first.
    [[nodiscard]] bool Expand(const RewardBoxProto& box)
    {
        for (const RewardBoxItemProto& entry : box.Items)
        {
            if (entry.RewardTypeCase() == EntryCase::Item)
            {
                // The list spans all nesting levels, so the limit covers the whole preview.
                // Exactly kMaxRewardPreviewItems items still succeed; the next one fails.
                if (m_items.size() >= kMaxRewardPreviewItems)
                {
                    return Fail(Protocol::OperationError::ArgumentOutOfRange,
                                "reward box preview has more than " + std::to_string(kMaxRewardPreviewItems) +
                                    " items");
                }
                m_items.push_back(&entry.Item());
            }
            else if (entry.RewardTypeCase() == EntryCase::NestedBox && !ExpandNested(entry.NestedBox().RefRbBoxId))
            {
                return false;
            }
        }
        return true;
    }

    // Callable on an rvalue only, because it moves the members out. After a failure the items
    // gathered so far are dropped.
    [[nodiscard]] Result Take() &&
    {
        if (m_failed)
        {
            return Result::Failure(m_error, std::move(m_message));
        }
        return std::move(m_items);
    }

private:
    [[nodiscard]] bool ExpandNested(const std::string& name)
    {
        // The outermost box has no name here, so a cycle through it is caught one round later:
        // with A holding B and B holding A, the path grows to B, A before the second B fails.
        // Siblings may repeat a box, since its name is popped after expansion.
        if (std::find(m_path.begin(), m_path.end(), name) != m_path.end())
        {
            return Fail(Protocol::OperationError::ArgumentOutOfRange, "reward box '" + name + "' contains itself");
        }
        if (m_path.size() >= kMaxRewardBoxNesting)
        {
            return Fail(Protocol::OperationError::ArgumentOutOfRange,
                        "reward boxes nest deeper than " + std::to_string(kMaxRewardBoxNesting) + " at '" + name + "'");
        }
        // Calling an empty std::function would throw, so an empty lookup counts as finding
        // nothing.
        const RewardBoxProto* nested = m_find ? m_find(name) : nullptr;
        if (nested == nullptr)
        {
            return Fail(Protocol::OperationError::KeyNotFound, "No RewardBoxProto entry named '" + name + "' found");
        }
        m_path.push_back(name);
        const bool expanded = Expand(*nested);
        m_path.pop_back();
        return expanded;
    }

    [[nodiscard]] bool Fail(Protocol::OperationError error, std::string message)
    {
        m_failed = true;
        m_error = error;
        m_message = std::move(message);
        return false;
    }

    const RewardBoxLookup& m_find;
    Items m_items;
    std::vector<std::string> m_path;
    bool m_failed = false;
    Protocol::OperationError m_error = Protocol::OperationError::ArgumentOutOfRange;
    std::string m_message;
};

} // namespace

Protocol::OperationResult<std::vector<const Inventory::RuvadiInventoryItemProto*>>
ExpandRewardBox(const RewardBoxProto& box, const RewardBoxLookup& find)
{
    Expansion expansion(find);
    // The flag can be dropped because Take reads the same outcome from m_failed.
    static_cast<void>(expansion.Expand(box));
    return std::move(expansion).Take();
}

} // namespace Ruvadi::Protos::Gmt
