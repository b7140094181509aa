#pragma once
// A badge of its own on a screen: counts the waiting badge messages that match its requirements (feature text and,
// when given, context; those scheduled later than now left out) and shows a dot, a "new" label or the number, up
// to "15+". Nothing refreshes it on its own: its owner calls UpdateBadgeStatus when it wants the count again.
// Main thread only.
//
//     BadgeSubController badge("badge_vault", "Map_Controller", UIBadgeStyle::Numerical, BadgeEntry{"VAULT", ""});
//     badge.SetArbitraryBadgeCount(2);   // added to the count at the next refresh
//     badge.UpdateBadgeStatus();

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::State
{
class IClockManager;
class IInventoryManager;
class IMessageManager;
} // namespace Ruvadi::State

namespace Ruvadi::UI::Framework
{
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

// A badge message counts when its feature text contains FeatureBadge and, unless Context is empty, its context is
// Context.
struct BadgeEntry
{
    std::string FeatureBadge;
    std::string Context;
};

// Where a badge's count is read; a null one is taken from the locator at each count.
struct BadgeSources
{
    const State::IMessageManager* Messages = nullptr;
    const State::IInventoryManager* Inventory = nullptr;
    const State::IClockManager* Clock = nullptr;
};

enum class UIBadgeStyle
{
    New = 0,
    Numerical = 1,
    Dot = 2,
};

class BadgeSubController final : public Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.badge_sub_controller";
    static constexpr const char* LOCS_PREFIX = "UI";
    static constexpr const char* LOCS_ID_BADGE_NEW = "LOCS_ID_BADGE_NEW";
    static constexpr const char* BADGE_OVERFLOW_NUMERICAL_FORMAT = "{0}+";
    static constexpr int MAX_BADGE_COUNT = 15;

    using Sources = BadgeSources;

    // Both build the elements, then count and show at once.
    BadgeSubController(std::string id, const std::string& controllerId, UIBadgeStyle style, BadgeEntry entry,
                       Sources sources = {});
    BadgeSubController(std::string id, const std::string& controllerId, UIBadgeStyle style,
                       std::vector<BadgeEntry> requirements, Sources sources = {});
    ~BadgeSubController() override;

    // Replaces the requirements and counts again.
    void SetRequirements(std::vector<BadgeEntry> requirements);
    // Added to the message count from the next refresh on.
    void SetArbitraryBadgeCount(int count) { m_arbitraryBadgeCount = count; }
    void UpdateBadgeStatus();
    [[nodiscard]] int TotalBadgeCount() const { return m_messageBadgeCount + m_arbitraryBadgeCount; }

    // Null for the Dot style.
    [[nodiscard]] const Framework::TextElement* BadgeText() const { return m_text.get(); }
    [[nodiscard]] const Framework::RectElement& BadgeImage() const { return *m_image; }
    [[nodiscard]] const Framework::RectElement& BadgeParent() const { return *m_parent; }

    void Dispose() override {}

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void Count();
    void Show();

    UIBadgeStyle m_style;
    std::vector<BadgeEntry> m_requirements;
    Sources m_sources;
    int m_messageBadgeCount = 0;
    int m_arbitraryBadgeCount = 0;
    std::vector<std::string> m_messageIds;
    std::shared_ptr<Framework::TextElement> m_text;
    std::shared_ptr<Framework::RectElement> m_image;
    std::shared_ptr<Framework::RectElement> m_parent;
};

} // namespace Ruvadi::UI::Screens
