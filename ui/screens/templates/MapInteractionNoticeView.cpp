/*
 * Turns the built notice document into a working banner. Bind first adds the rect, text and
 * picture controls under the ids that start with the controller's id, then puts two fade tweens on
 * the banner node and joins them in one series, so one start plays the showing and the hiding. An
 * absent node costs its own control, and without the banner node no fade is built.
 */
#include "ui/screens/templates/MapInteractionNoticeView.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/CanvasGroupFadeTween.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/templates/PopupTemplates.h"

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr const char* kId = MapInteractionNoticeController::kId;

void KeyText(PopupDocument& popup, const char* path, const char* element)
{
    // The notices' texts are text keys: a rider resolves them.
    if (Engine::GameObject* node = popup.Node(path))
        node->AddComponent<Framework::Text::TextRider>();
    // Add looks the node up by itself and gives null when it is absent; the result is not needed
    // here.
    popup.Add<Controls::BasicTextUIControl>(path, kId, element);
}

} // namespace

void MapInteractionNoticeView::Bind(PopupDocument& popup)
{
    popup.Add<Controls::RectUIControl>("rect_parent", kId, "rect_parent");
    KeyText(popup, "rect_parent/Texts/txt_header", "txt_header");
    KeyText(popup, "rect_parent/Texts/txt_body", "txt_body");
    KeyText(popup, "rect_parent/txt_header_full", "txt_header_full");
    popup.Add<Controls::BasicImageUIControl>("rect_parent/Icon/img_default_icon", kId, "img_default_icon");
    popup.Add<Controls::BasicImageUIControl>("rect_parent/Icon/img_quest_icon", kId, "img_quest_icon");

    Engine::GameObject* banner = popup.Node("rect_parent");
    if (banner == nullptr)
        return;
    // The group has to be authored on the banner: this binder adds none. Both tweens work on it,
    // one after the other.
    auto* group = banner->GetComponent<Engine::CanvasGroup>();
    auto& fadeIn = banner->AddComponent<Controls::Tweens::CanvasGroupFadeTween>();
    fadeIn.canvasGroup = group;
    fadeIn.fadeIn = true;
    fadeIn.fadeDuration = kFadeInSeconds;
    auto& fadeOut = banner->AddComponent<Controls::Tweens::CanvasGroupFadeTween>();
    fadeOut.canvasGroup = group;
    fadeOut.fadeIn = false;
    // The hold is the second tween's waiting time, not a step of its own: 0.3 s in, 2.5 s held and
    // 0.5 s out make 3.3 s from start to end.
    fadeOut.waitBeforeFade = kHoldSeconds;
    fadeOut.fadeDuration = kFadeOutSeconds;
    auto* series = popup.Add<Controls::Tweens::SeriesTweensUIControl>("rect_parent", kId, "tween_fade");
    if (series != nullptr)
        series->SetTweenSequences({&fadeIn, &fadeOut});
}

} // namespace Ruvadi::UI::Screens
