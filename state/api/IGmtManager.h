#pragma once
// The game-master templates by kind and name: the complete set the server gave, kept on the device between runs.
// A template's key is its kind's id prefix, "_" and its name. Installed at boot as Singleton<IGmtManager>; main
// thread only.
//
//     const auto* settings = Singleton<IGmtManager>::Require().TryGet<ClientSettingsProto>("ClientSettings");
//     const auto& must = Singleton<IGmtManager>::Require().Get<TaskProto>("WalkTenKm");  // throws when absent
//     const auto held = Singleton<IGmtManager>::Require().Find<TaskProto>("WalkTenKm");  // the reason, as a value
//     if (!held)
//         s_log.Warning("{0}", held.Error().Message);
//
// The set is the server's data, so a template may hold a payload of another kind than its id's prefix names:
// Find reports that as an error value, TryGet reads it as absent (logged at Warning), and Get, whose caller needs
// the entry, throws StateNotFoundError with Find's reason.

#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "state/api/GmtList.h"
#include "state/api/MessageName.h"
#include "state/api/StateNotFoundError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State
{

// A template id in its two parts, the kind's prefix and the name, looked up without joining them.
struct TemplateKey
{
    std::string_view Prefix;
    std::string_view Name;
};

class IGmtManager
{
public:
    virtual ~IGmtManager() = default;

    // The envelope held under its full template id, or null.
    [[nodiscard]] virtual const Protos::Gmt::RuvadiGMTProto* FindTemplate(std::string_view templateId) const = 0;
    // The envelope held under prefix, "_" and name, or null.
    [[nodiscard]] virtual const Protos::Gmt::RuvadiGMTProto* FindTemplate(TemplateKey key) const = 0;
    // The envelopes whose payload is exactly of type, in template id order; built once per change of the set.
    [[nodiscard]] virtual std::shared_ptr<const GmtEnvelopeList> GetAllOf(const Protocol::MessageInfo& type) const = 0;
    [[nodiscard]] virtual std::vector<std::int32_t> DebugGetExperimentList() const = 0;
    virtual void DebugDownloadGmts() = 0;
    // The templates held, and the batch of the download they came from (0 when they came from no download).
    [[nodiscard]] virtual std::size_t Count() const = 0;
    [[nodiscard]] virtual std::int64_t BasisBatchId() const = 0;

    // The payload of the template of kind T named id: null when there is none or it carries no payload; an
    // InvalidInput error naming both kinds when the template under that key holds a payload of another kind.
    template <class T> [[nodiscard]] Core::Result<const T*> Find(std::string_view id) const
    {
        const auto prefix = PrefixOf<T>();
        if (!prefix)
            return static_cast<const T*>(nullptr);
        const auto* envelope = FindTemplate(TemplateKey{*prefix, id});
        if (envelope == nullptr)
            return static_cast<const T*>(nullptr);
        const auto payload = Protos::Gmt::OneofMessage(*envelope);
        if (!payload)
            return static_cast<const T*>(nullptr);
        const auto* typed = payload->template As<T>();
        if (typed == nullptr)
            return Core::Result<const T*>::Fail(Core::ErrorCode::InvalidInput,
                                                Core::Format("template '{0}' holds a {1}, not a {2}",
                                                             envelope->TemplateId, SimpleName(*payload->Type),
                                                             SimpleName(T::kMessageInfo)));
        return typed;
    }
    // As Find, with a payload of another kind read as absent and logged.
    template <class T> [[nodiscard]] const T* TryGet(std::string_view id) const
    {
        auto found = Find<T>(id);
        if (found)
            return *found;
        LookupLog().Warning("{0}; read as absent", found.Error().Message);
        return nullptr;
    }
    // As Find, for an entry the caller needs: nothing found throws StateNotFoundError "No {0} entry named '{1}'
    // found", a payload of another kind StateNotFoundError with Find's reason, to the caller's frame, listener or
    // system guard.
    template <class T> [[nodiscard]] const T& Get(std::string_view id) const
    {
        auto found = Find<T>(id);
        if (!found)
            throw StateNotFoundError(found.Error().Message);
        if (*found == nullptr)
            throw StateNotFoundError(SimpleName(T::kMessageInfo), id);
        return **found;
    }
    template <class T> [[nodiscard]] GmtList<T> GetAll() const { return GmtList<T>(GetAllOf(T::kMessageInfo)); }
    // The names of every template of kind T, their ids without the kind's prefix and "_" (the names Find takes), in
    // template id order: what a refusal of an unknown name offers instead.
    template <class T> [[nodiscard]] std::vector<std::string> NamesOf() const
    {
        const std::string lead = KeyOf<T>("");
        std::vector<std::string> names;
        for (const auto& [id, payload] : GetAll<T>())
            names.emplace_back(id.starts_with(lead) ? id.substr(lead.size()) : id);
        return names;
    }

    // id with every occurrence of kind T's prefix and "_" removed, not only a leading one.
    template <class T> [[nodiscard]] static std::string TrimPrefix(std::string_view id)
    {
        return RemoveAll(id, std::string(PrefixOf<T>().value_or(std::string_view())) + "_");
    }

    template <class T> [[nodiscard]] static std::string KeyOf(std::string_view id)
    {
        std::string key(PrefixOf<T>().value_or(std::string_view()));
        key += '_';
        key += id;
        return key;
    }

private:
    // The kind prefix of T; nothing for a T that is no template kind with a prefix, which is a bug of the caller
    // (failed debug check), read as absent.
    template <class T> static std::optional<std::string_view> PrefixOf()
    {
        // A constant of the kind table, found once per type: lookups are the hot path of every feature.
        static const std::optional<std::string_view> s_prefix = []() -> std::optional<std::string_view>
        {
            const auto prefix = Protos::Gmt::GetPrefixOfType<T>();
            return prefix ? std::optional(*prefix) : std::nullopt;
        }();
        if (!s_prefix) [[unlikely]]
            (void)Core::Dbg::Check(LookupLog(), false, "{0} is not a template kind with a prefix",
                                   T::kMessageInfo.FullName);
        return s_prefix;
    }
    static const Core::LogGroup& LookupLog()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.gmt_manager", Core::LogLevel::Error);
        return s_log;
    }
    static std::string RemoveAll(std::string_view text, const std::string& cut)
    {
        std::string out;
        out.reserve(text.size());
        std::size_t at = 0;
        for (auto found = text.find(cut); found != std::string_view::npos; found = text.find(cut, at))
        {
            out.append(text.substr(at, found - at));
            at = found + cut.size();
        }
        out.append(text.substr(at));
        return out;
    }
};

} // namespace Ruvadi::State
