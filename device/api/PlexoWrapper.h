#pragma once
// The news service as the screens use it: marking an article read once the player has seen it. Installed in the
// service locator (Core::Singleton<PlexoWrapper>); until the news service's client exists the app installs
// RecordingPlexoWrapper, which keeps the ids it is told. Main thread only.

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "device/api/NewsArticle.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Device
{

class PlexoWrapper
{
public:
    virtual ~PlexoWrapper() = default;
    // Asks the news service to mark this one article read; an article without id is only a warning.
    virtual void MarkArticleRead(const NewsArticle& article) = 0;
};

class RecordingPlexoWrapper final : public PlexoWrapper
{
public:
    // The boot method: installs a new stand-in in the locator.
    static void Create() { Core::Singleton<PlexoWrapper>::Set(std::make_shared<RecordingPlexoWrapper>()); }

    void MarkArticleRead(const NewsArticle& article) override
    {
        if (article.ID.empty())
        {
            Log().Warning("MarkArticleRead: the article has no id; nothing is marked");
            return;
        }
        m_marked.push_back(article.ID);
    }
    // The ids marked read, in order.
    [[nodiscard]] const std::vector<std::string>& Marked() const { return m_marked; }

    static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("device.plexo", Core::LogLevel::Warning);
        return s_log;
    }

private:
    std::vector<std::string> m_marked;
};

} // namespace Ruvadi::Device
