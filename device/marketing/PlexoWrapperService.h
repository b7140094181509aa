#pragma once
// The facade's mark-read under the interface that screens built before this folder use (the news popup): forwards
// to PlexoWrapper::MarkArticleRead, which acts on the run's state. Installed by the game newsfeed system's boot
// method; main thread only.

#include "device/api/IPlexoWrapper.h"

namespace Corvane::Platform::Marketing::Notifications
{

class PlexoWrapperService final : public Ruvadi::Device::IPlexoWrapper
{
public:
    void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& article) override;
};

} // namespace Corvane::Platform::Marketing::Notifications
