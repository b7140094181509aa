/*
 * Runs a dialogue decision as a per-playback Instance that ticks over state kept on the shared
 * authored action. The first tick resets that state and asks for the panel, which is built at once
 * from a template at hand or later, when the load by address completes. A press only records an
 * index in _chosenEntry; the next tick reads it, takes down the panel and listener, and sends the
 * playback to the chosen segment. Since playbacks share the panel, the subscription and the pick,
 * each run has to start with the reset and end through ClearReference.
 */
#include "cinematics/BranchingDialogAction.h"

#include "cinematics/CutscenePlayer.h"
#include "cinematics/CutsceneUiParent.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "ui/framework/api/ITextManager.h"

#include <utility>

namespace Ruvadi::Cinematics
{

namespace
{

// The option's label: the dialogue-option text of the cinematic, or the option's id without a text manager.
std::string OptionLabel(const std::string& cinematicId, const std::string& decisionId, const std::string& optionId)
{
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // absent: the id stands in
    if (texts == nullptr)
        return optionId;
    return texts->GetDialogueOptionTableTextValueKey(cinematicId, decisionId, optionId);
}

// Gives an empty id when the action has no cutscene, so label lookups and observer calls still get
// a string.
std::string CinematicIdOf(const AbstractAction& action)
{
    const Cutscene* cutscene = CutsceneOf(action);
    return cutscene != nullptr ? cutscene->Name() : std::string();
}

} // namespace

const Core::LogGroup& BranchingDialogAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

BranchingDialogAction::BranchingDialogAction() = default;

BranchingDialogAction::~BranchingDialogAction()
{
    // The subscription's handler captures this action by raw pointer, so it must end before the
    // members it reads are destroyed.
    _chList.Dispose();
}

std::unique_ptr<AbstractActionInstance> BranchingDialogAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

UI::BranchingChoicesUI* BranchingDialogAction::Panel() const
{
    return _branchingChoicesUI.Get();
}

void BranchingDialogAction::CheckAndCreateBranchingChoicesUI(Engine::Transform& parent, const std::string& cinematicId,
                                                             std::shared_ptr<CutsceneInstanceContext> ctx) const
{
    // Either template allows the panel to be set up within this call; only the first run without
    // one goes on to the load below.
    if (_branchingChoicesUIPrefab != nullptr || m_loadedPrefab != nullptr)
    {
        InitBranchChoicesUI(parent, cinematicId, ctx);
        return;
    }
    if (m_loading)
        return;
    m_loading = true;
    const auto load =
        Owner().GetRuntime().Content().LoadAsync<Engine::ObjectTemplate>(BRANCHING_CHOICES_UI_ADDRESSABLE_NAME);
    // The load can outlast its run, the parent object and the action itself. The context is
    // therefore held weakly, the parent is looked up again on completion, and no member is touched
    // until the life token has been checked.
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life), parentRef = Engine::ObjectRef(&parent.Owner()), cinematicId,
         weakCtx = std::weak_ptr<CutsceneInstanceContext>(ctx)](const auto& done)
        {
            // The action went with its cutscene: the load belongs to no one.
            if (life.expired())
            {
                done.Release();
                return;
            }
            // Cleared before the result is looked at, so that after a failed load the next run can
            // try again.
            m_loading = false;
            if (done.Result() == nullptr)
            {
                Log().Error("{0}: the choice panel '{1}' did not load", _decisionRefId,
                            BRANCHING_CHOICES_UI_ADDRESSABLE_NAME);
                done.Release();
                return;
            }
            // Kept, with its load, for the later runs.
            m_loadedPrefab = std::shared_ptr<const Engine::ObjectTemplate>(
                std::shared_ptr<void>(nullptr, [done](void*) { done.Release(); }), done.Result());
            // The template is kept even if the run has ended meanwhile; the panel itself is made
            // only while a run is on and its parent still exists.
            Engine::GameObject* parentObject = parentRef.Get();
            if (m_running && parentObject != nullptr)
                InitBranchChoicesUI(parentObject->GetTransform(), cinematicId, weakCtx.lock());
        });
}

void BranchingDialogAction::InitBranchChoicesUI(Engine::Transform& parent, const std::string& cinematicId,
                                                const std::shared_ptr<CutsceneInstanceContext>& ctx) const
{
    UI::BranchingChoicesUI* panel = _branchingChoicesUI.Get();
    if (panel == nullptr)
    {
        // The authored template wins over the loaded one. One of the two must be set, which both
        // callers see to before they come here.
        const auto& prefab = _branchingChoicesUIPrefab != nullptr ? _branchingChoicesUIPrefab : m_loadedPrefab;
        Engine::GameObject& made = prefab->Instantiate(Owner().GetRuntime(), &parent);
        panel = made.GetComponent<UI::BranchingChoicesUI>();
        if (panel == nullptr)
        {
            Log().Error("{0}: the choice panel template '{1}' has no choice panel", _decisionRefId, prefab->Name());
            // An object without the panel component would stay under the parent with nothing to
            // drive it. The run goes on without a panel or a subscription.
            made.GetRuntime().Destroy(made);
            return;
        }
        m_branchingChoicesUIObject = Engine::ObjectRef(&made);
        _branchingChoicesUI = Engine::MakeWeakRef(panel);
        // Applied only when the panel is made; later runs reuse the same panel and do not move it
        // again.
        if (_isOverrideBranchingUIPos)
            panel->OverrideChoiceRectTransformPosition(_branchingUIOverridePos.x, _branchingUIOverridePos.y);
    }
    // Every run binds the panel to its own playback's context; the panel was hidden when the last run ended.
    panel->Init(_choices, _decisionRefId, ctx);
    panel->SetVisibility(true);

    // Options of an earlier run must not match a pick of this one. Without a matching decision the
    // map stays empty and picks show no banner.
    _optionsMap.clear();
    const Protos::Gmt::CineDecisionProto* decision = nullptr;
    if (SourceGMT != nullptr)
        for (const auto& candidate : SourceGMT->Decisions)
            if (candidate.ReferenceId == _decisionRefId)
            {
                decision = &candidate;
                break;
            }
    if (decision != nullptr)
    {
        // The decision's own options come first, then the referenced ones that were found. Label
        // slots follow this list while a pick indexes _choices, so both have to be in the same
        // order for a label to name its choice. The options are copied, so the map does not depend
        // on the template's lifetime.
        std::vector<std::shared_ptr<const Protos::Gmt::CineOptionProto>> options;
        for (const auto& own : decision->Options)
            options.push_back(std::make_shared<const Protos::Gmt::CineOptionProto>(own));
        for (const std::string& id : decision->RefCbdoCineOptions)
            if (const auto found = OptionGMTs.find(id); found != OptionGMTs.end() && found->second != nullptr)
                options.push_back(found->second);
        // Keys join decision and option, as in "decision_1.opt_a", the form OnPressed looks up.
        // For a repeated id the later option replaces the earlier one, so a referenced option wins
        // over an own one.
        for (const auto& option : options)
            _optionsMap.insert_or_assign(_decisionRefId + "." + option->ReferenceId, option);
        for (std::size_t i = 0; i < options.size(); ++i)
            panel->SetText(static_cast<int>(i), OptionLabel(cinematicId, _decisionRefId, options[i]->ReferenceId));
    }
    else
    {
        for (std::size_t i = 0; i < _choices.size(); ++i)
            panel->SetText(static_cast<int>(i), OptionLabel(cinematicId, _decisionRefId, _choices[i].ReferenceKey));
    }

    // The previous subscription goes first, so that one press is not handled twice.
    _chList.Dispose();
    _chList =
        Core::StaticCh<EvtChoicesPressed>::Subscribe([this](const EvtChoicesPressed& event) { OnPressed(event); });
    // Told last, when the labels it receives have been set.
    if (ICutscenePlayerObserver* observer = CutscenePlayer::Observer())
        observer->OnChoicesShown(cinematicId, panel->Labels());
}

// Records the pick and starts its banner, but does not move the playback: DoTick does that on its
// next step.
void BranchingDialogAction::OnPressed(const EvtChoicesPressed& event) const
{
    const UI::BranchingChoicesUI* panel = _branchingChoicesUI.Get();
    // The index must fit both the panel and the authored list. With three choices of which the
    // panel shows two, index 2 is refused; without a panel only the list counts.
    const int shown = panel != nullptr ? panel->ShownChoices() : static_cast<int>(_choices.size());
    if (event.ChoiceIdx < 0 || event.ChoiceIdx >= shown || event.ChoiceIdx >= static_cast<int>(_choices.size()))
    {
        Log().Warning("{0}: a pick of choice {1} names no choice of the panel ({2} shown); ignored", _decisionRefId,
                      event.ChoiceIdx, shown);
        return;
    }
    _chosenEntry = event.ChoiceIdx;
    const auto found =
        _optionsMap.find(_decisionRefId + "." + _choices[static_cast<std::size_t>(event.ChoiceIdx)].ReferenceKey);
    // A choice without an option template still counts, as _chosenEntry is already set; it just
    // has no banner.
    if (found == _optionsMap.end() || found->second == nullptr)
        return;
    const Protos::Gmt::CineOptionProto& option = *found->second;
    UI::BranchingChoiceSelectNotificationUI* banner =
        panel != nullptr ? panel->ChoiceSelectNotificationUI.Get() : nullptr;
    using Case = Protos::Gmt::CineOptionProto::TypeOneofCase;
    switch (option.TypeCase())
    {
    case Case::RewardNotif:
        // A cinematic completed before gives no rewards again, so nothing is announced.
        if (event.CineCompleted || banner == nullptr)
            return;
        banner->SetRewardNotificationText(static_cast<int>(option.RewardNotif().Type), option.RefRbReward);
        break;
    case Case::CrucialDecisionNotif:
        if (banner == nullptr)
            return;
        banner->SetCharacterNotificationText(option.CrucialDecisionNotif().Key,
                                             option.CrucialDecisionNotif().RefCiCharacter);
        break;
    default:
        return;
    }
    banner->Play();
}

// Hides the panel instead of destroying it, so the next run can bind it again. Dropping m_running
// also keeps a load that completes later from showing a panel. It may be called with no run on or
// no panel made, as on a cutscene save.
void BranchingDialogAction::ClearReference() const
{
    m_running = false;
    if (UI::BranchingChoicesUI* panel = _branchingChoicesUI.Get())
        panel->SetVisibility(false);
    _chList.Dispose();
}

void BranchingDialogAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

ActionState BranchingDialogAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (_ctx == nullptr)
        return ActionState::Done;
    // A negative start frame marks the first tick. The old pick is cleared because it would
    // otherwise branch this run at once, and m_running is set before the panel is requested
    // because the load's completion reads it.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        _data._chosenEntry = -1;
        _data.m_running = true;
        Cutscene* cutscene = CutsceneOf(_data);
        // Without a parent no panel appears, yet the decision still runs and can take its
        // automatic branch.
        if (Engine::Transform* parent = CutsceneUiParent(_data, Actor(), *_ctx))
            _data.CheckAndCreateBranchingChoicesUI(*parent, CinematicIdOf(_data),
                                                   cutscene != nullptr ? cutscene->InstanceContext : nullptr);
    }
    // The last frame still belongs to the decision: started at frame 100 with a duration of 90, it
    // waits through frame 190 and times out on the first tick after it.
    const float last = _startFrame + static_cast<float>(_data._duration);
    if (_ctx->IsSimulation())
    {
        if (frame <= last)
            return ActionState::Running;
        _data.ClearReference();
        return ActionState::Done;
    }
    // A valid pick is tested before the timeout, so it wins even when both fall in the same tick.
    int next = 0;
    const int chosen = _data._chosenEntry;
    if (chosen >= 0 && chosen < static_cast<int>(_data._choices.size()))
        next = _data._choices[static_cast<std::size_t>(chosen)].ToSequence;
    else if (_data._hasAutoSequence && frame > last)
        next = _data._autoSequence;
    else
        return ActionState::Running;
    // A pick or a timeout that leads nowhere keeps the decision open.
    if (next < 1)
        return ActionState::Running;
    // Panel and listener go before the segment changes, so no further press can alter the pick.
    // The local copy of the index serves the report below.
    _data.ClearReference();
    _ctx->SetNextSegment(next);
    // Only a pick is reported; an automatic branch leaves chosen at -1.
    if (chosen >= 0)
        if (ICutscenePlayerObserver* observer = CutscenePlayer::Observer())
            observer->OnChoicePicked(CinematicIdOf(_data), _data._decisionRefId,
                                     _data._choices[static_cast<std::size_t>(chosen)].ReferenceKey, next);
    return ActionState::Done;
}

// An instance that never started, or has already finished, must not clear anything: the panel and
// listener may by then serve another playback of the same action.
void BranchingDialogAction::Instance::OnDispose()
{
    // A playback that ends during the decision (skipped, disposed) leaves no panel up and no listener behind.
    if (_startFrame >= 0.0f && State() != ActionState::Done)
        _data.ClearReference();
}

} // namespace Ruvadi::Cinematics
