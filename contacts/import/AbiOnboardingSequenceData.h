#pragma once
// The onboarding sequence asset: the step screens in the order they are shown, each an object template whose root
// carries an AbiOnboardingStep. Read from its content document by AbiOnboardingContent.

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

struct AbiOnboardingStepData
{
    std::string Name; // the step kind, for log lines ("InitialOnboardingStep")
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> StepTemplate;
};

struct AbiOnboardingSequenceData
{
    std::vector<AbiOnboardingStepData> OnboardingSequenceSteps;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
