/*
 * Registers a scene whose builder runs when the scene is built, not at registration. The builder
 * makes a root object, builds the layout document under it, and then adds the button groups and
 * the portrait script to nodes found by path. Parts that are absent are skipped, so the scene
 * still comes up with what was found. The portrait is fetched later, when the script starts.
 */
#include "standin/UiSampleScene.h"

#include "app/common/AppLog.h"
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/controls/ButtonInGroup.h"
#include "ui/framework/controls/SimpleColorSwapButtonGroup.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/controls/UISceneRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;

constexpr Engine::Color Rgb(int r, int g, int b)
{
    return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                         1.0f);
}

// Downloads the signed-in player's portrait into the picture of its object once the scene runs.
class PortraitScript final : public Engine::Component
{
public:
    // The script has no fields, so a fresh instance is a complete copy.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<PortraitScript>();
    }

protected:
    void Start() override
    {
        auto* image = Owner().GetComponent<Engine::Image>();
        // The player id is read once, at start. With no picture component or no player id, the
        // picture stays as the document drew it.
        const std::optional<std::string> playerId = Core::Singleton<State::IPlayerManager>::Require().PlayerId();
        if (image == nullptr || !playerId)
            return;
        const std::string url = Framework::UIAssetLoadHelper::GetAvatarPortraitURL(*playerId);
        if (!url.empty())
            Framework::UIControlHelper::DownloadAndApplyTexture(url, *image);
    }
};

// The group below the node at path: each listed child a tab whose button selects it and whose picture it tints.
void AddGroup(Engine::GameObject& document, const char* path, const std::vector<std::string>& tabs,
              Engine::Color selected, Engine::Color unselected)
{
    // Paths are looked up from the document's root for the group, but from the group's node for
    // its tabs.
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
    if (node == nullptr)
        return;
    std::vector<std::shared_ptr<Framework::ButtonInGroup>> entries;
    for (const std::string& tab : tabs)
    {
        Engine::GameObject* object = Engine::LayoutPaths::FindObject(*node, tab);
        // A missing tab is left out and the later ones move up: without "Tab2", "Tab3" becomes
        // entry 1.
        if (object == nullptr)
            continue;
        Framework::ButtonInGroupParts parts;
        // The button and the picture are held by weak references, so the group does not keep the
        // tab's components alive.
        parts.Buttons.push_back(Engine::MakeWeakRef(object->GetComponent<Engine::Button>()));
        parts.Images.push_back(Engine::MakeWeakRef(object->GetComponent<Engine::Image>()));
        entries.push_back(std::make_shared<Framework::ButtonInGroup>(std::move(parts)));
    }
    auto& group = node->AddComponent<Framework::SimpleColorSwapButtonGroup>(selected, unselected);
    group.SetInitButtons(std::move(entries));
    // Index 0 is the first tab that was found, which need not be the first one listed.
    group.SetDefaultIndex(0);
    // The path doubles as the element name: "grp_tabs" gives "UISample_Controller.grp_tabs", the
    // same names that UiSampleController uses for its id and its element. A change on one side
    // needs the same change on the other.
    group.SetId(std::string("UISample_Controller.") + path);
}

void Build(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& root = runtime.CreateObject(std::string(UiSampleScene::kScene) + "Root", &scene);
    // The root is switched off before it gets components or children, so they are added under an
    // inactive object. Build does not switch it on again.
    root.SetActive(false);
    root.AddComponent<Framework::UISceneRoot>();
    // The scene root is already in place at this point, so a run without content still gets a
    // scene with its root, only without the document.
    if (runtime.App().ContentPath.empty()) // the engine's own tests run without a content folder
        return;
    Engine::GameObject* document = Boot::BuiltInScenes::BuildDocument(runtime, root, UiSampleScene::kDocument);
    if (document == nullptr)
        return;
    AddGroup(*document, UiSampleScene::kTabsPath, {"Tab1", "Tab2", "Tab3"}, Rgb(255, 200, 0), Rgb(90, 90, 90));
    // Both colours are the same, so this single tab looks alike whether it is selected or not.
    AddGroup(*document, UiSampleScene::kLockedPath, {"Tab1"}, Rgb(200, 0, 200), Rgb(200, 0, 200));
    if (Engine::GameObject* portrait = Engine::LayoutPaths::FindObject(*document, UiSampleScene::kPortraitPath))
        portrait->AddComponent<PortraitScript>();
}

} // namespace

void UiSampleScene::Register(Engine::Runtime& runtime)
{
    // The builder and the content address must use the same scene name: the prefixed address
    // registered below resolves to the name under which this builder is stored.
    runtime.RegisterSceneBuilder(std::string(kScene),
                                 [](Engine::Runtime& engine, Engine::Scene& scene) { Build(engine, scene); });
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(kScene),
                                    std::string(kScene));
}

} // namespace Ruvadi::App
