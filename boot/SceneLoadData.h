#pragma once
// One request to the scene manager: the scenes to show (the first is the main one), whether the loading screen
// covers the change, the actions to run in order when they are up, and an asset list loaded with the first scene and
// tied to it. The constructors' action, when given, is the first of the completion actions.

#include "boot/CompletionActions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Boot
{

struct SceneLoadData
{
    SceneLoadData(std::vector<std::string> sceneNames, bool showLoadingScreen, std::function<void()> onLoaded = {},
                  std::shared_ptr<Content::IAssetList> assetList = {})
        : SceneNames(std::move(sceneNames)), ShowLoadingScreen(showLoadingScreen), OnLoaded(std::move(onLoaded)),
          AssetList(std::move(assetList))
    {
    }
    SceneLoadData(std::string sceneName, bool showLoadingScreen, std::function<void()> onLoaded = {},
                  std::shared_ptr<Content::IAssetList> assetList = {})
        : SceneLoadData(std::vector<std::string>{std::move(sceneName)}, showLoadingScreen, std::move(onLoaded),
                        std::move(assetList))
    {
    }

    std::vector<std::string> SceneNames;
    bool ShowLoadingScreen = false;
    CompletionActions OnLoaded;
    std::function<void()> OnLoadingSceneLoaded; // set after construction
    std::shared_ptr<Content::IAssetList> AssetList;
};

} // namespace Ruvadi::Boot
