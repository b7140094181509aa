#pragma once
// The onboarding's two content documents: the sequence asset ("contacts/AbiOnboardingSequence.json": the step kinds
// in the order they are shown) and the manual-permission list ("contacts/ManualPermissionInfoList.json"). Both are
// read strictly: an unknown step kind, a member of the wrong type, an unknown permission type or a version range
// whose minimum exceeds its maximum is an error naming the document, and nothing of it is used. Main thread.
//
//     auto sequence = AbiOnboardingContent::ReadSequence(runtime, &error);
//     auto permissions = AbiOnboardingContent::ReadManualPermissionInfoList(runtime, &error);

#include "contacts/import/AbiOnboardingSequenceData.h"
#include "contacts/import/ManualPermissionInfoList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiOnboardingContent
{
public:
    AbiOnboardingContent() = delete;

    static constexpr std::string_view kSequenceKey = "contacts/AbiOnboardingSequence";
    static constexpr std::string_view kManualPermissionInfoListKey = "contacts/ManualPermissionInfoList";

    // From the runtime's content; none, with the reason in `error`, when it is missing or malformed.
    [[nodiscard]] static std::shared_ptr<const AbiOnboardingSequenceData> ReadSequence(Ruvadi::Engine::Runtime& runtime,
                                                                                       std::string* error);
    [[nodiscard]] static std::shared_ptr<const ManualPermissionInfoList>
    ReadManualPermissionInfoList(Ruvadi::Engine::Runtime& runtime, std::string* error);

    // The same from a document's text; `file` names it in errors.
    [[nodiscard]] static std::shared_ptr<const AbiOnboardingSequenceData>
    ParseSequence(std::string_view text, std::string_view file, std::string* error);
    [[nodiscard]] static std::shared_ptr<const ManualPermissionInfoList>
    ParseManualPermissionInfoList(std::string_view text, std::string_view file, std::string* error);
};

} // namespace Corvane::Platform::AddressBookImport::Internal
