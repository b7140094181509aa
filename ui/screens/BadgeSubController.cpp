/*
 * Counts the badge messages that match a list of requirements and shows the result as a dot, a
 * number or a fixed text. Construction and SetRequirements both end in UpdateBadgeStatus, which
 * counts before it shows. Nothing here listens for messages or the passing of time, so a badge
 * that arrives or falls due appears only at the next UpdateBadgeStatus.
 */
#include "ui/screens/BadgeSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Ruvadi::UI::Screens
{

using Protos::Inventory::ClientMessageProto;
using Protos::Inventory::Messages::BadgeMessage;

const Core::LogGroup& BadgeSubController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

BadgeSubController::BadgeSubController(std::string id, const std::string& controllerId, UIBadgeStyle style,
                                       BadgeEntry entry, Sources sources)
    : BadgeSubController(std::move(id), controllerId, style, std::vector<BadgeEntry>{std::move(entry)}, sources)
{
}

BadgeSubController::BadgeSubController(std::string id, const std::string& controllerId, UIBadgeStyle style,
                                       std::vector<BadgeEntry> requirements, Sources sources)
    : BaseSubController(std::move(id)), m_style(style), m_requirements(std::move(requirements)), m_sources(sources)
{
    // The dot style gets no text element, so code that uses m_text must first rule that style out,
    // as the switch in Show does.
    if (m_style != UIBadgeStyle::Dot)
        m_text = Framework::MakeElement<Framework::TextElement>(ElementId("badge_text"), controllerId, "");
    m_image = Framework::MakeElement<Framework::RectElement>(ElementId("badge_image"), controllerId, false);
    m_parent = Framework::MakeElement<Framework::RectElement>(ElementId("badge_parent"), controllerId, false);
    UpdateBadgeStatus();
}

BadgeSubController::~BadgeSubController() = default;

void BadgeSubController::SetRequirements(std::vector<BadgeEntry> requirements)
{
    m_requirements = std::move(requirements);
    UpdateBadgeStatus();
}

void BadgeSubController::UpdateBadgeStatus()
{
    Count();
    Show();
}

void BadgeSubController::Count()
{
    // Reset ahead of the early return, so that an emptied requirement list does not keep the old
    // count. With no requirements, no manager is needed either.
    m_messageBadgeCount = 0;
    if (m_requirements.empty())
        return;
    const auto& messages =
        m_sources.Messages ? *m_sources.Messages : Core::Singleton<State::IMessageManager>::Require();
    const auto& inventory =
        m_sources.Inventory ? *m_sources.Inventory : Core::Singleton<State::IInventoryManager>::Require();
    const auto& clock = m_sources.Clock ? *m_sources.Clock : Core::Singleton<State::IClockManager>::Require();
    messages.GetMessageQueueOfTypeNonAlloc(m_messageIds, BadgeMessage::kMessageInfo);
    // Seconds past 2^63 do not occur; the clamp keeps the comparison with the signed schedule well defined.
    const std::uint64_t seconds = clock.GetNowUtcInSeconds();
    const auto now =
        static_cast<std::int64_t>(seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                      ? std::numeric_limits<std::int64_t>::max()
                                      : seconds);
    // Each message is read once and then held against every requirement: a message that matches two requirements
    // still counts twice.
    for (const std::string& messageId : m_messageIds)
    {
        const auto* message = inventory.Get<ClientMessageProto>(messageId);
        if (message == nullptr)
        {
            Log().Error("Message is null.");
            continue;
        }
        if (message->TypeCase() != ClientMessageProto::TypeOneofCase::Badge)
        {
            Log().Error("Requested a message with no badge information");
            continue;
        }
        const BadgeMessage& badge = message->Badge();
        // A time of 0 means no schedule, and a badge counts from its very second on: with now at
        // 1000, times 0 and 1000 count and 1001 is skipped.
        if (badge.ScheduledTime != 0 && badge.ScheduledTime > now)
            continue;
        // The feature is matched as a part of the text, the context as a whole, and an empty
        // context accepts any. With the requirements ("shop", "") and ("shop", "daily"), a
        // "shop_sale" message with context "daily" adds 2, one with context "weekly" adds 1.
        for (const BadgeEntry& requirement : m_requirements)
            if (badge.FeatureBadge.find(requirement.FeatureBadge) != std::string::npos &&
                (requirement.Context.empty() || badge.ContextualData == requirement.Context))
                ++m_messageBadgeCount;
    }
}

void BadgeSubController::Show()
{
    const int total = TotalBadgeCount();
    if (total == 0)
    {
        // Only the parent is switched off; the text keeps its last value until a total above zero
        // sets it again.
        m_parent->SetActive(false, false);
        return;
    }
    m_parent->SetActive(true, false);
    m_image->SetActive(true, false);
    switch (m_style)
    {
    // A total equal to the cap already takes the plus form, so the highest plain number is the cap
    // less one.
    case UIBadgeStyle::Numerical:
        // The overflow form is "{0}+" with the cap.
        m_text->SetText(total < MAX_BADGE_COUNT ? std::to_string(total) : std::to_string(MAX_BADGE_COUNT) + "+", {});
        break;
    // The total only decides whether this style is visible; the text is the same for any number.
    case UIBadgeStyle::New:
        m_text->SetText(std::string(LOCS_PREFIX) + "." + LOCS_ID_BADGE_NEW, {});
        break;
    case UIBadgeStyle::Dot:
        break;
    }
}

} // namespace Ruvadi::UI::Screens
