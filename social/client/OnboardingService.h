#pragma once
// IOnboardingService over an ISocialService (not owned). Marking tutorials complete is a read, add and save of the
// whole player settings; the calls of one service object are queued, each starting once the one before has ended,
// so overlapping calls lose no tutorial. Failures: "Failed to get player settings with result: {0}" and "Failed to
// save player settings with result: {0}" (the result's name); transport failures pass through. Main thread only.

#include "social/client/IOnboardingService.h"

#include <deque>
#include <functional>
#include <memory>

namespace Corvane::Platform::SocialClientApis
{

class ISocialService;

class OnboardingService final : public IOnboardingService
{
public:
    // The social service outlives the onboarding service and its calls.
    explicit OnboardingService(ISocialService& socialService) : _socialService(socialService) {}

    Promises::Future<std::vector<TutorialType>> GetCompletedTutorials() override;
    Promises::Future<> CompleteTutorials(std::span<const TutorialType> tutorials) override;

private:
    // The CompleteTutorials calls waiting for their turn; a job calls its done function when it has ended.
    struct Queue
    {
        bool Running = false;
        std::deque<std::function<void(std::function<void()> done)>> Waiting;
    };
    static void RunNext(const std::shared_ptr<Queue>& queue);

    ISocialService& _socialService;
    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
};

} // namespace Corvane::Platform::SocialClientApis
