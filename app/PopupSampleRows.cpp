#include "app/PopupSampleRoad.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Screens = UI::Screens;

void OpenMessage()
{
    Core::StaticCh<UI::Framework::EvtShowGenericPlayerMessage>::Send(UI::Framework::EvtShowGenericPlayerMessage{
        .Message = "This button wakes up once your team reaches level five.", .IconPath = std::string()});
}

void OpenPrompt(std::shared_ptr<const Screens::GenericPromptData> data)
{
    Core::StaticCh<Screens::EvtOpenPrompt>::Send(Screens::EvtOpenPrompt{.Data = std::move(data), .OnPromptOpened = {}});
}

// The remove-friend confirmation: a title of the caller's, the body key, a confirm and a cancel button.
void OpenConfirmation()
{
    auto prompt = std::make_shared<Screens::RemoveFriendConfirmationPrompt>([] {});
    prompt->HeaderLiteral = "Remove Agent Nightingale from your friends?";
    OpenPrompt(prompt);
}

// The alias naming prompt's shape: an input with a limit, a random-name button and a confirm button.
void OpenInputPrompt()
{
    auto prompt = std::make_shared<Screens::GenericPromptData>();
    prompt->HeaderLiteral = "Choose your code name";
    prompt->Input = Screens::InputData{.DisplayNameLiteral = "Nightingale",
                                       .DisplayName = {},
                                       .OnInputText = {},
                                       .CharacterLimit = 15,
                                       .CharacterLimitReachedMessage = "A code name has at most 15 characters."};
    prompt->FirstButton = Screens::ButtonData{.DisplayNameLiteral = "Confirm", .DisplayName = {}, .OnClickButton = {}};
    prompt->OptionalButton =
        Screens::ButtonData{.DisplayNameLiteral = "Random name", .DisplayName = {}, .OnClickButton = {}};
    OpenPrompt(prompt);
}

void OpenWarningPrompt()
{
    OpenPrompt(std::make_shared<Screens::SpeedWarningPrompt>());
}

void PushScreen(std::string_view screenId)
{
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get())
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(std::string(screenId),
                                                               UI::Framework::UIScreenData::ContextMap{}, true,
                                                               std::nullopt, false, std::string()));
}

void OpenMissionStatus()
{
    PushScreen(Core::Constants::UIScreenConst::MissionStatusId);
}

void OpenStoryArchive()
{
    PushScreen(Core::Constants::UIScreenConst::StoryArchiveId);
}

} // namespace

const std::vector<PopupSampleRow>& PopupSampleRows()
{
    static const std::vector<PopupSampleRow> s_rows = {
        {"message", &OpenMessage},
        {"prompt", &OpenConfirmation},
        {"prompt-input", &OpenInputPrompt},
        {"prompt-warning", &OpenWarningPrompt},
        {"missionstatus", &OpenMissionStatus},
        {"storyarchive", &OpenStoryArchive},
    };
    return s_rows;
}

} // namespace Ruvadi::App
