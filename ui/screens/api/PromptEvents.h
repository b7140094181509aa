#pragma once
// The prompt's requests, on their StaticCh channels: open one (the prompt screen shows the record, replacing any
// prompt it shows), close it, ask the error screen to check the location permission, and hand the alias naming
// prompt a generated name for its input field. Main thread only.

#include "ui/screens/api/GenericPromptData.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{

struct EvtOpenPrompt
{
    std::shared_ptr<const GenericPromptData> Data;
    std::function<void()> OnPromptOpened; // run once per open, before the texts are set; may be empty
};

// With no prompt named, closes whatever prompt is shown; naming one (the record sent with EvtOpenPrompt) closes it
// only while that record is the one shown, so a feature never takes down a prompt another feature opened since.
struct EvtClosePrompt
{
    std::shared_ptr<const GenericPromptData> Prompt;
};

// Sent by the map manager when it starts.
struct EvtCheckForLocationPermissions
{
};

struct EvtAliasNameGenerated
{
    std::string Alias;
};

} // namespace Ruvadi::UI::Screens
