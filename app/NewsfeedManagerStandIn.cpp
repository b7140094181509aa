#include "app/NewsfeedManagerStandIn.h"

#include "core/Singleton.h"

#include <utility>

namespace Ruvadi::App
{

void NewsfeedManagerStandIn::Create()
{
    Core::Singleton<Device::INewsfeedManager>::Set(std::make_shared<NewsfeedManagerStandIn>());
}

NewsfeedManagerStandIn::NewsfeedManagerStandIn(std::vector<std::shared_ptr<const Device::NewsArticle>> articles)
{
    for (auto& article : articles)
        Add(std::move(article));
}

void NewsfeedManagerStandIn::Add(std::shared_ptr<const Device::NewsArticle> article)
{
    if (article != nullptr)
        m_articles.push_back(std::move(article));
}

std::shared_ptr<const Device::NewsArticle> NewsfeedManagerStandIn::GetUnreadInAppMessage()
{
    if (m_next >= m_articles.size())
        return nullptr;
    return m_articles[m_next++];
}

} // namespace Ruvadi::App
