/*
 * Puts the controls, text riders, fades and animators of four popups on the nodes of their built
 * documents. Each binder names its nodes by path and its elements by the controller's id, and runs
 * once for a built document. Small helpers keep the recurring pairs together: a text with its
 * rider, a button with its label's rider, an animator with the control that shows it. Lookups go
 * through the PopupDocument, which logs an absent node and lets the rest of the popup go on.
 */
#include "ui/screens/templates/PopupViews.h"

#include "engine/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/CanvasGroupFadeTween.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/GenericPlayerMessagePopupController.h"
#include "ui/screens/NewsPopupController.h"
#include "ui/screens/PromptScreenController.h"
#include "ui/screens/SelectedItemPopupController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Controls = UI::Controls;
namespace Tweens = UI::Controls::Tweens;

// A text that shows a text key resolves it through a rider on its node; a literal shows as it stands.
void AddRider(const PopupDocument& popup, std::string_view path)
{
    // A node that already has a rider keeps it, so calling this twice for one path adds nothing.
    if (Engine::GameObject* node = popup.Node(path))
        if (node->GetComponent<Framework::Text::TextRider>() == nullptr)
            node->AddComponent<Framework::Text::TextRider>();
}

// For texts that may arrive as keys. Where a binder adds the text control directly, no rider is
// added and the text is not resolved by one from here.
void AddText(const PopupDocument& popup, std::string_view path, std::string_view controllerId, std::string_view element)
{
    AddRider(popup, path);
    popup.Add<Controls::BasicTextUIControl>(path, controllerId, element);
}

// A picture view over the document's own image (the document's Add has it take that image over).
void AddPicture(const PopupDocument& popup, std::string_view path, std::string_view controllerId,
                std::string_view element)
{
    popup.Add<Controls::BasicImageUIControl>(path, controllerId, element);
}

// The label is found by name as the button's child: for "prompt_rect/Panel/first_btn" the rider
// goes on "prompt_rect/Panel/first_btn/Label". A button without such a child logs an error but
// still gets its control. The document's own AddButton looks for no label.
void AddButton(const PopupDocument& popup, const std::string& path, std::string_view controllerId,
               std::string_view element)
{
    AddRider(popup, path + "/Label");
    popup.AddButton(path, controllerId, element);
}

// Hidden until "Visible" is set, shown while it stays set, then a short hide whose end sends the notification.
void AddNewsAnimator(const PopupDocument& popup, std::string_view path, std::string_view element,
                     const char* hideComplete)
{
    // Without the node neither the animator nor its control is made, so that part of the article
    // never reports the end of a hide.
    Engine::GameObject* node = popup.Node(path);
    if (node == nullptr)
        return;
    auto& animator = node->AddComponent<Engine::Animator>();
    animator.AddParameter(NewsPopupController::kVisible, Engine::AnimatorParameterType::Bool);
    const int visible = Engine::Animator::StringToHash(NewsPopupController::kVisible);
    const int hidden = animator.AddState("Hidden", 1.0f, true);
    const int shown = animator.AddState("Shown", 1.0f, true);
    const int hiding = animator.AddState("Hiding", PopupViews::kNewsHideSeconds, false);
    animator.AddTransition(hidden, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // Hiding is reached from Shown alone. Clearing the parameter while still in Hidden therefore
    // moves nothing and sends no notification.
    animator.AddTransition(shown, hiding, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
    // No transition leads from Hiding back to Hidden: after a hide the animator stays in Hiding
    // until the parameter is set again. Setting it in the middle of a hide goes straight back to
    // Shown.
    animator.AddTransition(hiding, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // Sent once per hide, when its playback is over (or at its exit, should it be cut short).
    animator.AddBehaviour(hiding,
                          std::make_shared<Controls::NotifyAnimatorUIControl>(
                              hideComplete, Controls::AnimatorUIControlNotificationType::NormalizedTime, 0.99f));
    // The animator's element id is not the node's name here, as the node's own name already serves
    // its rect control.
    popup.Add<Controls::AnimatorUIControl>(path, NewsPopupController::kId, element);
}

} // namespace

// Paths follow the nesting of the document while element ids stay flat: the node
// "prompt_rect/Panel/message_rect/message_txt" is bound as "message_txt" behind the controller's
// id. Moving a node in the layout means changing its path here; the element id must stay what the
// controller asks for. The texts and the three button labels get riders, the input field does not.
void PopupViews::BindPrompt(PopupDocument& popup)
{
    const std::string_view id = PromptScreenController::kId;
    popup.Add<Controls::RectUIControl>("prompt_rect", id, "prompt_rect");
    popup.Add<Controls::RectUIControl>("prompt_rect/Panel/description_rect", id, "description_rect");
    popup.Add<Controls::RectUIControl>("prompt_rect/Panel/message_rect", id, "message_rect");
    AddText(popup, "prompt_rect/Panel/title_txt", id, "title_txt");
    AddText(popup, "prompt_rect/Panel/description_rect/description_txt", id, "description_txt");
    AddText(popup, "prompt_rect/Panel/message_rect/message_txt", id, "message_txt");
    AddPicture(popup, "prompt_rect/Panel/description_rect/body_bg", id, "body_bg");
    AddPicture(popup, "prompt_rect/Panel/prompt_img", id, "prompt_img");
    AddButton(popup, "prompt_rect/Panel/first_btn", id, "first_btn");
    AddButton(popup, "prompt_rect/Panel/second_btn", id, "second_btn");
    AddButton(popup, "prompt_rect/Panel/optional_btn", id, "optional_btn");
    popup.Add<Controls::BasicTextInputUIControl>("prompt_rect/Panel/input", id, "input");
}

// The body text gets no rider, so it shows as it is set, even if it looks like a text key.
void PopupViews::BindGenericMessage(PopupDocument& popup)
{
    const std::string_view id = GenericPlayerMessagePopupController::kId;
    auto* parent = popup.Add<Controls::RectUIControl>("rect_parent", id, "rect_parent");
    popup.Add<Controls::BasicTextUIControl>("rect_parent/txt_body", id, "txt_body");
    AddPicture(popup, "rect_parent/img_icon", id, "img_icon");
    if (parent == nullptr)
        return;
    // In, held, out: one start plays the three, and the end of the last one reports the end of the fade.
    Engine::GameObject& node = parent->Owner();
    auto* group = node.GetComponent<Engine::CanvasGroup>();
    // A group authored in the document is used as it is; otherwise one is added, so both tweens
    // have something to fade.
    if (group == nullptr)
        group = &node.AddComponent<Engine::CanvasGroup>();
    auto& fadeIn = node.AddComponent<Tweens::CanvasGroupFadeTween>();
    fadeIn.canvasGroup = group;
    fadeIn.fadeIn = true;
    fadeIn.fadeDuration = kMessageFadeSeconds;
    auto& fadeOut = node.AddComponent<Tweens::CanvasGroupFadeTween>();
    fadeOut.canvasGroup = group;
    fadeOut.fadeIn = false;
    // The hold is counted inside the second tween: 0.3 s in, 2.5 s held and 0.3 s out make 3.1 s
    // in all.
    fadeOut.waitBeforeFade = kMessageHoldSeconds;
    fadeOut.fadeDuration = kMessageFadeSeconds;
    auto& fade = node.AddComponent<Tweens::SeriesTweensUIControl>();
    // The order of this list is the order of play. The series is given pointers to two tweens on
    // its own node, so they have to stay there as long as it may play.
    fade.SetTweenSequences({&fadeIn, &fadeOut});
    // The series is added to the node directly, not through the document's Add, so its id has to
    // be set by hand.
    fade.SetId(PopupDocument::ElementId(id, "tween_fade"));
}

// The article has two forms side by side in one panel, launch_rect and full_rect, each with its
// own texts, first button and animator; the header, title, image, timestamp and second button lie
// outside both. Texts and buttons are added without riders here.
void PopupViews::BindNews(PopupDocument& popup)
{
    const std::string_view id = NewsPopupController::kId;
    popup.Add<Controls::RectUIControl>("news_rect", id, "news_rect");
    popup.Add<Controls::RectUIControl>("news_rect/Panel/header", id, "header");
    popup.Add<Controls::BasicTextUIControl>("news_rect/Panel/title_txt", id, "title_txt");
    AddPicture(popup, "news_rect/Panel/image", id, "image");
    popup.Add<Controls::RectUIControl>("news_rect/Panel/launch_rect", id, "launch_rect");
    popup.Add<Controls::BasicTextUIControl>("news_rect/Panel/launch_rect/preview_txt", id, "preview_txt");
    popup.Add<Controls::RectUIControl>("news_rect/Panel/full_rect", id, "full_rect");
    popup.Add<Controls::BasicTextUIControl>("news_rect/Panel/full_rect/description_txt", id, "description_txt");
    popup.Add<Controls::RectUIControl>("news_rect/Panel/timestamp_banner", id, "timestamp_banner");
    popup.Add<Controls::BasicTextUIControl>("news_rect/Panel/timestamp_banner/timestamp_txt", id, "timestamp_txt");
    // Each form sends its own end-of-hide notification, so the controller can tell which of the
    // two has finished. Swapping the two names would report the wrong one.
    AddNewsAnimator(popup, "news_rect/Panel/launch_rect", "news_article_launch_animator",
                    NewsPopupController::kHideLaunchComplete);
    AddNewsAnimator(popup, "news_rect/Panel/full_rect", "news_article_full_animator",
                    NewsPopupController::kHideFullComplete);
    popup.AddButton("news_rect/Panel/full_rect/full_first_btn", id, "full_first_btn");
    popup.AddButton("news_rect/Panel/launch_rect/launch_first_btn", id, "launch_first_btn");
    popup.AddButton("news_rect/Panel/second_btn", id, "second_btn");
}

// Title and description go through AddText, as they may be keys. The close button uses the
// document's AddButton, so no "Label" child is looked for and none has to exist.
void PopupViews::BindSelectedItem(PopupDocument& popup)
{
    const std::string_view id = SelectedItemPopupController::kId;
    popup.Add<Controls::RectUIControl>("rect_parent", id, "rect_parent");
    AddText(popup, "rect_parent/Panel/txt_title", id, "txt_title");
    AddText(popup, "rect_parent/Panel/txt_desc", id, "txt_desc");
    AddPicture(popup, "rect_parent/Panel/img_icon", id, "img_icon");
    popup.AddButton("rect_parent/Panel/btn_close", id, "btn_close");
}

} // namespace Ruvadi::UI::Screens
