#pragma once
// The views of the prompt and of the small popups (the player message, the news article, the selected item): the
// binders of their rows in the popup templates' table. Each adds, on the nodes of its document, the view controls
// that show its controller's elements (a node's name is its element's id), the text riders of the texts that may
// be text keys, and what the document cannot say: the player message's fade (in, held, out) and the news article's
// two animators with their "Visible" parameter and their end-of-hide notifications. Main thread only.

namespace Ruvadi::UI::Screens
{

class PopupDocument;

struct PopupViews
{
    static constexpr float kMessageFadeSeconds = 0.3f;
    static constexpr float kMessageHoldSeconds = 2.5f;
    static constexpr float kNewsHideSeconds = 0.25f;

    static void BindPrompt(PopupDocument& popup);
    static void BindGenericMessage(PopupDocument& popup);
    static void BindNews(PopupDocument& popup);
    static void BindSelectedItem(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens
