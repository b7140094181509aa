#pragma once
// The toast, error-toast and modal boxes as the store screens' template holds them: their layout documents shown on
// a phone screen, with a scheduler and a queue beside them, for the services' tests.

#include "economy/storescreens/helpers/ModalService.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/helpers/ToastModalQueue.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Helper::Modals::Testing
{

class HelperBoxes : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    static constexpr double kFrame = 1.0 / 30;

    void SetUp() override
    {
        Toasts::ToastService::AddLayoutTypes();
        Modals::ModalService::AddLayoutTypes();
        LayoutScreenTest::SetUp();
        auto& host = Runtime->CreateObject("store_screens_helpers");
        Sched = &host.AddComponent<Scheduler::Scheduler>();
        Queue = std::make_unique<ToastModalQueue::ToastModalQueue>([this] { return Runtime->GameTime(); });
        Queue->Init(*Sched);
    }
    void TearDown() override
    {
        Queue.reset();
        LayoutScreenTest::TearDown();
    }

    // Past the queue's hold of the first seconds.
    void SkipStartup()
    {
        while (Runtime->GameTime() < 16.0)
            Frame(1.0);
    }
    void Frames(double seconds)
    {
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)); i < n; ++i)
            Frame(kFrame);
    }
    // The box's document built as a root object: each box has its own screen canvas, drawn over the screens.
    Ruvadi::Engine::GameObject* ShowBox(std::string_view key)
    {
        std::string error;
        const auto document = Ruvadi::Engine::LayoutContent::Load(*Runtime, key, &error);
        if (document == nullptr)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return &document->Instantiate(*Runtime);
    }
    template <typename T> T* Part(Ruvadi::Engine::GameObject& root, std::string_view path)
    {
        return Ruvadi::Engine::LayoutPaths::Find<T>(root, path);
    }

    Scheduler::Scheduler* Sched = nullptr;
    std::unique_ptr<ToastModalQueue::ToastModalQueue> Queue;
};

} // namespace Corvane::Helper::Modals::Testing
