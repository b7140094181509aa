/*
 * Reads the completed tutorials out of the player settings and adds to them, one change at a time.
 * CompleteTutorials wraps its work in a job on the shared queue; RunNext takes jobs from the
 * front, and each job calls the function it was given when it ends, which leads back to RunNext.
 * Both public methods read through ReadSettings, so a read whose result is not SUCCESS fails them
 * with the same text.
 */
#include "social/client/OnboardingService.h"

#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ISocialService.h"
#include "social/client/FutureChain.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using TutorialType = IOnboardingService::TutorialType;

Promises::ExceptionPtr Failure(const char* what, auto result)
{
    return Promises::MakeException<std::runtime_error>(std::string(what) + Ruvadi::Protocol::EnumNameOrNumber(result));
}

// The player's settings on a SUCCESS read (an absent record reads as an empty one), else the read's failure.
Promises::Future<Protos::PlayerSettingsProto> ReadSettings(ISocialService& socialService)
{
    return Internal::ContinueWith<Protos::PlayerSettingsProto>(
        socialService.GetPlayerSettings(),
        [](const Protos::GetPlayerSettingsOutProto& reply, Promises::Promise<Protos::PlayerSettingsProto>& done)
        {
            if (reply.Result != Protos::GetPlayerSettingsOutProto::Types::Result::SUCCESS)
                done.CompleteFailed(Failure("Failed to get player settings with result: ", reply.Result));
            else
                done.CompleteSucceeded(reply.Settings.Get());
        });
}
} // namespace

// This read does not wait in the queue, so a call made while a CompleteTutorials job is between
// its read and its save can still return the list without the new tutorials.
Promises::Future<std::vector<TutorialType>> OnboardingService::GetCompletedTutorials()
{
    return Internal::ContinueWith<std::vector<TutorialType>>(
        ReadSettings(_socialService),
        [](const Protos::PlayerSettingsProto& settings, Promises::Promise<std::vector<TutorialType>>& done)
        { done.CompleteSucceeded(settings.CompletedTutorials); });
}

Promises::Future<> OnboardingService::CompleteTutorials(std::span<const TutorialType> tutorials)
{
    if (tutorials.empty())
        return Promises::PromiseUtil::GetSucceededFuture();
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    // The job may start long after this call has returned, so it copies the span's elements into
    // wanted instead of keeping the span.
    m_queue->Waiting.push_back(
        [&socialService = _socialService, wanted = std::vector<TutorialType>(tutorials.begin(), tutorials.end()),
         promise](std::function<void()> done) mutable
        {
            // Ends this job: the caller's future first, then the next queued call.
            auto finish = [promise, done](Promises::ExceptionPtr error) mutable
            {
                if (error)
                    promise.CompleteFailed(std::move(error));
                else
                    promise.CompleteSucceeded();
                done();
            };
            ReadSettings(socialService)
                .OnSucceeded(
                    [&socialService, wanted, finish](const Protos::PlayerSettingsProto& read) mutable
                    {
                        // The save sends a whole record, so the copy carries the other settings
                        // along unchanged.
                        auto settings = read;
                        auto& completed = settings.CompletedTutorials;
                        bool added = false;
                        for (const auto tutorial : wanted)
                        {
                            // Searching the growing list also drops repeats within wanted: with A
                            // completed and A, B, B wanted, only the first B is appended.
                            if (std::find(completed.begin(), completed.end(), tutorial) != completed.end())
                                continue;
                            completed.push_back(tutorial);
                            added = true;
                        }
                        // Without a new tutorial no save is sent, but finish must still run, or
                        // the queue would stop at this job.
                        if (!added)
                        {
                            finish(nullptr);
                            return;
                        }
                        socialService.SetPlayerSettings(std::move(settings))
                            .OnSucceeded(
                                [finish](const Protos::SavePlayerSettingsOutProto& reply) mutable
                                {
                                    if (reply.Result != Protos::SavePlayerSettingsOutProto::Types::Result::SUCCESS)
                                        finish(Failure("Failed to save player settings with result: ", reply.Result));
                                    else
                                        finish(nullptr);
                                })
                            .OnFailed([finish](const Promises::ExceptionPtr& error) mutable { finish(error); })
                            .Dispose();
                    })
                .OnFailed([finish](const Promises::ExceptionPtr& error) mutable { finish(error); })
                .Dispose();
        });
    // Running stays true until RunNext finds the queue empty, so a call made meanwhile only
    // appends its job. Starting it here would let two rounds of read and save overlap.
    if (!m_queue->Running)
        RunNext(m_queue);
    return future;
}

void OnboardingService::RunNext(const std::shared_ptr<Queue>& queue)
{
    if (queue->Waiting.empty())
    {
        queue->Running = false;
        return;
    }
    queue->Running = true;
    // The job leaves the queue before it runs: one that ends at once calls RunNext again from
    // inside job, which must find the next job at the front, not this one.
    auto job = std::move(queue->Waiting.front());
    queue->Waiting.pop_front();
    // The callback holds the queue weakly, so a job that ends after the queue has gone starts
    // nothing.
    job(
        [weak = std::weak_ptr<Queue>(queue)]
        {
            if (auto live = weak.lock())
                RunNext(live);
        });
}

} // namespace Corvane::Platform::SocialClientApis
