#pragma once
// What the badge display manager announces of its registrations and refreshes (for traces and tools; the client's
// own screens do not listen). Sent on StaticCh<T>; main thread only.

#include "ui/screens/api/IBadgeDisplayManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{

struct EvtAddOrUpdateBadgeDisplay
{
    std::string FeatureId;
    std::string BadgeId;
    std::shared_ptr<IBadgeableController> Controller;
};

struct EvtAddFeatureBadgeDisplay
{
    std::string FeatureId;
    std::string FeatureBadgeId;
    std::shared_ptr<IBadgeableController> Controller;
    BadgeContextList Context;
};

struct EvtAddMultiFeatureBadgeDisplay
{
    std::string FeatureBadgeId;
    std::shared_ptr<IBadgeableController> Controller;
    std::vector<std::string> FeatureIds;
};

struct EvtReplaceFeatureBadgeContext
{
    std::string FeatureBadgeId;
    BadgeContextList Context;
};

struct EvtUpdateBadges
{
    std::vector<std::string> FeatureId;
};

struct EvtRemoveBadgeDisplay
{
    std::string FeatureId;
    std::string BadgeId;
};

// Declared for the tools; the manager does not send it.
struct EvtBadgeDisplay
{
    std::string BadgeId;
};

} // namespace Ruvadi::UI::Screens
