#pragma once
// A row of pages shown one at a time (the onboarding's pages): each page is made from its template when it is
// selected, slides or fades in while the page it replaces goes out (the page's transitions for next when the new
// index is greater, for back otherwise), and the replaced page is destroyed when all of those transitions have
// ended. Main thread only.
//
//     pages.SetPageTemplates({first, second, third});
//     pages.SetDisplayItemParent(&pageArea);
//     pages.Initialize([&] { indicator.SetIndex(pages.SelectedIndex()); }, 0);
//     pages.Next();

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiTransition.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

// One page (the component on a page template's root).
class MultipleDisplayItem final : public Ruvadi::Engine::Component
{
public:
    using TransitionList = std::vector<Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiTransition>>;

    // Set on the template.
    void SetTransitionsInForNext(TransitionList transitions) { m_transitionsInForNext = std::move(transitions); }
    void SetTransitionsOutForNext(TransitionList transitions) { m_transitionsOutForNext = std::move(transitions); }
    void SetTransitionsInForBack(TransitionList transitions) { m_transitionsInForBack = std::move(transitions); }
    void SetTransitionsOutForBack(TransitionList transitions) { m_transitionsOutForBack = std::move(transitions); }
    void SetCanvasGroup(Ruvadi::Engine::CanvasGroup* group);

    [[nodiscard]] const TransitionList& TransitionsInForNext() const { return m_transitionsInForNext; }
    [[nodiscard]] const TransitionList& TransitionsOutForNext() const { return m_transitionsOutForNext; }
    [[nodiscard]] const TransitionList& TransitionsInForBack() const { return m_transitionsInForBack; }
    [[nodiscard]] const TransitionList& TransitionsOutForBack() const { return m_transitionsOutForBack; }
    [[nodiscard]] Ruvadi::Engine::CanvasGroup* CanvasGroup() const;

    // Keeps both callbacks; OnNext and OnBack (bound to the page's next and back controls) run them when set.
    void Initialize(std::function<void()> onNext, std::function<void()> onBack);
    void OnNext();
    void OnBack();

private:
    TransitionList m_transitionsInForNext;
    TransitionList m_transitionsOutForNext;
    TransitionList m_transitionsInForBack;
    TransitionList m_transitionsOutForBack;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> m_canvasGroup;
    std::function<void()> m_onNext;
    std::function<void()> m_onBack;
};

class MultipleDisplayGuiController final : public Ruvadi::Engine::Component
{
public:
    // Set on the template: one page template per page (its root carries a MultipleDisplayItem), and the parent the
    // pages are made under.
    void SetPageTemplates(std::vector<std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>> pages)
    {
        m_pageTemplates = std::move(pages);
    }
    void SetDisplayItemParent(Ruvadi::Engine::Transform* parent);

    [[nodiscard]] int NumItems() const { return static_cast<int>(m_pageTemplates.size()); }
    [[nodiscard]] int SelectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] MultipleDisplayItem* CurrentDisplayItem() const { return m_currentDisplayItem.Get(); }
    // The page being transitioned out, until its transitions have ended.
    [[nodiscard]] MultipleDisplayItem* PreviousDisplayItem() const { return m_previousDisplayItem.Get(); }

    // Makes the page of startIndex (its next and back wired to Next and Back) at full opacity, selects it and
    // raises onUpdateIndex. An index outside the pages (or a page that cannot be made) is an error: no page shows.
    void Initialize(std::function<void()> onUpdateIndex, int startIndex);
    // Ignored with no page shown, for the current index, or for an index outside the pages. Otherwise the new page
    // comes in while the current one goes out; onUpdateIndex is raised at once; the old page is destroyed when all
    // the transitions have ended.
    void SelectIndex(int index);
    // The next page; nothing on the last.
    void Next();
    // The previous page; nothing on the first.
    void Back();

private:
    [[nodiscard]] MultipleDisplayItem* MakePage(int index);

    std::vector<std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>> m_pageTemplates;
    Ruvadi::Engine::ObjectRef m_displayItemParent;
    int m_selectedIndex = 0;
    Ruvadi::Engine::WeakRef<MultipleDisplayItem> m_currentDisplayItem;
    Ruvadi::Engine::WeakRef<MultipleDisplayItem> m_previousDisplayItem;
    std::function<void()> m_onUpdateIndex;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
