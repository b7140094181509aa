#include "roads/dev/PopupSampleRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/PopupScreensWatch.h"

#include <algorithm>
#include <string>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[popup-sample]";

// A sample that pushes a screen waits for its scene: the hold counts only the frames with nothing loading.
bool SceneManagerIsBusy()
{
    return Core::Singleton<Boot::ISceneManager>::Require().IsBusy();
}

} // namespace

void PopupSampleRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.PopupSample.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<PopupSampleRoad>();
    const auto& rows = PopupSampleRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&options](const PopupSampleRow& r) { return r.Name == options.PopupSample; });
    if (row != rows.end())
        road.m_name = row->Name;
}

void PopupSampleRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForLanding:
        if (!LandedAndSettled(0) || SceneManagerIsBusy())
            break;
        m_settledFrames = PopupScreensShown::Now().MapPrompt ? 0 : m_settledFrames + 1;
        if (m_settledFrames >= kPromptsSettleFrames)
            Open();
        break;
    case Step::Hold:
        if (!SceneManagerIsBusy() && ++m_heldFrames >= kHoldFrames)
            Finish();
        break;
    }
}

void PopupSampleRoad::Open()
{
    const auto& rows = PopupSampleRows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [this](const PopupSampleRow& r) { return r.Name == m_name; });
    if (m_name.empty() || row == rows.end())
    {
        // The option's words and the table are kept together by a test; a word without a row ends here.
        Finish("no sample of that name");
        return;
    }
    row->Open();
    m_openedAtFrame = GetRuntime().FrameCount();
    AppLog().Info("popup-sample: {0} opened at frame {1}", m_name, m_openedAtFrame);
    m_step = Step::Hold;
}

} // namespace Ruvadi::App
