#pragma once
// Plays a talking-head script on its stage, one element at a time, advancing only by taps on the tap-to-continue
// indicator (EvtTapToContinuePressed; ignored while a line blocks input, during its first 0.3 s) and ending at
// once on the skip button (EvtSkipCinematicPressed). It keeps one dialogue box per box template and one speaker
// model per speaker id for the whole playback, and shows the current ones. Completion (OnComplete, then
// OnPlayComplete) is raised once: after the last element, or on a skip; a tap after it finds nothing to do (an end
// inside Play, a script without lines, is reported on the next frame, once the owner has subscribed). The
// owner disposes the player: the current element stops (a line's pending steps never run against a stage that is
// gone), the subscriptions end, the speaker models are disposed and the stage it owns is destroyed with the boxes.
//
// A script that is an element of another plays as one element of it, on the same stage: the root player keeps the
// boxes, the speaker models, the current ones and the input block for the whole chain (a speaker of both scripts
// has one model, and one box and one speaker show at a time), hears the taps and the skip, and hands a tap to the
// script within while that has lines left; when it has none (or had none to play), the root moves on. Main thread
// only.
//
//     auto player = THCinematicScriptPlayer::Create(script, position, rotation);
//     player->AddOnPlayComplete([](ICinematicPlayer& done) { done.Dispose(); });
//     player->Play();

#include "cinematics/AbstractTHCinematicPlayer.h"
#include "cinematics/THCinematicStage.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar
{
class AvatarVariantData;
}
namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class THCinematicLineData;
class THCinematicScriptData;
class THCinematicScriptPlayer;

namespace UI
{
class DialogBoxUIControl;
}

// A developer hook: the app's road hears each line of a talking-head script start. Not owned.
class ITHCinematicObserver
{
public:
    virtual ~ITHCinematicObserver() = default;
    // lineIndex counts the lines of this playback from 0.
    virtual void OnLineStart(const THCinematicScriptPlayer& player, int lineIndex, const THCinematicLineData& line) = 0;
};

class THCinematicScriptPlayer final : public AbstractTHCinematicPlayer,
                                      public ICinematicPlayer,
                                      public std::enable_shared_from_this<THCinematicScriptPlayer>
{
public:
    // The engine layer of speaker models.
    static constexpr int CHARACTER_SECONDARY_LAYER = 21;

    // "cinematics.thc", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // The road's observer; null for none (the default).
    static void SetObserver(ITHCinematicObserver* observer) { s_observer = observer; }

    // A player on the stage; ownsStage: Dispose destroys the stage object (the root script's player does, a
    // script played within a script does not).
    THCinematicScriptPlayer(const THCinematicScriptData& script, AbstractTHCinematicPlayer* parent,
                            THCinematicStage& stage, bool ownsStage);
    ~THCinematicScriptPlayer() override;
    THCinematicScriptPlayer(const THCinematicScriptPlayer&) = delete;
    THCinematicScriptPlayer& operator=(const THCinematicScriptPlayer&) = delete;

    // The script's stage instantiated at that pose and a player owning it, not started; null (logged) without a
    // usable stage template.
    [[nodiscard]] static std::shared_ptr<THCinematicScriptPlayer>
    Create(const THCinematicScriptData& scriptData, Engine::Vector3 position, Engine::Quaternion rotation);

    // --- AbstractTHCinematicPlayer
    void Play() override;
    void Skip() override;
    // --- ICinematicPlayer (Dispose also serves the element player)
    [[nodiscard]] std::string CutsceneId() const override;
    int AddOnPlayComplete(ICinematicPlayer::CompleteDelegate onComplete) override;
    void RemoveOnPlayComplete(int token) override;
    void Dispose() override;

    // Hides the current box and plays the next element; completes after the last. Nothing once complete.
    void PlayNextLine();
    // A tap: the script played within this one moves on while it has lines left, else this one does.
    void Advance();
    // Taps are ignored while blocked; the tap-to-continue indicator shows exactly while they are not.
    void BlockInput(bool block);
    [[nodiscard]] bool IsInputBlocked() const;

    // The box made earlier for that template, or a new one under the stage's dialogue container (null, logged,
    // when the template makes no box).
    UI::DialogBoxUIControl*
    GetOrCreateDialogInstance(const std::shared_ptr<const Engine::ObjectTemplate>& dialogTemplate);
    // The model kept under nameKey, or a new one at the anchor of side, on CHARACTER_SECONDARY_LAYER (null, logged,
    // without a factory or when it makes nothing).
    std::shared_ptr<Avatar::Mesh::IMeshInstance>
    GetOrCreateMesh(const std::shared_ptr<Avatar::Mesh::IMeshAssembler>& meshTemplate, const std::string& nameKey,
                    Engine::Vector3 offsetPos, Engine::Vector3 offsetRot, StageSide side,
                    const std::string& npcAvatarId, std::shared_ptr<const Avatar::AvatarVariantData> variantData);

    [[nodiscard]] UI::DialogBoxUIControl* CurDialog() const;
    void CurDialog(UI::DialogBoxUIControl* dialog);
    [[nodiscard]] Engine::GameObject* CurSpeakerObject() const
    {
        return m_parentScript != nullptr ? Root().CurSpeakerObject() : m_curSpeakerObject.Get();
    }
    void CurSpeakerObject(Engine::GameObject* speaker)
    {
        if (m_parentScript != nullptr)
            return Root().CurSpeakerObject(speaker);
        m_curSpeakerObject = speaker;
    }
    // The stage; null once disposed (or destroyed by someone else).
    [[nodiscard]] THCinematicStage* Stage() const;
    // The root script player's pending onPlaybackStart, run when its first line starts.
    void SetOnPlaybackStart(std::function<void()> onPlaybackStart) { m_onPlaybackStart = std::move(onPlaybackStart); }
    [[nodiscard]] bool IsComplete() const { return m_completed; }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }
    [[nodiscard]] std::size_t DialogInstanceCount() const { return _dialogTemplateToInstance.size(); }
    [[nodiscard]] std::size_t SpeakerInstanceCount() const { return _speakerNameToInstance.size(); }
    [[nodiscard]] int LinesStarted() const { return m_linesStarted; }

    // A line player's report that its line starts (the road's hook and onPlaybackStart).
    void NoteLineStart(const THCinematicLineData& line);

private:
    void Complete();
    // OnComplete, then OnPlayComplete.
    void RaiseCompletion();
    // The root of the chain of script players this one plays in.
    [[nodiscard]] THCinematicScriptPlayer& Root();
    [[nodiscard]] const THCinematicScriptPlayer& Root() const;

    const THCinematicScriptData& _scriptData;
    THCinematicScriptPlayer* m_parentScript = nullptr;
    Engine::ObjectRef _stage;
    bool m_ownsStage = false;
    std::map<const Engine::ObjectTemplate*, Engine::ObjectRef> _dialogTemplateToInstance;
    std::map<std::string, std::shared_ptr<Avatar::Mesh::IMeshInstance>> _speakerNameToInstance;
    std::size_t _dataEnumerator = 0;
    std::shared_ptr<AbstractTHCinematicPlayer> _curPlayer;
    Core::ChList _chList;
    bool _blockInput = false;
    Engine::ObjectRef m_curDialog;
    Engine::ObjectRef m_curSpeakerObject;
    std::vector<std::pair<ICinematicPlayer::CompleteDelegate, int>> m_onPlayComplete;
    int m_nextToken = 1;
    std::function<void()> m_onPlaybackStart;
    int m_linesStarted = 0;
    bool m_completed = false;
    bool m_inPlay = false;
    bool m_completionPending = false;
    bool m_disposed = false;

    static inline ITHCinematicObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Cinematics
