#pragma once
// What a benchmark's screen of view controls reaches through the locator: a frame loop the benchmark drives, every
// condition holding, a template store, and a UI manager whose registries are the elements' registry. The UI
// manager is not installed as IUIManager: a benchmark installs it, or a wrapper of it, itself. Declare it before
// the runtime that holds the controls, so that the controls go while these are still installed.

#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <memory>

namespace Ruvadi::Bench
{

struct UIBenchServices
{
    std::shared_ptr<UI::Framework::Testing::ReadableFrameLoop> Loop =
        std::make_shared<UI::Framework::Testing::ReadableFrameLoop>();
    std::shared_ptr<State::Rules::GmtStore> Templates = std::make_shared<State::Rules::GmtStore>();
    std::shared_ptr<UI::Framework::UIManager> Ui =
        std::make_shared<UI::Framework::UIManager>(UI::Framework::UIManager::Options{});

private:
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(Loop);
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(std::make_shared<UI::Framework::Testing::TableConditions>());
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    Core::Singleton<UI::Framework::IElementRegistry>::Restore m_registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(Ui->Registries());
};

} // namespace Ruvadi::Bench
