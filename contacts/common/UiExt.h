#pragma once
// The two libraries' control helpers, which differ: both set a toggle without raising its change event; the
// contact-import copy shows or hides a canvas group with its input, the cross-game copy sets one dimension of a
// rect. Main thread only.
//
//     UiExt::SetValueWithoutInvokingOnValueChange(toggle, consented);
//     UiExt::SetVisibleAndInteractable(stepGroup, false);

namespace Ruvadi::Engine
{
class CanvasGroup;
class RectTransform;
class Toggle;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class UiExt
{
public:
    UiExt() = delete;

    // The toggle's state changes and its mark follows; its change listeners hear nothing.
    static void SetValueWithoutInvokingOnValueChange(Ruvadi::Engine::Toggle& toggle, bool value);
    // Opacity 1 or 0; pointer hits blocked and the group interactable exactly when visible.
    static void SetVisibleAndInteractable(Ruvadi::Engine::CanvasGroup& canvasGroup, bool visible);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{

class UiExt
{
public:
    UiExt() = delete;

    static void SetValueWithoutInvokingOnValueChange(Ruvadi::Engine::Toggle& toggle, bool value);
    // One dimension of the rect's size changes; the other stays.
    static void SetHeight(Ruvadi::Engine::RectTransform& rectTransform, float height);
    static void SetWidth(Ruvadi::Engine::RectTransform& rectTransform, float width);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
