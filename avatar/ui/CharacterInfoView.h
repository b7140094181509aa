#pragma once
// The character info screen's template on its scene's document (ui/scenes/CharacterInfo.layout): the view controls
// of "Char_Info_Controller" (back and step buttons, level, shard count, the locked panel and its call to
// action) and the character-scoped texts of the shown hero's entry (name, secondary name, health, attack and
// defense), with the model stage that puts the three hero models at their slots. A document without a node the
// view names goes on without that control, with one error naming the node. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::UI
{

class CharacterInfoView
{
public:
    static constexpr const char* kDocument = "ui/scenes/CharacterInfo.layout";
    static constexpr const char* kSceneName = "CharacterInfo";
    static constexpr const char* kModelStage = "CharacterInfoModels";

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Avatar::UI
