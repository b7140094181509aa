/*
 * Forwards a mark-read made through the interface to the static facade and keeps no state itself.
 */
#include "device/marketing/PlexoWrapperService.h"

#include "device/marketing/PlexoWrapper.h"

namespace Corvane::Platform::Marketing::Notifications
{

void PlexoWrapperService::MarkArticleRead(const Plexo::Newsfeed::NewsArticle& article)
{
    PlexoWrapper::MarkArticleRead(article);
}

} // namespace Corvane::Platform::Marketing::Notifications
