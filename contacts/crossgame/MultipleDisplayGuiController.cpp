/*
 * Shows one page of a set and swaps it for another with transitions. Each selection instantiates
 * the new page, starts its incoming transitions together with the outgoing ones of the current
 * page, and moves the selection at once without waiting for them. A page's own controls lead back
 * to Next and Back through callbacks that hold the controller weakly. Initialize must have shown a
 * page before a selection has any effect.
 */
#include "contacts/crossgame/MultipleDisplayGuiController.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/promises/PromiseUtil.h"

#include <span>

namespace Corvane::Platform::CrossGameSocial::Internal
{

void MultipleDisplayItem::Initialize(std::function<void()> onNext, std::function<void()> onBack)
{
    m_onNext = std::move(onNext);
    m_onBack = std::move(onBack);
}

void MultipleDisplayItem::OnNext()
{
    if (m_onNext)
        m_onNext();
}

void MultipleDisplayItem::OnBack()
{
    if (m_onBack)
        m_onBack();
}

void MultipleDisplayGuiController::SetDisplayItemParent(Ruvadi::Engine::Transform* parent)
{
    m_displayItemParent = parent != nullptr ? &parent->Owner() : nullptr;
}

MultipleDisplayItem* MultipleDisplayGuiController::MakePage(int index)
{
    // The index is not checked here; both callers test it against NumItems first.
    const auto& pageTemplate = m_pageTemplates[static_cast<std::size_t>(index)];
    Ruvadi::Engine::GameObject* parent = m_displayItemParent.Get();
    if (pageTemplate == nullptr || parent == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Page {0} cannot be made: {1}", index,
                                       parent == nullptr ? "the pages have no parent" : "it has no template");
        return nullptr;
    }
    auto& made = pageTemplate->Instantiate(GetRuntime(), &parent->GetTransform());
    auto* page = made.GetComponent<MultipleDisplayItem>();
    if (page == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Page {0} cannot be made: its template has no page",
                                       index);
        // The instance already exists under the parent at this point, so it has to be destroyed or
        // it would stay there as an unmanaged object.
        GetRuntime().Destroy(made);
        return nullptr;
    }
    // The page keeps these callbacks, so they hold a weak reference and do nothing once the
    // controller has gone.
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    page->Initialize(
        [self]
        {
            if (auto* pages = self.Get())
                pages->Next();
        },
        [self]
        {
            if (auto* pages = self.Get())
                pages->Back();
        });
    return page;
}

void MultipleDisplayGuiController::Initialize(std::function<void()> onUpdateIndex, int startIndex)
{
    m_onUpdateIndex = std::move(onUpdateIndex);
    if (startIndex < 0 || startIndex >= NumItems())
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Page {0} is not one of the {1} pages", startIndex,
                                       NumItems());
        return;
    }
    MultipleDisplayItem* page = MakePage(startIndex);
    if (page == nullptr)
        return;
    // The first page plays no transition in, so its opacity is set directly.
    if (auto* group = page->CanvasGroup())
        (void)group->SetAlpha(1.0f);
    m_currentDisplayItem = Ruvadi::Engine::MakeWeakRef(page);
    m_selectedIndex = startIndex;
    if (m_onUpdateIndex)
        m_onUpdateIndex();
}

void MultipleDisplayGuiController::SelectIndex(int index)
{
    MultipleDisplayItem* current = m_currentDisplayItem.Get();
    if (current == nullptr || index == m_selectedIndex || index < 0 || index >= NumItems())
        return;
    // Made before any state changes: if it fails, the current page and index stay as they are and
    // no update is raised.
    MultipleDisplayItem* page = MakePage(index);
    if (page == nullptr)
        return;
    // Compared with the old index, so it must be worked out before m_selectedIndex changes. From 0
    // to 2 is forward, from 2 to 1 is back.
    const bool forward = index > m_selectedIndex;
    std::vector<Promises::IFuture> plays;
    const auto play = [&plays](const MultipleDisplayItem::TransitionList& transitions)
    {
        for (const auto& transition : transitions)
            if (auto* live = transition.Get())
                plays.push_back(live->Play());
    };
    play(forward ? page->TransitionsInForNext() : page->TransitionsInForBack());
    play(forward ? current->TransitionsOutForNext() : current->TransitionsOutForBack());

    m_previousDisplayItem = m_currentDisplayItem;
    m_currentDisplayItem = Ruvadi::Engine::MakeWeakRef(page);
    m_selectedIndex = index;
    if (m_onUpdateIndex)
        m_onUpdateIndex();

    // The page that went out is destroyed when every transition has ended, even when another selection began since.
    auto done = plays.empty() ? Promises::IFuture(Promises::PromiseUtil::GetSucceededFuture())
                              : Promises::PromiseUtil::WhenAllThenDisposeParams(std::span<Promises::IFuture>(plays));
    // The callback captures its own outgoing page instead of reading m_previousDisplayItem, which
    // a later selection overwrites. Going 0, 1, 2 quickly makes page 1 the previous one while page
    // 0 is still leaving; when page 0 ends it is destroyed, and the reference to page 1 is kept.
    done.OnCompleted(
            [self = Ruvadi::Engine::MakeWeakRef(this), outgoing = Ruvadi::Engine::MakeWeakRef(current)]
            {
                MultipleDisplayItem* page = outgoing.Get();
                if (page == nullptr)
                    return;
                page->GetRuntime().Destroy(page->Owner());
                if (auto* pages = self.Get(); pages != nullptr && pages->m_previousDisplayItem.Get() == page)
                    pages->m_previousDisplayItem.Reset();
            })
        .Dispose();
}

void MultipleDisplayGuiController::Next()
{
    // With three pages the last index is 2, so a call there does nothing. With no templates the
    // test is 0 < -1, which fails as well.
    if (m_selectedIndex < NumItems() - 1)
        SelectIndex(m_selectedIndex + 1);
}

void MultipleDisplayGuiController::Back()
{
    if (m_selectedIndex > 0)
        SelectIndex(m_selectedIndex - 1);
}

void MultipleDisplayItem::SetCanvasGroup(Ruvadi::Engine::CanvasGroup* group)
{
    m_canvasGroup = Ruvadi::Engine::MakeWeakRef(group);
}

Ruvadi::Engine::CanvasGroup* MultipleDisplayItem::CanvasGroup() const
{
    return m_canvasGroup.Get();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
