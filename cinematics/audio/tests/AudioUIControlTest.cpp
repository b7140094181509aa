/*
 * Plays keys on a UI audio element and checks which action lists reach the audio manager, and for
 * which object. Element and control are tied by the id "Popup_Controller.audio_controller", the
 * control picks a list by its key, and the list runs on a later frame. A recording manager in the
 * singleton slot notes each event with the name of its target.
 */
#include "cinematics/audio/ui/AudioUIControl.h"

#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "core/Singleton.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

class ReceiverOn final : public IAudioReceiver
{
public:
    explicit ReceiverOn(Engine::GameObject& owner) : m_owner(owner) {}
    // A const method can hand out a mutable pointer here because constness does not reach through
    // a reference member.
    [[nodiscard]] Engine::GameObject* Owner() const override { return &m_owner; }
    [[nodiscard]] bool IsActivelyListening() const override { return true; }
    void Register() override {}
    void Deregister() override {}
    [[nodiscard]] std::uint64_t InstanceID() const override { return 1; }

private:
    Engine::GameObject& m_owner;
};

// Lists as the scene receiver runs them, with the object their Self entries act on.
class RecordingAudio final : public Testing::QuietAudioManager
{
public:
    [[nodiscard]] IAudioReceiver* MostRecentActiveReceiver() const override { return Receiver.get(); }
    // The target is asked of the handler for each node, so the record shows what a Self entry
    // resolves to, for example "Play_Open@popup audio", or "@none" when the handler gives no
    // object.
    void ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler) override
    {
        for (const auto& node : list.audioActions)
        {
            const Engine::GameObject* self = handler->GetActionTarget(*this, node);
            Played.push_back(node.ActionContext()->Name() + "@" + (self != nullptr ? self->Name() : "none"));
        }
    }
    std::unique_ptr<ReceiverOn> Receiver;
    std::vector<std::string> Played;
};

std::shared_ptr<const AudioActionList> Posting(const std::string& event)
{
    auto list = std::make_shared<AudioActionList>();
    list->audioActions.emplace_back(AudioEventActionContext::Named(event));
    return list;
}

TEST(AudioUIControl, PlaysTheFirstListOfExactlyTheKeyForItsObjectEachTimeAndNothingElse)
{
    RecordingAudio audio;
    // Kept in a local so that the manager fills the slot for the whole test; as it is declared
    // after audio, it is released before audio goes away.
    const auto slot = Core::Singleton<IAudioManager>::Temp(audio);
    UI::Framework::Testing::ControlScene scene;
    Engine::GameObject& soundEngine = scene.Object("SoundEngineInitializer");
    soundEngine.AddComponent<SceneReceiverAudioActionHandler>();
    audio.Receiver = std::make_unique<ReceiverOn>(soundEngine);
    auto element = scene.Make<UI::Framework::AudioElement>("Popup_Controller", "audio_controller");
    auto& control = scene.Object("popup audio").AddComponent<AudioUIControl>();
    // The two "open" entries show that the first one wins, "Open" that case matters, and "silent"
    // that an entry may hold no list.
    control.SetAudioEvents({{"Open", Posting("Play_Upper_Open")},
                            {"open", Posting("Play_Open")},
                            {"open", Posting("Play_Second_Open")},
                            {"silent", nullptr}});
    control.SetId("Popup_Controller.audio_controller");
    ASSERT_TRUE(control.Register(false));

    const auto frame = [&scene]
    {
        scene.Clock().Advance(1.0 / 30);
        scene.Runtime().Tick();
    };
    // Of the seven keys only the two "open" play, one record each. "silent" finds an entry without
    // a list, and the others match no key.
    for (const char* key : {"open", "open", "OPEN", "silent", "", "   ", "close"})
        element->Play(key);
    EXPECT_TRUE(audio.Played.empty()) << "played a frame later, through the scene receiver";
    frame();
    // The target is the control's own object, not SoundEngineInitializer, where the handler sits.
    EXPECT_EQ(audio.Played, (std::vector<std::string>{"Play_Open@popup audio", "Play_Open@popup audio"}));
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
