/*
 * Steps through a script's elements with a cursor that only moves forward: PlayNextLine disposes
 * the previous element player, makes the next and starts it, and Complete reports the end. Taps
 * enter at the root through Advance and the skip button through Skip. Nested scripts are linked by
 * m_parentScript, and their calls about boxes, models and blocked input climb to the root, whose
 * fields hold that shared state. An end reached inside the root's Play is held back by m_inPlay
 * and m_completionPending, and m_disposed turns away taps, skips and further lines after Dispose.
 */
#include "cinematics/THCinematicScriptPlayer.h"

#include "avatar/AvatarMeshData.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/THCinematicScriptData.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{
const Core::LogGroup& THCinematicScriptPlayer::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.thc", Core::LogLevel::Error);
    return s_log;
}

// A parent that is no script player leaves m_parentScript null, and the new player then acts as a
// root with its own subscriptions, boxes and models.
THCinematicScriptPlayer::THCinematicScriptPlayer(const THCinematicScriptData& script, AbstractTHCinematicPlayer* parent,
                                                 THCinematicStage& stage, bool ownsStage)
    : _scriptData(script), m_parentScript(dynamic_cast<THCinematicScriptPlayer*>(parent)), _stage(&stage.Owner()),
      m_ownsStage(ownsStage)
{
    if (parent != nullptr)
    {
        GetPlayerAvatarVariantFunc = parent->GetPlayerAvatarVariantFunc;
        GetAvatarPartFunc = parent->GetAvatarPartFunc;
    }
}

THCinematicScriptPlayer::~THCinematicScriptPlayer()
{
    Dispose();
}

std::shared_ptr<THCinematicScriptPlayer> THCinematicScriptPlayer::Create(const THCinematicScriptData& scriptData,
                                                                         Engine::Vector3 position,
                                                                         Engine::Quaternion rotation)
{
    const auto& stageTemplate = scriptData.StageTemplate();
    if (stageTemplate == nullptr)
    {
        Log().Error("The talking-head script {0} has no stage", scriptData.Name());
        return nullptr;
    }
    Engine::GameObject& made = stageTemplate->Instantiate(scriptData.GetRuntime());
    auto* stage = made.GetComponent<THCinematicStage>();
    if (stage == nullptr)
    {
        Log().Error("The stage of the talking-head script {0} has no THCinematicStage", scriptData.Name());
        // The component can only be looked for on a made object, and no player owns that object
        // yet, so it would stay in the scene without this.
        scriptData.GetRuntime().Destroy(made);
        return nullptr;
    }
    // The direct road hands an all-zero rotation: no rotation, not a degenerate one.
    const Engine::Quaternion none{0.0f, 0.0f, 0.0f, 0.0f};
    made.GetTransform().SetPositionAndRotation(position, rotation == none ? Engine::Quaternion::Identity() : rotation);
    return std::make_shared<THCinematicScriptPlayer>(scriptData, nullptr, *stage, /*ownsStage=*/true);
}

std::string THCinematicScriptPlayer::CutsceneId() const
{
    return _scriptData.Name();
}

THCinematicStage* THCinematicScriptPlayer::Stage() const
{
    Engine::GameObject* stage = _stage.Get();
    return stage != nullptr ? stage->GetComponent<THCinematicStage>() : nullptr;
}

THCinematicScriptPlayer& THCinematicScriptPlayer::Root()
{
    THCinematicScriptPlayer* root = this;
    while (root->m_parentScript != nullptr)
        root = root->m_parentScript;
    return *root;
}

const THCinematicScriptPlayer& THCinematicScriptPlayer::Root() const
{
    const THCinematicScriptPlayer* root = this;
    while (root->m_parentScript != nullptr)
        root = root->m_parentScript;
    return *root;
}

void THCinematicScriptPlayer::Play()
{
    if (m_disposed)
        return;
    // The root player alone hears the taps and the skip: a script played within it takes the taps it hands on.
    if (m_parentScript == nullptr)
    {
        _chList = Core::StaticCh<EvtTapToContinuePressed>::Subscribe(
            [this](const EvtTapToContinuePressed&)
            {
                if (!_blockInput)
                    Advance();
            });
        // The skip is not held back by _blockInput, so it also works while a line refuses taps.
        _chList.Move(
            Core::StaticCh<EvtSkipCinematicPressed>::Subscribe([this](const EvtSkipCinematicPressed&) { Skip(); }));
    }
    // Read by Complete: with no elements PlayNextLine reaches it within this call, and a root then
    // only sets m_completionPending.
    m_inPlay = true;
    PlayNextLine();
    m_inPlay = false;
    if (!m_completionPending)
        return;
    // Ended inside Play (a script without lines): the owner subscribes after Play returns, so the end is reported
    // on the next frame, as the cutscene player reports one.
    m_completionPending = false;
    // The task holds a weak reference, so it does not keep the player alive and notices if it was
    // released or disposed in the meantime. If no shared_ptr owns the player, there is nothing to
    // guard a later call with, and completion is raised at once.
    if (const std::weak_ptr<THCinematicScriptPlayer> weak = weak_from_this(); !weak.expired())
        _scriptData.GetRuntime().Post(
            [weak]
            {
                if (const auto self = weak.lock(); self != nullptr && !self->m_disposed)
                    self->RaiseCompletion();
            });
    else
        RaiseCompletion();
}

void THCinematicScriptPlayer::Advance()
{
    if (m_disposed || m_completed)
        return;
    // A script played within this one moves on first; this one moves on once that has no line left.
    if (auto* nested = dynamic_cast<THCinematicScriptPlayer*>(_curPlayer.get()); nested != nullptr)
    {
        // For the elements {line, script of two lines, line}, the first tap starts the nested
        // script and the second its second line. The third finds it without lines, completes it
        // and, in the same call, starts the last line here.
        nested->Advance();
        if (!nested->IsComplete())
            return;
    }
    PlayNextLine();
}

void THCinematicScriptPlayer::PlayNextLine()
{
    // Completion is raised once; a tap after it has nothing left to play.
    if (m_disposed || m_completed)
        return;
    // Hidden, not destroyed: the box stays in _dialogTemplateToInstance, and a later line with the
    // same template gets it back.
    if (UI::DialogBoxUIControl* dialog = CurDialog())
        dialog->Owner().SetActive(false);
    THCinematicStage* stage = Stage();
    // A stage that is gone ends the script as if no element were left, since GetPlayer needs one.
    if (_dataEnumerator < _scriptData.elements.size() && stage != nullptr)
    {
        // The cursor moves on before the element plays, so each recursive call below takes the
        // following element and the recursion ends after the last.
        const auto& element = _scriptData.elements[_dataEnumerator++];
        if (_curPlayer != nullptr)
            _curPlayer->Dispose();
        _curPlayer = element != nullptr ? element->GetPlayer(this, *stage) : nullptr;
        if (_curPlayer != nullptr)
        {
            // A nested script without lines is complete when this returns, because Complete defers
            // only for a root; that lets IsComplete be asked right away.
            _curPlayer->Play();
            // A script within this one that had nothing to play is passed over at once.
            if (auto* nested = dynamic_cast<THCinematicScriptPlayer*>(_curPlayer.get());
                nested != nullptr && nested->IsComplete())
                PlayNextLine();
            return;
        }
        Log().Warning("The talking-head script {0} has an empty element {1}", _scriptData.Name(), _dataEnumerator - 1);
        PlayNextLine();
        return;
    }
    Complete();
}

void THCinematicScriptPlayer::Skip()
{
    if (m_disposed || m_completed)
        return;
    BlockInput(true);
    // A nested script completes here first, so completions are raised from the innermost script
    // outwards.
    if (_curPlayer != nullptr)
        _curPlayer->Skip();
    _curPlayer.reset();
    Complete();
}

void THCinematicScriptPlayer::Complete()
{
    // Set before the handlers run, so one that calls Skip or PlayNextLine finds the script
    // finished and cannot raise a second completion.
    m_completed = true;
    // Only the root's owner subscribes after Play returns; a script within it is looked at by its parent.
    if (m_inPlay && m_parentScript == nullptr)
    {
        m_completionPending = true;
        return;
    }
    RaiseCompletion();
}

void THCinematicScriptPlayer::RaiseCompletion()
{
    // The handlers may dispose this player (its owner does on completion): keep it alive through the calls.
    const auto self = weak_from_this().lock();
    InvokeOnComplete(*this);
    // Iterates over a copy, because a handler may add or remove entries. One removed by an earlier
    // handler in this round is therefore still called.
    const auto handlers = m_onPlayComplete;
    for (const auto& [handler, token] : handlers)
        handler(*this);
}

void THCinematicScriptPlayer::BlockInput(bool block)
{
    if (m_parentScript != nullptr)
        return Root().BlockInput(block);
    _blockInput = block;
    if (THCinematicStage* stage = Stage())
        stage->ShowTapToContinue(!block);
}

int THCinematicScriptPlayer::AddOnPlayComplete(ICinematicPlayer::CompleteDelegate onComplete)
{
    // Tokens count up from 1 and are not reused after a removal: add, add, remove 1, add hands out
    // 1, 2 and then 3, so an old token cannot hit a newer handler.
    m_onPlayComplete.emplace_back(std::move(onComplete), m_nextToken);
    return m_nextToken++;
}

void THCinematicScriptPlayer::RemoveOnPlayComplete(int token)
{
    std::erase_if(m_onPlayComplete, [token](const auto& entry) { return entry.second == token; });
}

void THCinematicScriptPlayer::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // The current line first: its pending steps must not run against the stage and models released below.
    if (_curPlayer != nullptr)
        _curPlayer->Dispose();
    _curPlayer.reset();
    _chList.Dispose();
    // An instance that implements IDisposable releases itself; for any other, the object it shows
    // is destroyed. In a nested player this map is empty, since GetOrCreateMesh fills the one of
    // the root.
    for (auto& [name, speaker] : _speakerNameToInstance)
    {
        if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(speaker.get()))
            disposable->Dispose();
        else if (Engine::GameObject* model = speaker != nullptr ? speaker->Mesh() : nullptr)
            model->GetRuntime().Destroy(*model);
    }
    _speakerNameToInstance.clear();
    if (Engine::GameObject* stage = _stage.Get(); stage != nullptr && m_ownsStage)
        stage->GetRuntime().Destroy(*stage);
    _dialogTemplateToInstance.clear();
    m_curDialog.Reset();
    m_curSpeakerObject.Reset();
}

bool THCinematicScriptPlayer::IsInputBlocked() const
{
    return m_parentScript != nullptr ? Root().IsInputBlocked() : _blockInput;
}

UI::DialogBoxUIControl* THCinematicScriptPlayer::CurDialog() const
{
    if (m_parentScript != nullptr)
        return Root().CurDialog();
    Engine::GameObject* box = m_curDialog.Get();
    return box != nullptr ? box->GetComponent<UI::DialogBoxUIControl>() : nullptr;
}

void THCinematicScriptPlayer::CurDialog(UI::DialogBoxUIControl* dialog)
{
    if (m_parentScript != nullptr)
        return Root().CurDialog(dialog);
    // Kept as a reference to the object that carries the box, so the getter can answer null once
    // that object is gone.
    m_curDialog = dialog != nullptr ? &dialog->Owner() : nullptr;
}

UI::DialogBoxUIControl*
THCinematicScriptPlayer::GetOrCreateDialogInstance(const std::shared_ptr<const Engine::ObjectTemplate>& dialogTemplate)
{
    if (m_parentScript != nullptr)
        return Root().GetOrCreateDialogInstance(dialogTemplate);
    if (dialogTemplate == nullptr)
        return nullptr;
    // Keyed by the address of the template: two lines share a box only when they refer to the same
    // template object, and equal names are not enough.
    if (const auto found = _dialogTemplateToInstance.find(dialogTemplate.get());
        found != _dialogTemplateToInstance.end())
        if (Engine::GameObject* box = found->second.Get())
            if (auto* control = box->GetComponent<UI::DialogBoxUIControl>())
                return control;
    THCinematicStage* stage = Stage();
    if (stage == nullptr)
        return nullptr;
    Engine::GameObject& made = dialogTemplate->Instantiate(stage->GetRuntime(), &stage->DialogContainerTransform());
    UI::DialogBoxUIControl* control = made.GetComponent<UI::DialogBoxUIControl>();
    if (control == nullptr)
        control = UI::DialogBoxUIControl::Attach(made);
    if (control == nullptr)
    {
        Log().Error("The dialogue box {0} of the talking-head script {1} makes no box", dialogTemplate->Name(),
                    _scriptData.Name());
        stage->GetRuntime().Destroy(made);
        return nullptr;
    }
    // Assigned, not emplaced, so that an entry whose box is gone gets replaced by the new one.
    _dialogTemplateToInstance[dialogTemplate.get()] = &made;
    return control;
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
THCinematicScriptPlayer::GetOrCreateMesh(const std::shared_ptr<Avatar::Mesh::IMeshAssembler>& meshTemplate,
                                         const std::string& nameKey, Engine::Vector3 offsetPos,
                                         Engine::Vector3 offsetRot, StageSide side, const std::string& npcAvatarId,
                                         std::shared_ptr<const Avatar::AvatarVariantData> variantData)
{
    if (m_parentScript != nullptr)
        return Root().GetOrCreateMesh(meshTemplate, nameKey, offsetPos, offsetRot, side, npcAvatarId,
                                      std::move(variantData));
    // The first request for a speaker fixes the model: on a hit the side, the offsets and the
    // variant are not looked at, so a speaker made on the left and asked for on the right comes
    // back unmoved.
    if (const auto found = _speakerNameToInstance.find(nameKey); found != _speakerNameToInstance.end())
        return found->second;
    THCinematicStage* stage = Stage();
    if (meshTemplate == nullptr || stage == nullptr)
    {
        Log().Error("The speaker {0} of the talking-head script {1} has no model", nameKey, _scriptData.Name());
        return nullptr;
    }
    const Avatar::AvatarMeshData data(offsetPos, Engine::Quaternion::Euler(offsetRot), stage->GetAnchorPoint(side),
                                      std::move(variantData), npcAvatarId);
    auto made = meshTemplate->CreateInstanceLocalSpace(data);
    // Nothing is stored for a failed build, so the next request for the same speaker tries again.
    if (made == nullptr || made->Mesh() == nullptr)
    {
        Log().Error("The model of the speaker {0} of the talking-head script {1} did not build", nameKey,
                    _scriptData.Name());
        return nullptr;
    }
    Core::MiscHelper::SetLayerRecursively(made->Mesh(), CHARACTER_SECONDARY_LAYER);
    _speakerNameToInstance.emplace(nameKey, made);
    return made;
}

void THCinematicScriptPlayer::NoteLineStart(const THCinematicLineData& line)
{
    THCinematicScriptPlayer& root = Root();
    // Counted on the root, so nested lines continue the same numbering: {line, script of two
    // lines, line} reports 0, 1, 2 and 3.
    const int index = root.m_linesStarted++;
    if (s_observer != nullptr)
        s_observer->OnLineStart(root, index, line);
    // The exchange empties the member before the call, so the callback runs for the first line of
    // the playback and not for later ones.
    if (auto start = std::exchange(root.m_onPlaybackStart, {}))
        start();
}

} // namespace Ruvadi::Cinematics
