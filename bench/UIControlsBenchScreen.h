#pragma once
// What a benchmark's screen of view controls stands on: the services of UIBenchServices with the template index and
// the UI manager installed, a UI element record for each full id given, the controller registered, a scene root
// that registers the controls under it and a canvas for them, on a runtime with a manual clock. The runtime is
// declared last, so the controls go while the services they leave are still installed; a screen unregisters its
// controls when it goes. Main thread only.
//
//     class ListScreen : public Bench::UIControlsBenchScreen
//     {
//     public:
//         ListScreen() : UIControlsBenchScreen(std::make_shared<BenchController>(), {}) { /* controls on Canvas */ }
//     };

#include "bench/UIBenchServices.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/manager/UIManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Bench
{

class UIControlsBenchScreen
{
public:
    // recordIds: the full element ids ("Bench_Controller.btn_0") that get a UI element record each, in order.
    UIControlsBenchScreen(std::shared_ptr<UI::Framework::IController> controller,
                          const std::vector<std::string>& recordIds)
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
        for (std::size_t n = 0; n < recordIds.size(); ++n)
        {
            Protos::Gmt::RuvadiGMTProto envelope;
            const std::string digits = std::to_string(n);
            envelope.TemplateId = "UIE_" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
            envelope.MutableUiElement().Id = recordIds[n];
            envelopes.push_back(std::move(envelope));
        }
        m_services.Templates->SetTemplates(std::move(envelopes));
        m_index->Rebuild();
        m_services.Ui->RegisterController(std::move(controller));
        auto& root = m_runtime.CreateObject("bench root");
        SceneRoot = &root.AddComponent<UI::Framework::UISceneRoot>();
        auto& canvas = m_runtime.CreateObject("canvas");
        Canvas = &canvas;
        canvas.AddComponent<Engine::Canvas>();
    }
    ~UIControlsBenchScreen() { SceneRoot->UnregisterUIControls(); }
    UIControlsBenchScreen(const UIControlsBenchScreen&) = delete;
    UIControlsBenchScreen& operator=(const UIControlsBenchScreen&) = delete;

    // The engine's frame, then the update pass.
    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
        m_services.Loop->Frame();
    }
    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] UIBenchServices& Services() { return m_services; }

    UI::Framework::UISceneRoot* SceneRoot = nullptr;
    Engine::GameObject* Canvas = nullptr;

private:
    UIBenchServices m_services;
    std::shared_ptr<UI::Framework::UIElementProtoIndex> m_index =
        std::make_shared<UI::Framework::UIElementProtoIndex>();
    Core::Singleton<UI::Framework::IUIElementProtoIndex>::Restore m_indexSwap =
        Core::Singleton<UI::Framework::IUIElementProtoIndex>::Temp(m_index);
    Core::Singleton<UI::Framework::IUIManager>::Restore m_managerSwap =
        Core::Singleton<UI::Framework::IUIManager>::Temp(m_services.Ui);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

} // namespace Ruvadi::Bench
