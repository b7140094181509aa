#include "contacts/import/AbiOnboardingContent.h"

#include "contacts/common/ContentDocumentReader.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/PhoneScreenTemplates.h"
#include "core/Format.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using nlohmann::json;

constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
constexpr int kMaxNesting = 8;
// Entries of one list: far beyond what a real list holds, low enough that a damaged file cannot fill memory.
constexpr std::size_t kMaxEntries = 256;

// The shared strict reader with this library's permission type and instruction lists.
class Reader : public ContentDocumentReader
{
public:
    explicit Reader(std::string_view file) : ContentDocumentReader(file, kMaxEntries) {}

    void Type(const json& object, std::string_view path, PermissionType& out)
    {
        std::string name;
        Text(object, "PermissionType", path, name);
        if (Failed())
            return;
        if (name == "READ_CONTACTS")
            out = PermissionType::READ_CONTACTS;
        else
            Fail(Ruvadi::Core::Format("{0}.PermissionType", path), Ruvadi::Core::Format("unknown \"{0}\"", name));
    }

    std::vector<ManualPermissionInstruction> Instructions(const json& entry, std::string_view path)
    {
        std::vector<ManualPermissionInstruction> instructions;
        const json* list = List(entry, "Instructions", path);
        if (list == nullptr)
            return instructions;
        for (std::size_t i = 0; i < list->size() && !Failed(); ++i)
        {
            const std::string at = Ruvadi::Core::Format("{0}.Instructions[{1}]", path, i);
            const json& item = (*list)[i];
            if (!OnlyMembers(item, at, {"InstructionSprite", "InstructionTextKey"}))
                break;
            ManualPermissionInstruction instruction;
            Text(item, "InstructionSprite", at, instruction.InstructionSprite);
            Text(item, "InstructionTextKey", at, instruction.InstructionTextKey);
            if (instruction.InstructionTextKey.empty())
                Fail(at, "no InstructionTextKey");
            instructions.push_back(std::move(instruction));
        }
        return instructions;
    }
};

struct StepKind
{
    std::string_view Name;
    std::shared_ptr<Ruvadi::Engine::ObjectTemplate> (*Make)();
};

constexpr std::array<StepKind, 4> kStepKinds = {{
    {"InitialOnboardingStep", &AbiScreenTemplates::InitialOnboardingStep},
    {"PermissionOnboardingStep", &AbiScreenTemplates::PermissionOnboardingStep},
    {"DiscoverabilityOnboardingStep", &AbiScreenTemplates::DiscoverabilityOnboardingStep},
    {"PhoneNumberOnboardingStep", &PhoneScreenTemplates::PhoneNumberOnboardingStep},
}};

} // namespace

std::shared_ptr<const AbiOnboardingSequenceData>
AbiOnboardingContent::ParseSequence(std::string_view text, std::string_view file, std::string* error)
{
    Reader reader(file);
    auto parsed = Ruvadi::Engine::JsonFields::ParseObject(text, kMaxNesting);
    auto sequence = std::make_shared<AbiOnboardingSequenceData>();
    if (!parsed.Error.empty())
        reader.Fail("document", parsed.Error);
    else if (reader.OnlyMembers(parsed.Value, "document", {"OnboardingSequenceSteps"}))
    {
        if (const json* steps = reader.List(parsed.Value, "OnboardingSequenceSteps", "document"))
            for (std::size_t i = 0; i < steps->size() && !reader.Failed(); ++i)
            {
                const std::string at = Ruvadi::Core::Format("OnboardingSequenceSteps[{0}]", i);
                const json& step = (*steps)[i];
                if (!step.is_string())
                {
                    reader.Fail(at, "not a text");
                    break;
                }
                const auto name = step.get<std::string>();
                const auto kind = std::find_if(kStepKinds.begin(), kStepKinds.end(),
                                               [&](const StepKind& known) { return known.Name == name; });
                if (kind == kStepKinds.end())
                {
                    reader.Fail(at, Ruvadi::Core::Format("unknown step \"{0}\"", step.get<std::string>()));
                    break;
                }
                sequence->OnboardingSequenceSteps.push_back(
                    {.Name = std::string(kind->Name), .StepTemplate = kind->Make()});
            }
    }
    if (reader.Failed())
    {
        if (error != nullptr)
            *error = reader.Error();
        return nullptr;
    }
    return sequence;
}

std::shared_ptr<const ManualPermissionInfoList>
AbiOnboardingContent::ParseManualPermissionInfoList(std::string_view text, std::string_view file, std::string* error)
{
    Reader reader(file);
    auto parsed = Ruvadi::Engine::JsonFields::ParseObject(text, kMaxNesting);
    auto list = std::make_shared<ManualPermissionInfoList>();
    if (!parsed.Error.empty())
        reader.Fail("document", parsed.Error);
    else if (reader.OnlyMembers(parsed.Value, "document", {"PermissionInfoList", "AndroidInfoList", "IosInfoList"}))
    {
        const json& root = parsed.Value;
        if (const json* infos = reader.List(root, "PermissionInfoList", "document"))
            for (std::size_t i = 0; i < infos->size() && !reader.Failed(); ++i)
            {
                const std::string at = Ruvadi::Core::Format("PermissionInfoList[{0}]", i);
                const json& item = (*infos)[i];
                if (!reader.OnlyMembers(item, at, {"PermissionType", "TitleKey", "DescriptionKey"}))
                    break;
                PermissionInfo info;
                reader.Type(item, at, info.PermissionType);
                reader.Text(item, "TitleKey", at, info.TitleKey);
                reader.Text(item, "DescriptionKey", at, info.DescriptionKey);
                list->PermissionInfoList.push_back(std::move(info));
            }
        if (const json* android = reader.List(root, "AndroidInfoList", "document"))
            for (std::size_t i = 0; i < android->size() && !reader.Failed(); ++i)
            {
                const std::string at = Ruvadi::Core::Format("AndroidInfoList[{0}]", i);
                const json& item = (*android)[i];
                if (!reader.OnlyMembers(
                        item, at, {"PermissionType", "IsDefault", "minOsVersion", "maxOsVersion", "Instructions"}))
                    break;
                AndroidManualPermissionInfo info;
                reader.Type(item, at, info.PermissionType);
                reader.Bool(item, "IsDefault", at, info.IsDefault);
                reader.Int(item, "minOsVersion", at, info.minOsVersion);
                reader.Int(item, "maxOsVersion", at, info.maxOsVersion);
                if (!reader.Failed() && info.minOsVersion > info.maxOsVersion)
                    reader.Fail(at, "minOsVersion above maxOsVersion");
                info.Instructions = reader.Instructions(item, at);
                list->AndroidInfoList.push_back(std::move(info));
            }
        if (const json* ios = reader.List(root, "IosInfoList", "document"))
            for (std::size_t i = 0; i < ios->size() && !reader.Failed(); ++i)
            {
                const std::string at = Ruvadi::Core::Format("IosInfoList[{0}]", i);
                const json& item = (*ios)[i];
                if (!reader.OnlyMembers(item, at, {"PermissionType", "IsDefault", "OsVersions", "Instructions"}))
                    break;
                IosManualPermissionInfo info;
                reader.Type(item, at, info.PermissionType);
                reader.Bool(item, "IsDefault", at, info.IsDefault);
                if (const json* versions = reader.List(item, "OsVersions", at))
                    for (const auto& version : *versions)
                    {
                        if (!version.is_string())
                        {
                            reader.Fail(at + ".OsVersions", "not a text");
                            break;
                        }
                        info.OsVersions.push_back(version.get<std::string>());
                    }
                info.Instructions = reader.Instructions(item, at);
                list->IosInfoList.push_back(std::move(info));
            }
    }
    if (reader.Failed())
    {
        if (error != nullptr)
            *error = reader.Error();
        return nullptr;
    }
    return list;
}

std::shared_ptr<const AbiOnboardingSequenceData> AbiOnboardingContent::ReadSequence(Ruvadi::Engine::Runtime& runtime,
                                                                                    std::string* error)
{
    const auto text = ContentDocumentReader::ContentText(runtime, kSequenceKey, kMaxDocumentBytes, error);
    if (!text)
        return nullptr;
    return ParseSequence(*text, std::string(kSequenceKey) + ".json", error);
}

std::shared_ptr<const ManualPermissionInfoList>
AbiOnboardingContent::ReadManualPermissionInfoList(Ruvadi::Engine::Runtime& runtime, std::string* error)
{
    const auto text =
        ContentDocumentReader::ContentText(runtime, kManualPermissionInfoListKey, kMaxDocumentBytes, error);
    if (!text)
        return nullptr;
    return ParseManualPermissionInfoList(*text, std::string(kManualPermissionInfoListKey) + ".json", error);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
