#pragma once
// The one-off popups that hold the popup sequence until the player closes them and that no scripted player closes
// on every run: a news article (its launch card or the full article) and a selected item. A road whose step needs
// the screens closes the one shown through its own close button, as a player would (Road::CloseThePopupInTheWay).
// Read from their controllers; a run without a UI manager shows none. Main thread only.
//
//     if (const auto shown = PopupInTheWay::Now())
//         shown->Close();   // the popup plays its hide and hands the sequence back

#include <optional>
#include <string_view>

namespace Ruvadi::App
{

struct PopupInTheWay
{
    enum class Kind
    {
        NewsLaunch,
        NewsFull,
        SelectedItem,
    };
    Kind Shown = Kind::NewsLaunch;

    // The popup shown now, the news article first; none when neither shows.
    [[nodiscard]] static std::optional<PopupInTheWay> Now();
    // Its name as --popup-sample names it: news-launch, news-full or selected-item.
    [[nodiscard]] std::string_view Name() const;
    // Presses its close button as a tap reports it; false when its controller has gone.
    bool Close() const;

    bool operator==(const PopupInTheWay&) const = default;
};

} // namespace Ruvadi::App
