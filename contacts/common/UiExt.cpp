/*
 * Thin wrappers over engine controls, in two classes of the same name in different namespaces. The
 * cross-game class passes its toggle call to the contact-import class and its height to the login
 * GUI helper, and sets the width itself.
 */
#include "contacts/common/UiExt.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "login/gui/UiExt.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void UiExt::SetValueWithoutInvokingOnValueChange(Ruvadi::Engine::Toggle& toggle, bool value)
{
    toggle.SetIsOnWithoutNotify(value);
}

void UiExt::SetVisibleAndInteractable(Ruvadi::Engine::CanvasGroup& canvasGroup, bool visible)
{
    (void)canvasGroup.SetAlpha(visible ? 1.0f : 0.0f);
    // Opacity alone does not govern input, so both input flags follow the same value.
    canvasGroup.SetBlocksRaycasts(visible);
    canvasGroup.SetInteractable(visible);
}

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{

void UiExt::SetValueWithoutInvokingOnValueChange(Ruvadi::Engine::Toggle& toggle, bool value)
{
    // The qualified name matters: a plain UiExt here is this class, and the call would recurse
    // without end.
    AddressBookImport::Internal::UiExt::SetValueWithoutInvokingOnValueChange(toggle, value);
}

void UiExt::SetHeight(Ruvadi::Engine::RectTransform& rectTransform, float height)
{
    GuiFrameworkCommon::UiExt::SetHeight(rectTransform, height);
}

void UiExt::SetWidth(Ruvadi::Engine::RectTransform& rectTransform, float width)
{
    (void)rectTransform.SetSizeDelta({width, rectTransform.SizeDelta().y});
}

} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
