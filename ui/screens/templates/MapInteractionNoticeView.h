#pragma once
// The view controls of the map interaction notice's document (ui/popups/MapInteractionNotice.layout), one row of the
// "prefab_popup" template: the banner, its three texts (key texts, through riders), its two icons and its fade (in,
// hold, out on the banner's canvas group). Main thread only.

namespace Ruvadi::UI::Screens
{

class PopupDocument;

class MapInteractionNoticeView
{
public:
    static constexpr const char* kDocument = "ui/popups/MapInteractionNotice.layout";
    static constexpr float kFadeInSeconds = 0.3F;
    static constexpr float kHoldSeconds = 2.5F;
    static constexpr float kFadeOutSeconds = 0.5F;

    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens
