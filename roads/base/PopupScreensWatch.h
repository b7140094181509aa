#pragma once
// What the popup screens of the client messages show at a frame, read from their controllers: the kind of the shown
// character event popup, the style and rows of the shown reward overview and whether the vault overflow popup shows.
// The road prints their changes and the scripted player closes them; both ask once a frame. A run without a UI manager,
// or without one of the two controllers, shows neither. Main thread only.

#include "ui/framework/api/RewardDisplayType.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Ruvadi::App
{

struct PopupScreensShown
{
    std::string CharacterEventKind;                          // empty: no character event popup shows
    std::optional<UI::Framework::RewardDisplayType> Rewards; // nullopt: no reward overview shows
    std::size_t RewardRows = 0;
    // The vault overflow popup shows as a step of the popup sequence (not for a direct purchase).
    bool VaultOverflow = false;
    // The prompt the map screen opens itself (the health-and-safety warning, the StrideLink offer) shows; a
    // prompt of any other feature does not count.
    bool MapPrompt = false;
    // The button that closes it: the warning's only one, the StrideLink offer's "later" (the road switches the
    // tracker on only when asked to, with --stridelink enable).
    const char* MapPromptButton = kPromptFirstButton;

    [[nodiscard]] static PopupScreensShown Now();

    // The object names of the two close buttons, and of the prompt's first button (the warning's only one).
    static const char* const kCharacterEventClose;
    static const char* const kRewardOverviewClose;
    static const char* const kPromptFirstButton;
    static const char* const kPromptSecondButton;

    bool operator==(const PopupScreensShown&) const = default;
};

} // namespace Ruvadi::App
