/*
 * Takes a heroic choice from its trigger through the overview, the cinematic in which the player
 * picks, and the server's resolve to the news of the outcome. The trigger stores the encounter's
 * id, source and template, and the later steps read those members. Go hides the overview and plays
 * the cinematic; a pick made there is kept as an index, and the resolve request goes out once the
 * cinematic finishes. Success and failure both close the overview and stop the map interaction.
 * Callbacks handed to the cinematic and the resolve reach the controller through a shared handle
 * that Dispose empties.
 */
#include "activities/heroicchoice/HeroicChoiceController.h"

#include "activities/ActivityElements.h"
#include "activities/ActivityRoad.h"
#include "activities/SpawnEncounter.h"
#include "activities/api/EvtHeroicChoiceCancelled.h"
#include "activities/api/IHeroicChoiceManager.h"
#include "activities/heroicchoice/HeroicChoiceHelper.h"
#include "activities/heroicchoice/HeroicChoiceOptionSubController.h"
#include "cinematics/HeroicChoiceCutsceneContext.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/KillSwitchConst.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Encounter.msg.h"
#include "state/KillSwitchUtil.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::HeroicChoice
{
namespace
{

namespace Elements = UI::Framework;
using Controller = HeroicChoiceController;
using EncounterCase = Protos::Gmt::EncounterProto::TypeOneofCase;
using SourceCase = Protos::Common::EncounterSource::SourceTypeOneofCase;
using Field = Elements::HeroicChoiceFieldEnum;

// Returns the text key of a heroic choice field for the given id, not the finished text; the
// callers pass it to SetText.
std::string HeroicChoiceKey(Field field, std::string_view id)
{
    return Core::Singleton<Elements::ITextManager>::Require().GetHeroicChoiceTextValueKey(field, id);
}

// Wraps the tokens in a shared constant list, the form in which SetText is given them; the vector
// is moved in, so the caller's tokens are not copied again.
Elements::TextReferenceList Tokens(std::vector<Elements::TextReference> tokens)
{
    return std::make_shared<const std::vector<Elements::TextReference>>(std::move(tokens));
}

// The heroic choice template the encounter of that id names; null without one.
std::shared_ptr<const Gmt::HeroicChoiceProto> HeroicChoiceOfEncounter(std::string_view encounterId)
{
    // Null covers three cases alike: no encounter of that id, an encounter of another kind, and a
    // heroic choice id without a template. Callers test the one pointer.
    const auto encounter =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(encounterId);
    if (!encounter || encounter->TypeCase() != EncounterCase::RefHchHeroicChoice)
        return nullptr;
    const auto* choice = HeroicChoiceHelper::GetHeroicChoiceProtoById(encounter->RefHchHeroicChoice());
    // The template is copied, so the controller and the cutscene context can share it and keep it
    // for as long as either holds the pointer, whatever becomes of the record it was copied from.
    return choice != nullptr ? std::make_shared<const Gmt::HeroicChoiceProto>(*choice) : nullptr;
}

// The location of a spawn source; null for any other source and for a spawn that carries none. The
// pointer goes into the given source, so it must not outlive that source or a new assignment to
// it.
const Protos::LocationCategoryWrapperProto* LocationOf(const Protos::Common::EncounterSource& source)
{
    if (source.SourceTypeCase() != SourceCase::Spawn || !source.Spawn().LocationCategoryWrapper.HasValue())
        return nullptr;
    return &source.Spawn().LocationCategoryWrapper.Get();
}

} // namespace

const Core::LogGroup& HeroicChoiceController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.heroic_choice_controller", Core::LogLevel::Error);
    return s_log;
}

// Uses the real cinematic player; the other constructor accepts any callable of the same shape, so
// the flow can run with another player.
HeroicChoiceController::HeroicChoiceController() : HeroicChoiceController(&Cinematics::CinematicHelper::PlayCinematic)
{
}

// The buttons and the trigger subscription capture this directly, while m_self holds a pointer to
// the controller for callbacks that may come back after it is gone. Such callbacks keep a weak
// reference to m_self and check both that it still exists and that the pointer inside is not null.
HeroicChoiceController::HeroicChoiceController(CinematicPlayer player)
    : MapEntityScreenController(kId), m_playCinematic(std::move(player)),
      _parentRect(ActivityElements::Rect("hc_rect_parent", kId, false)),
      m_categoryText(ActivityElements::Text("hc_txt_category", kId)),
      m_nearText(ActivityElements::Text("hc_txt_near", kId, kNearKey)),
      m_locationText(ActivityElements::Text("hc_txt_location", kId)),
      m_headlineText(ActivityElements::Text("hc_txt_headline", kId)),
      m_likesText(ActivityElements::Text("hc_txt_likes_count", kId)),
      m_locationCategoryText(ActivityElements::Text("hc_txt_location_category", kId)),
      m_locationImage(ActivityElements::Image("hc_img_location", kId)),
      m_locationIcon(ActivityElements::Image("hc_img_location_icon", kId)),
      m_locationBg(ActivityElements::Image("hc_img_location_bg", kId)),
      m_locationBgShadow(ActivityElements::Image("hc_img_location_bg_shadow", kId)),
      m_locationCategoryBg(ActivityElements::Image("hc_img_location_category_bg", kId)),
      m_locationBackup(ActivityElements::Image("hc_img_location_backup", kId)),
      m_categoryResolvedText(ActivityElements::Text("hc_txt_category_resolved", kId)),
      m_headlineResolvedText(ActivityElements::Text("hc_txt_headline_resolved", kId)),
      m_likesResolvedText(ActivityElements::Text("hc_txt_likes_count_resolved", kId)),
      // Its press is set by the distance gate (SetModalConfirmation); until then it does nothing.
      _goButton(ActivityElements::Button("hc_btn_go", kId, kGoText, {})),
      _backButton(ActivityElements::Button("hc_btn_back", kId, "", [this] { OnBackPressed(); })),
      _rewardPreviewRect(ActivityElements::Rect("rect_reward_preview", kId, false)),
      _rewardPreviewButton(ActivityElements::Button("btn_reward_preview", kId, "", [this] { OnRewardPreview(); })),
      m_rewardBackButton(ActivityElements::Button("btn_reward_back", kId, "", [this] { OnBackPressed(); })),
      m_cineHeaderText(ActivityElements::Text("hc_txt_cine_overlay_header", kId)),
      _rewardPreviewList(ActivityElements::List("list_reward_preview", kId)),
      m_self(std::make_shared<Controller*>(this))
{
    // Hands the go button to the base screen as the one that confirms the modal; OnModalConfirmed
    // is the step that follows a confirmed press.
    SetConfirmModalButton(_goButton);
    // Filled after a resolve and shown by whatever shows the resolution: hidden until then.
    m_categoryResolvedText->SetActive(false);
    m_headlineResolvedText->SetActive(false);
    m_likesResolvedText->SetActive(false);
    _subscriptions = Core::StaticCh<EvtTriggerHeroicChoice>::Subscribe([this](const EvtTriggerHeroicChoice& trigger)
                                                                       { OnHeroicChoiceTrigger(trigger); });
    // One slot per supported option, made once and reused for each encounter; the index goes into
    // the slot's name and is also the slot's place in the template's option list.
    for (int i = 0; i < kMaxOptions; ++i)
        _choiceScreenOptions[static_cast<std::size_t>(i)] = std::make_unique<HeroicChoiceOptionSubController>(
            Core::Format(OPTION_SUB_CONTROLLER_FORMAT, i), std::string(kId), i);
}

HeroicChoiceController::~HeroicChoiceController()
{
    Dispose();
}

// Holds the elements the constructor creates for this screen, so an element added there belongs in
// this list too. The option slots are separate controllers, and their elements are not included.
UI::Framework::FieldElementList HeroicChoiceController::FieldElements() const
{
    return {_parentRect,
            m_categoryText,
            m_nearText,
            m_locationText,
            m_headlineText,
            m_likesText,
            m_locationCategoryText,
            m_locationImage,
            m_locationIcon,
            m_locationBg,
            m_locationBgShadow,
            m_locationCategoryBg,
            m_locationBackup,
            m_categoryResolvedText,
            m_headlineResolvedText,
            m_likesResolvedText,
            _goButton,
            _backButton,
            _rewardPreviewRect,
            _rewardPreviewButton,
            m_rewardBackButton,
            m_cineHeaderText,
            _rewardPreviewList};
}

// Subscriptions go first, so no trigger or choice reaches a screen that is being taken down.
// Emptying the handle turns a late cinematic finish or server reply into a no-op. The destructor
// calls this as well, so every step here has to stand being run twice.
void HeroicChoiceController::Dispose()
{
    _subscriptions.Dispose();
    _cineChList.Dispose();
    DisposeEntityScreen();
    _rewardListItemSubControllers.Clear();
    *m_self = nullptr;
}

HeroicChoiceOptionSubController& HeroicChoiceController::Option(int index) const
{
    // The index is checked: one past the last slot throws std::out_of_range, and so does -1, which
    // becomes a very large number in the cast.
    return *_choiceScreenOptions.at(static_cast<std::size_t>(index));
}

// --- The distance gate

void HeroicChoiceController::CheckForModalUpdate(const Map::EntityInteraction& interaction)
{
    // An interaction that leads to no spawn encounter is ignored quietly, as is an encounter of
    // another kind further down; an encounter id that cannot be found is logged, since the spawn
    // names something the data lacks.
    const auto found = FindSpawnEncounter(interaction);
    if (!found)
        return;
    const auto& encounter = found->Encounter;
    if (!encounter)
    {
        Log().Error("Could not find encounter with id {0}", found->EncounterId);
        return;
    }
    if (encounter->TypeCase() != EncounterCase::RefHchHeroicChoice)
        return;
    // Remembered here because the trigger does not carry it; OnModalConfirmed passes it on to the
    // cinematic.
    _isPlayerExperienceQueue = interaction.IsPlayerExperienceQueue;
    if (const auto* choice = HeroicChoiceHelper::GetHeroicChoiceProtoById(encounter->RefHchHeroicChoice()))
        _currentHeroicChoiceProto = std::make_shared<const Gmt::HeroicChoiceProto>(*choice);
    UpdateModalConfirmation(interaction);
}

// --- The start

void HeroicChoiceController::OnHeroicChoiceTrigger(const EvtTriggerHeroicChoice& trigger)
{
    Log().Trace("Heroic Choice Encounter {0} Triggered", trigger.Id);
    // Checked before any member changes, so a stopped start shows nothing and leaves the state as
    // it was. Two events go out: the cancellation, and the request that ends the entity
    // interaction.
    if (State::KillSwitchUtil::IsKillSwitchActive(Core::Constants::KillSwitchConst::HEROIC_CHOICE_KILLSWITCH))
    {
        Log().Error("Kill Switch active for heroic choice. Returning..");
        Core::StaticCh<EvtHeroicChoiceCancelled>::Send(EvtHeroicChoiceCancelled{});
        Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
        return;
    }
    _parentRect->SetActive(true, false);
    _rewardPreviewRect->SetActive(false, false);
    _encounterId = trigger.Id;
    _currentEncounterSource = trigger.EncounterSource;
    // Looked up again from the trigger's own encounter id, so the template belongs to this
    // encounter even if the distance gate last stored another. It may be null: the details and
    // options are then skipped, and go starts nothing.
    _currentHeroicChoiceProto = HeroicChoiceOfEncounter(_encounterId);
    // -1 stands for no option picked; without this reset the finish of the next cinematic could
    // resolve with the previous encounter's index.
    _currentChoiceIndex = -1;
    SetupHeroicChoiceOverview();
}

// The order matters. The details draw the likes count that UpdateCinematicChoiceUI later reports,
// and they may show the location text whose visibility PopulateLocationInfo reads afterwards.
void HeroicChoiceController::SetupHeroicChoiceOverview()
{
    PopulateHeroicChoiceDetails();
    PopulateLocationInfo();
    PopulateLocationCategoryInfo();
    UpdateCinematicChoiceUI();
    PopulateRewards();
}

unsigned HeroicChoiceController::DrawLikes(unsigned low, unsigned high)
{
    if (low > high)
        std::swap(low, high);
    // Both ends included: the upper bound is the next representable number above high.
    std::uniform_real_distribution<double> draw(
        static_cast<double>(low), std::nextafter(static_cast<double>(high), std::numeric_limits<double>::infinity()));
    // The cap keeps the result at or below high even if the distribution rounds up to its upper
    // bound.
    return std::min(static_cast<unsigned>(draw(_random)), high);
}

void HeroicChoiceController::PopulateHeroicChoiceDetails()
{
    if (_currentHeroicChoiceProto == nullptr)
        return;
    const auto& choice = *_currentHeroicChoiceProto;
    const auto encounter =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(_encounterId);
    // An encounter that is missing or of another kind gives an empty id here, so the headline key
    // is built without one and the wrong field of the encounter is not read.
    const std::string choiceId = encounter && encounter->TypeCase() == EncounterCase::RefHchHeroicChoice
                                     ? encounter->RefHchHeroicChoice()
                                     : std::string();
    m_headlineText->SetText(HeroicChoiceKey(Field::MapDesc, choiceId), {});
    // The number is kept because it is random: a second draw for the observer would differ from
    // the one on the screen.
    m_likesShown = DrawLikes(choice.LikesCountMin, choice.LikesCountMax);
    m_likesText->SetText(std::to_string(*m_likesShown), {});
    if (choice.Category != Gmt::HeroicChoiceCategory::HEROIC_CHOICE_UNSET)
    {
        m_categoryText->SetText(Core::Format(kCategoryKeyFormat, Protocol::EnumName(choice.Category)), {});
        m_locationText->SetActive(true);
    }
}

void HeroicChoiceController::PopulateLocationInfo()
{
    const auto* location = LocationOf(_currentEncounterSource);
    // The helper fills the icon, the text and the image from the location, which may be null. The
    // lines below read the resulting visibility, so they must follow this call: the two
    // backgrounds go with the image, the backup takes its place when it is hidden, and the near
    // label goes with the location text.
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().PopulateLocationInfo(
        location, *m_locationIcon, *m_locationText, *m_locationImage);
    m_locationBg->SetActive(m_locationImage->Visible());
    m_locationBgShadow->SetActive(m_locationImage->Visible());
    m_locationBackup->SetActive(!m_locationImage->Visible());
    m_nearText->SetActive(m_locationText->Visible());
}

void HeroicChoiceController::PopulateLocationCategoryInfo()
{
    // Hidden first, so each early return below, for no location, the default category or a
    // category without a label, leaves nothing over from the previous encounter.
    m_locationCategoryText->SetActive(false);
    m_locationCategoryBg->SetActive(false);
    const auto* location = LocationOf(_currentEncounterSource);
    if (location == nullptr || location->LocationCategoryId == Protos::Common::RuvadiLocationCategory::Default)
        return;
    const auto label = Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetLocationCategoryIdFromEnum(
        location->LocationCategoryId);
    if (!label)
        return;
    m_locationCategoryText->SetText(Core::Singleton<Elements::ITextManager>::Require().GetGeneralTableTextValueKey(
                                        Elements::TableEnum::RuvadiPouLabel, Elements::GeneralFieldEnum::Name, *label),
                                    {});
    m_locationCategoryText->SetActive(true);
    m_locationCategoryBg->SetActive(true);
}

void HeroicChoiceController::UpdateCinematicChoiceUI()
{
    if (_currentHeroicChoiceProto == nullptr)
        return;
    const auto& choice = *_currentHeroicChoiceProto;
    const auto encounter =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(_encounterId);
    m_cineHeaderText->SetText(
        HeroicChoiceKey(Field::CineDesc, encounter ? encounter->RefHchHeroicChoice() : std::string()), {});
    // n is the template's full count and shown the part that fits the slots. Options beyond
    // kMaxOptions are logged and left out, while the observer is still told n.
    const std::size_t n = choice.RefHcoChoices.size();
    if (n > static_cast<std::size_t>(kMaxOptions))
        Log().Warning("There are {0} Options but only {1} Options are supported", n, kMaxOptions);
    const std::size_t shown = std::min(n, static_cast<std::size_t>(kMaxOptions));
    auto* road = ActivityRoad::Observer();
    if (road != nullptr)
        road->OnHeroicChoiceOverview(Entity(), n, m_likesShown.value_or(0));
    // Walks the slots rather than the options, so slots left from a longer choice are hidden: a
    // template with one option fills slot 0 and hides the rest.
    for (std::size_t i = 0; i < _choiceScreenOptions.size(); ++i)
    {
        if (i >= shown)
        {
            _choiceScreenOptions[i]->SetVisibility(false);
            continue;
        }
        _choiceScreenOptions[i]->InitData(choice.RefHcoChoices[i]);
        if (road != nullptr)
            road->OnHeroicChoiceOption(Entity(), static_cast<int>(i),
                                       HeroicChoiceOptionSubController::Name(_choiceScreenOptions[i]->State()));
    }
}

void HeroicChoiceController::PopulateRewards()
{
    // Refills the preview's rows at each trigger, so opening the preview later just shows them.
    _rewardListItemSubControllers.Fill(*_rewardPreviewList, kRewardRowPrefix, kId,
                                       HeroicChoiceHelper::GetHeroicChoiceRewards(_currentHeroicChoiceProto.get()));
}

// --- The choice

void HeroicChoiceController::OnModalConfirmed()
{
    // Go is the overview's: a press with the overview down (stopped by the kill switch, left, or its cinematic
    // already playing) starts nothing.
    if (m_cinematicPlaying || _currentHeroicChoiceProto == nullptr || !_parentRect->Visible())
        return;
    auto context = std::make_shared<Cinematics::HeroicChoiceCutsceneContext>(_currentHeroicChoiceProto);
    // Subscribed before the cinematic starts, so a choice pressed at any moment of it is heard.
    // The subscription lasts until the first press, the cinematic's finish or Dispose.
    _cineChList = Core::StaticCh<Cinematics::EvtChoicesPressed>::Subscribe(
        [this](const Cinematics::EvtChoicesPressed& pressed) { OnChoicePressed(pressed.ChoiceIdx); });
    _parentRect->SetActive(false, false);
    // Set before the player is called: if OnFinished ran inside that call, setting it afterwards
    // would leave the flag on with no cinematic playing, and go would stay blocked.
    m_cinematicPlaying = true;
    const std::weak_ptr<Controller*> self = m_self;
    m_playCinematic({
        .CinematicId = _currentHeroicChoiceProto->U3DRefCinematic,
        .Env = std::nullopt,
        .OnPlaybackStart = {},
        .OnFinished =
            [self]
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnCineFinished();
        },
        .ShowLoadingScreen = false,
        .LoadEnvironmentScene = false,
        .Transform = {},
        .IsPlayerExperienceQueue = _isPlayerExperienceQueue,
        .Context = std::move(context),
    });
}

void HeroicChoiceController::OnChoicePressed(int choiceIdx)
{
    // The index is the server's to check; one below 0 picks nothing.
    _currentChoiceIndex = choiceIdx < 0 ? -1 : choiceIdx;
    // The first press counts. The request is not sent here but from OnCineFinished, so the
    // cinematic can play to its end and back can still withdraw the pick.
    _cineChList.Dispose();
}

void HeroicChoiceController::OnCineFinished()
{
    m_cinematicPlaying = false;
    // The flag covers one playback; CheckForModalUpdate sets it again from the next interaction.
    _isPlayerExperienceQueue = false;
    _cineChList.Dispose();
    // No pick means nothing to resolve. This is also the path after back during the cinematic,
    // where the overview is already up again and must stay.
    if (_currentChoiceIndex == -1)
        return;
    const std::weak_ptr<Controller*> self = m_self;
    // Shared by the missing manager and the manager's failure callback, so both end the visit the
    // same way. The manager may call it before ResolveEncounter returns, so nothing follows that
    // call.
    const auto fail = [self]
    {
        if (const auto alive = self.lock(); alive && *alive != nullptr)
            (*alive)->OnResolveFailed();
    };
    auto* manager = Core::Singleton<IHeroicChoiceManager>::Get(); // none in a boot without the map activities
    if (manager == nullptr)
    {
        fail();
        return;
    }
    // The index is 0 or more here, since -1 has returned above and OnChoicePressed stores no other
    // negative number; the cast to unsigned therefore keeps its value.
    manager->ResolveEncounter(
        _encounterId, _currentEncounterSource, static_cast<std::uint32_t>(_currentChoiceIndex),
        [self](const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnResolved(rewards);
        },
        fail);
}

void HeroicChoiceController::OnResolved(const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    if (auto* road = ActivityRoad::Observer())
        road->OnHeroicChoiceResolved(Entity(), _currentChoiceIndex, "SUCCESS", rewards);
    auto reward = std::make_shared<Elements::EncounterRewardResponseWrapper>();
    reward->DisplayType = Elements::RewardDisplayType::HEROIC;
    reward->Success = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    reward->Rewards = rewards;
    Combat::Presentation::EvtEncounterResolved resolved;
    resolved.EncounterType = EncounterCase::RefHchHeroicChoice;
    resolved.EncounterReward = std::move(reward);
    resolved.EncounterSource = _currentEncounterSource;
    // Sent before HideHeroicChoiceOverview clears the active encounter, so the event goes out
    // while that encounter is still set.
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(resolved);
    HideHeroicChoiceOverview();
    SetupResolvedHeroicChoiceOverview();
}

void HeroicChoiceController::OnResolveFailed()
{
    Log().Error("Heroic Encounter {0} resolve failed", _encounterId);
    if (auto* road = ActivityRoad::Observer())
        road->OnHeroicChoiceResolved(Entity(), _currentChoiceIndex, "FAILED", {});
    HideHeroicChoiceOverview();
}

void HeroicChoiceController::SetupResolvedHeroicChoiceOverview()
{
    // The picked index comes from the cinematic and was not checked against the template: with
    // three options, an index of 3 ends here and leaves the resolved texts as they were.
    if (_currentHeroicChoiceProto == nullptr || _currentChoiceIndex < 0 ||
        static_cast<std::size_t>(_currentChoiceIndex) >= _currentHeroicChoiceProto->RefHcoChoices.size())
        return;
    const auto& optionId = _currentHeroicChoiceProto->RefHcoChoices[static_cast<std::size_t>(_currentChoiceIndex)];
    const auto* option = HeroicChoiceHelper::GetHeroicChoiceOptionProtoById(optionId);
    if (option == nullptr)
        return;
    m_categoryResolvedText->SetText(kSuccessKey, {});
    // The alias goes in as a token, which the text system escapes: a name carries no markup into the text.
    m_headlineResolvedText->SetText(
        HeroicChoiceKey(Field::ResolutionDesc, optionId),
        Tokens({Elements::TextReference(Elements::TokenTypeEnum::Player,
                                        Core::Singleton<State::IPlayerManager>::Require().PlayerAlias())}));
    // A separate draw from the picked option's own range; it has no tie to the number the overview
    // showed.
    m_likesResolvedText->SetText(
        std::to_string(DrawLikes(option->LikesCountResolvedMin, option->LikesCountResolvedMax)), {});
    m_categoryResolvedText->SetActive(false);
    m_headlineResolvedText->SetActive(false);
    m_likesResolvedText->SetActive(false);
}

void HeroicChoiceController::HideHeroicChoiceOverview()
{
    // The common end for success, failure and back on the overview. Hiding the overview first
    // makes OnModalConfirmed refuse a further go press while the encounter is being cleared and
    // the interaction stopped.
    _parentRect->SetActive(false, false);
    EndEntityTracking();
    Core::Singleton<Combat::Presentation::IEncounterManager>::Require().ClearActiveEncounter();
    Core::StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
}

// --- Back and the preview

void HeroicChoiceController::OnBackPressed()
{
    // Both back buttons come here, and each press undoes one layer: the preview, then the
    // overview, then the cinematic. The preview opens with the overview still active, so testing
    // the overview first would end the whole interaction when the player meant to close the
    // preview.
    if (_rewardPreviewRect->Visible())
    {
        _rewardPreviewRect->SetActive(false, false);
        return;
    }
    if (_parentRect->Visible())
    {
        HideHeroicChoiceOverview();
        return;
    }
    if (!m_cinematicPlaying)
        return;
    // The choice is up: the cinematic ends without one, and the player is back on the overview.
    _currentChoiceIndex = -1;
    // The index is cleared before this is sent because the finish it leads to reads it: a pick of
    // 1 already made is dropped and nothing is resolved. The playing flag stays set until
    // OnCineFinished, so go on the restored overview does nothing before then.
    Core::StaticCh<Cinematics::EvtChoicesCancelled>::Send(Cinematics::EvtChoicesCancelled{});
    _parentRect->SetActive(true, false);
}

void HeroicChoiceController::OnRewardPreview()
{
    _rewardPreviewRect->SetActive(true, false);
    _rewardListItemSubControllers.PlayShowAnimations();
}

// The id under which the observer's reports are filed: the spawn's id when the source is a spawn
// that has one, otherwise the encounter's id, as for a campaign source.
std::string HeroicChoiceController::Entity() const
{
    if (_currentEncounterSource.SourceTypeCase() == SourceCase::Spawn &&
        !_currentEncounterSource.Spawn().SpawnId.empty())
        return _currentEncounterSource.Spawn().SpawnId;
    return _encounterId;
}

} // namespace Ruvadi::Activities::HeroicChoice
