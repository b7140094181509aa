/*
 * Turns one tab button's background, title and enabled object to match whether it is selected.
 * Each part is handled on its own, so a missing one does not stop the rest.
 */
#include "social/inbox/InboxTabButton.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::Social::Inbox
{
namespace
{
// Does nothing when the reference resolves to no object or the object has no Graphic.
void Paint(const Engine::ObjectRef& target, Engine::Color color)
{
    if (Engine::GameObject* object = target.Get())
        if (auto* graphic = object->GetComponent<Engine::Graphic>())
            graphic->SetColor(color);
}
} // namespace

void InboxTabButton::SetSelected(bool selected)
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a run without screens
    if (const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr)
    {
        Paint(_tabBg, selected ? colors->TabSelected : colors->TabNotSelected);
        Paint(_tabTitleText, selected ? colors->TabTitleTextSelected : colors->TabTitleTextNotSelected);
    }
    if (Engine::GameObject* enabled = _tabEnabledRect.Get())
        enabled->SetActive(selected);
}

} // namespace Ruvadi::Social::Inbox
