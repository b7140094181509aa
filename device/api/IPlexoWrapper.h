#pragma once
// The marketing facade's mark-read as the screens built before the device folder reach it: the news popup marks
// its article read whenever it is shown. The game newsfeed system installs the one that forwards to
// PlexoWrapper::MarkArticleRead (Core::Singleton<IPlexoWrapper>); tests install a recording one. Main thread only.

#include "device/marketing/NewsArticle.h"

namespace Ruvadi::Device
{

class IPlexoWrapper
{
public:
    virtual ~IPlexoWrapper() = default;
    // Marks one article read through the facade's gate; an article without id is only a warning there.
    virtual void MarkArticleRead(const Plexo::Newsfeed::NewsArticle& article) = 0;
};

} // namespace Ruvadi::Device
