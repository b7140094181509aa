#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "device/marketing/NewsArticle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "roads/dev/PopupSampleRoad.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"
#include "ui/screens/api/ITooltipManager.h"
#include "ui/screens/api/PromptEvents.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace Screens = UI::Screens;

// The tooltips document's root (ui/popups/Tooltips.layout), over the whole screen.
constexpr const char* kTooltipsRoot = "Tooltips";

// The one-off popups open through the popup manager, which refuses them while another popup runs.
UI::Framework::IPopupManager& Popups()
{
    return Core::Singleton<UI::Framework::IPopupManager>::Require();
}

void OpenMessage()
{
    Popups().ShowGenericMessagePopup("This button wakes up once your team reaches level five.", "ui_icon_locked");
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
    // Filled field by field: g++ takes the empty wrappers of a designated initialiser for uninitialised strings.
    Screens::InputData input;
    input.DisplayNameLiteral = "Nightingale";
    input.CharacterLimit = 15;
    input.CharacterLimitReachedMessage = "A code name has at most 15 characters.";
    prompt->Input = std::move(input);
    Screens::ButtonData confirm;
    confirm.DisplayNameLiteral = "Confirm";
    prompt->FirstButton = std::move(confirm);
    Screens::ButtonData random;
    random.DisplayNameLiteral = "Random name";
    prompt->OptionalButton = std::move(random);
    OpenPrompt(prompt);
}

void OpenWarningPrompt()
{
    OpenPrompt(std::make_shared<Screens::SpeedWarningPrompt>());
}

// An article as the news service hands one over; the thumbnail is left to the image control's own handling.
void OpenNews(bool onLaunch)
{
    auto article = std::make_shared<Plexo::Newsfeed::NewsArticle>();
    article->ID = "news_sample_festival";
    article->Title = "The Harbour Festival starts this weekend";
    article->PreviewText = "Three days of special missions along the waterfront, with a new team-up each evening.";
    article->Content = "From Friday to Sunday the harbour district hosts daily missions with double rewards. Each "
                       "evening a different pair of heroes teams up against the smugglers of the old docks; finish "
                       "all three nights to earn the festival badge.";
    // 2026-12-04 00:00 UTC.
    article->TimeMetadata = Plexo::Newsfeed::TimeMetadata{
        .CreatedTime = *Plexo::Newsfeed::DateTime::FromUnixMilliseconds(1796342400000), .ExpiredTime = {}};
    article->KeyValuePairs = Plexo::Newsfeed::StringDictionary{{"url", "https://example.org/news/harbour-festival"}};
    Popups().ShowNewsPopup(std::move(article), {}, onLaunch);
}

void OpenNewsLaunch()
{
    OpenNews(true);
}

void OpenNewsFull()
{
    OpenNews(false);
}

// A vault item of the fixture's templates, by its vault item id, as a reward row's info button asks for it.
void OpenSelectedItem()
{
    Popups().ShowSelectedItemPopup("FieldMedkit");
}

void PushScreen(std::string_view screenId)
{
    Core::Singleton<UI::Framework::IUIManager>::Require().Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(screenId), UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string()));
}

void OpenMissionStatus()
{
    PushScreen(Core::Constants::UIScreenConst::MissionStatusId);
}

void OpenStoryArchive()
{
    PushScreen(Core::Constants::UIScreenConst::StoryArchiveId);
}

// The notices as the map screens ask for them, through the notice system.
void OpenNotice(const char* header, const char* body, UI::Framework::MapInteractionType type)
{
    Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Require().ShowMapInteractionNotice(header, body, type);
}

void OpenNoticeCloser()
{
    OpenNotice(UI::Screens::MapInteractionNoticeController::kMoveCloserTextKey, "",
               UI::Framework::MapInteractionType::MOVE_CLOSER);
}

void OpenNoticeQuest()
{
    OpenNotice(UI::Screens::MapInteractionNoticeController::kQuestListFullHeaderKey,
               UI::Screens::MapInteractionNoticeController::kQuestListFullBodyKey,
               UI::Framework::MapInteractionType::QUEST_LIST_FULL);
}

// Two vault items of the fixture as a feature hands them over: cached first, then the reward sequence shows them.
void OpenRewards()
{
    Protos::Rpc::RewardBoxResultsProto box;
    box.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    for (const auto& [id, quantity] : {std::pair<const char*, std::int32_t>{"Credits", 50}, {"Medkit", 1}})
    {
        Protos::Rpc::AwardedItemProto award;
        award.Item.Mutable().MutablePlayerVaultItem().RefViId = id;
        award.Item.Mutable().MutablePlayerVaultItem().Quantity = quantity;
        box.Reward.push_back(std::move(award));
    }
    Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Send(
        UI::Framework::EvtCacheSimpleReward(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, std::move(box), true));
    Popups().StartRewardSequence(UI::Framework::RewardDisplayType::SIMPLE);
}

// A tooltip in its second slot with its middle arrow, as the loadout selection asks for its entries' texts, pointing
// at the middle of the screen.
void OpenTooltip()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: none, no screen to point at
    const auto* tooltips = runtime != nullptr ? runtime->Find(kTooltipsRoot) : nullptr;
    if (tooltips == nullptr)
    {
        AppLog().Error("popup-sample: no tooltips to show");
        return;
    }
    Core::Singleton<Screens::ITooltipManager>::Require().DisplayTooltip(
        "Deals 120 damage to the target and stuns it for one turn.", tooltips->GetTransform().Position(), 1,
        Screens::TooltipArrowPosition::middle);
}

// A level-up of the fixture's hero, as its client message would announce it.
void OpenCharacterEvent()
{
    auto* controller = dynamic_cast<Screens::CharacterEventPopupController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(
            Screens::CharacterEventPopupController::ControllerID));
    if (controller == nullptr)
    {
        AppLog().Error("popup-sample: no character event popup");
        return;
    }
    controller->ShowWithoutMessage(Screens::CharacterEventData::AllyLevelUpEvent("Vexa", 4, 5), "CharacterLevelUp");
}

// The vault overflow popup's direct purchase of the currency vault's next expansion, as the store asks for it.
void OpenVaultExpansion()
{
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Currencies"});
}

} // namespace

const std::vector<PopupSampleRow>& PopupSampleRows()
{
    static const std::vector<PopupSampleRow> s_rows = {
        {"message", &OpenMessage},
        {"prompt", &OpenConfirmation},
        {"prompt-input", &OpenInputPrompt},
        {"prompt-warning", &OpenWarningPrompt},
        {"news-launch", &OpenNewsLaunch},
        {"news-full", &OpenNewsFull},
        {"selected-item", &OpenSelectedItem},
        {"missionstatus", &OpenMissionStatus},
        {"storyarchive", &OpenStoryArchive},
        {"notice-closer", &OpenNoticeCloser},
        {"notice-quest", &OpenNoticeQuest},
        {"rewards", &OpenRewards},
        {"character-event", &OpenCharacterEvent},
        {"vault-expansion", &OpenVaultExpansion},
        {"tooltip", &OpenTooltip},
    };
    return s_rows;
}

} // namespace Ruvadi::App
