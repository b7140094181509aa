#pragma once
// A button's audio handler: runs its list on every click of the button on its own object, never on a lifecycle
// moment, whatever its authored condition. The button is the one on its object when it is made, or, when a screen
// document places the handler before the screen's view binds the button to the node, the one there before its first
// frame. Without a button it plays nothing. Main thread only.
//
//     object.AddComponent<Engine::Button>();
//     object.AddComponent<UIButtonAudioActionHandler>().SetAudioActions(tapList);

#include "cinematics/audio/api/BasicAudioActionHandler.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class Button;
}

namespace Ruvadi::Cinematics::Audio
{

class UIButtonAudioActionHandler : public BasicAudioActionHandler
{
public:
    [[nodiscard]] Engine::Button* ButtonOf() const { return button; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override {}
    void OnDisable() override { Engine::RoutineHost::OnDisable(); }
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void Listen();

    Engine::Button* button = nullptr;
    std::uint64_t m_clickListener = 0;
};

} // namespace Ruvadi::Cinematics::Audio
