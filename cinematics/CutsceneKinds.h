#pragma once
// The actor and action kinds a cutscene description may name, each with a factory that adds the kind's component
// to the object made for it and reads the kind's own authored fields from a JSON object (the description reader
// sets the fields every actor and action has: name, layer mask, segment, previous actions, start frame, enabled).
// A factory answers an error value for a bad field and never throws; a name is registered once. Installed under
// Core::Singleton<ICutsceneKinds> with the cutscene player; the features register their kinds at boot. Main thread
// only.
//
//     kinds.AddActionKind("PlaybackSpeedAction",
//         [](Engine::GameObject& object, const nlohmann::json& fields, const KindReadScope&)
//             -> Core::Result<AbstractAction*> {
//             auto& action = object.AddComponent<PlaybackSpeedAction>();
//             KindFields read(fields, "PlaybackSpeedAction");
//             read.Float("speed", action._speed);
//             read.OnlyKnown({"speed"});
//             return read.Finish<AbstractAction>(action);
//         });

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/TargetAction.h"
#include "cinematics/api/ICutsceneKinds.h"
#include "core/Format.h"
#include "core/Result.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Cinematics
{

// Checked reads of a kind's authored fields: a field absent leaves its target as it is; a field of the wrong type
// or out of range is an error and leaves it too. The first error is kept and Finish reports it.
class KindFields
{
public:
    // fields must be a JSON object (or null for none).
    KindFields(const nlohmann::json& fields, std::string_view kind) : m_fields(fields), m_kind(kind)
    {
        if (!fields.is_null() && !fields.is_object())
            Fail("", "the fields are not an object");
    }

    void Float(std::string_view key, float& out)
    {
        if (const auto* value = Find(key))
        {
            if (!value->is_number())
                return Fail(key, "is not a number");
            const double read = value->get<double>();
            if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max())
                return Fail(key, "is out of range");
            out = static_cast<float>(read);
        }
    }
    void Int(std::string_view key, int& out, int min = std::numeric_limits<int>::min(),
             int max = std::numeric_limits<int>::max())
    {
        if (const auto* value = Find(key))
        {
            if (!value->is_number_integer())
                return Fail(key, "is not a whole number");
            const auto read = value->is_number_unsigned() ? static_cast<long double>(value->get<std::uint64_t>())
                                                          : static_cast<long double>(value->get<std::int64_t>());
            if (read < min || read > max)
                return Fail(key, Core::Format("is outside {0} to {1}", min, max));
            out = static_cast<int>(read);
        }
    }
    void Bool(std::string_view key, bool& out)
    {
        if (const auto* value = Find(key))
        {
            if (!value->is_boolean())
                return Fail(key, "is not true or false");
            out = value->get<bool>();
        }
    }
    void String(std::string_view key, std::string& out)
    {
        if (const auto* value = Find(key))
        {
            if (!value->is_string())
                return Fail(key, "is not a text");
            out = value->get<std::string>();
        }
    }
    void Strings(std::string_view key, std::vector<std::string>& out)
    {
        if (const auto* value = Find(key))
        {
            if (!value->is_array())
                return Fail(key, "is not a list of texts");
            std::vector<std::string> read;
            for (const auto& item : *value)
            {
                if (!item.is_string())
                    return Fail(key, "is not a list of texts");
                read.push_back(item.get<std::string>());
            }
            out = std::move(read);
        }
    }
    void Vector3(std::string_view key, Engine::Vector3& out)
    {
        std::array<float, 3> read{};
        if (Numbers(key, read.data(), read.size()))
            out = Engine::Vector3{read[0], read[1], read[2]};
    }
    void Vector4(std::string_view key, Engine::Vector4& out)
    {
        std::array<float, 4> read{};
        if (Numbers(key, read.data(), read.size()))
            out = Engine::Vector4{read[0], read[1], read[2], read[3]};
    }
    // [x, y, z, w].
    void Quaternion(std::string_view key, Engine::Quaternion& out)
    {
        std::array<float, 4> read{};
        if (Numbers(key, read.data(), read.size()))
            out = Engine::Quaternion{read[0], read[1], read[2], read[3]};
    }
    // [r, g, b, a], each 0 to 1.
    void Color(std::string_view key, Engine::Color& out)
    {
        std::array<float, 4> read{};
        if (!Numbers(key, read.data(), read.size()))
            return;
        for (const float c : read)
            if (c < 0.0f || c > 1.0f)
                return Fail(key, "has a component outside 0 to 1");
        out = Engine::Color{read[0], read[1], read[2], read[3]};
    }
    // An actor of the description named by the field; null when the field is absent.
    void Actor(std::string_view key, const KindReadScope& scope, AbstractActor*& out)
    {
        std::string name;
        const auto* value = Find(key);
        if (value == nullptr)
            return;
        String(key, name);
        if (m_error)
            return;
        AbstractActor* found = scope.FindActor ? scope.FindActor(name) : nullptr;
        if (found == nullptr)
            return Fail(key, Core::Format("names no actor '{0}'", name));
        out = found;
    }
    // An actor of the description named by the field, wherever the description lists it: one read already at
    // once, a later one once every actor is read (when the scope can wait for it); null when the field is absent.
    void AnyActor(std::string_view key, const KindReadScope& scope, AbstractActor*& out)
    {
        if (Find(key) == nullptr)
            return;
        std::string name;
        String(key, name);
        if (m_error)
            return;
        if (AbstractActor* found = scope.FindActor ? scope.FindActor(name) : nullptr)
        {
            out = found;
            return;
        }
        if (!scope.Later)
            return Fail(key, Core::Format("names no actor '{0}'", name));
        scope.Later(std::move(name), &out, Core::Format("{0}: field '{1}'", m_kind, key));
    }
    // An action of the description named by the field, wherever the description lists it: resolved once every
    // action is read, when the reader calls set with it; not self (the action the field belongs to). Nothing for a
    // field absent; an error when the scope cannot resolve action names.
    void Action(std::string_view key, const AbstractAction& self, const KindReadScope& scope,
                std::function<void(AbstractAction&)> set)
    {
        if (Find(key) == nullptr)
            return;
        std::string name;
        String(key, name);
        if (m_error)
            return;
        if (!scope.LaterAction)
            return Fail(key, Core::Format("names the action '{0}' where no action can be named", name));
        scope.LaterAction(std::move(name), &self, std::move(set), Core::Format("{0}: field '{1}'", m_kind, key));
    }
    // The same into a target action: the named action and its actor.
    void Action(std::string_view key, const AbstractAction& self, const KindReadScope& scope, TargetAction& out)
    {
        Action(key, self, scope,
               [&out](AbstractAction& named)
               {
                   out._action = &named;
                   out._actor = named.Actor();
               });
    }
    // Refuses a field whose name is not listed.
    void OnlyKnown(std::initializer_list<std::string_view> keys)
    {
        OnlyKnown(std::span<const std::string_view>(keys.begin(), keys.size()));
    }
    void OnlyKnown(std::span<const std::string_view> keys)
    {
        if (m_error || !m_fields.is_object())
            return;
        for (const auto& [name, value] : m_fields.items())
        {
            bool known = false;
            for (const std::string_view key : keys)
                known = known || key == name;
            if (!known)
                return Fail(name, "is not a field of the kind");
        }
    }

    [[nodiscard]] bool Ok() const { return !m_error.has_value(); }
    [[nodiscard]] const std::optional<Core::Error>& FirstError() const { return m_error; }
    // The component on success; the first error otherwise.
    template <class Base, class Kind> [[nodiscard]] Core::Result<Base*> Finish(Kind& made) const
    {
        if (m_error)
            return *m_error;
        return static_cast<Base*>(&made);
    }

private:
    const nlohmann::json* Find(std::string_view key) const
    {
        if (m_error || !m_fields.is_object())
            return nullptr;
        const auto at = m_fields.find(key);
        return at != m_fields.end() ? &*at : nullptr;
    }
    bool Numbers(std::string_view key, float* out, std::size_t count)
    {
        const auto* value = Find(key);
        if (value == nullptr)
            return false;
        if (!value->is_array() || value->size() != count)
        {
            Fail(key, Core::Format("is not a list of {0} numbers", count));
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& item = (*value)[i];
            if (!item.is_number())
            {
                Fail(key, Core::Format("is not a list of {0} numbers", count));
                return false;
            }
            const double read = item.get<double>();
            if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max())
            {
                Fail(key, "has a number out of range");
                return false;
            }
            out[i] = static_cast<float>(read);
        }
        return true;
    }
    void Fail(std::string_view key, std::string_view why)
    {
        if (m_error)
            return;
        m_error = key.empty() ? Core::Error{Core::ErrorCode::InvalidInput, Core::Format("{0}: {1}", m_kind, why)}
                              : Core::Error{Core::ErrorCode::InvalidInput,
                                            Core::Format("{0}: field '{1}' {2}", m_kind, key, why)};
    }

    const nlohmann::json& m_fields;
    std::string m_kind;
    std::optional<Core::Error> m_error;
};

class CutsceneKinds final : public ICutsceneKinds
{
public:
    // A kind whose component has no authored fields of its own: any field is refused.
    template <class T> [[nodiscard]] static ActorFactory PlainActor(std::string kind)
    {
        return Plain<AbstractActor, T>(std::move(kind));
    }
    template <class T> [[nodiscard]] static ActionFactory PlainAction(std::string kind)
    {
        return Plain<AbstractAction, T>(std::move(kind));
    }

    Core::Result<void> AddActorKind(std::string name, ActorFactory factory) override
    {
        if (auto refused = Refuse(name, factory != nullptr); !refused)
            return refused;
        m_actors.emplace(std::move(name), std::move(factory));
        return Core::Result<void>::Ok();
    }
    Core::Result<void> AddActionKind(std::string name, ActionFactory factory) override
    {
        if (auto refused = Refuse(name, factory != nullptr); !refused)
            return refused;
        m_actions.emplace(std::move(name), std::move(factory));
        return Core::Result<void>::Ok();
    }

    [[nodiscard]] bool HasActorKind(std::string_view name) const { return m_actors.find(name) != m_actors.end(); }
    [[nodiscard]] bool HasActionKind(std::string_view name) const { return m_actions.find(name) != m_actions.end(); }
    [[nodiscard]] std::vector<std::string> ActorKindNames() const { return Names(m_actors); }
    [[nodiscard]] std::vector<std::string> ActionKindNames() const { return Names(m_actions); }

    [[nodiscard]] Core::Result<AbstractActor*> MakeActor(std::string_view kind, Engine::GameObject& object,
                                                         const nlohmann::json& fields,
                                                         const KindReadScope& scope) const override
    {
        return Make<AbstractActor>(m_actors, "actor", kind, object, fields, scope);
    }
    [[nodiscard]] Core::Result<AbstractAction*> MakeAction(std::string_view kind, Engine::GameObject& object,
                                                           const nlohmann::json& fields,
                                                           const KindReadScope& scope) const override
    {
        return Make<AbstractAction>(m_actions, "action", kind, object, fields, scope);
    }

    void SetCutsceneTemplates(TemplateLookup lookup) override { m_templates = std::move(lookup); }
    [[nodiscard]] std::shared_ptr<const Engine::ObjectTemplate> CutsceneTemplate(std::string_view name) const override
    {
        return m_templates ? m_templates(name) : nullptr;
    }

private:
    template <class Base, class T> static auto Plain(std::string kind)
    {
        return [kind = std::move(kind)](Engine::GameObject& object, const nlohmann::json& fields,
                                        const KindReadScope&) -> Core::Result<Base*>
        {
            KindFields read(fields, kind);
            read.OnlyKnown({});
            if (!read.Ok())
                return *read.FirstError();
            return static_cast<Base*>(&object.AddComponent<T>());
        };
    }
    template <class Map> static std::vector<std::string> Names(const Map& map)
    {
        std::vector<std::string> names;
        names.reserve(map.size());
        for (const auto& [name, factory] : map)
            names.push_back(name);
        return names;
    }
    Core::Result<void> Refuse(const std::string& name, bool hasFactory) const
    {
        if (name.empty() || !hasFactory)
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                            Core::Format("cutscene kind '{0}' has no name or no factory", name));
        if (HasActorKind(name) || HasActionKind(name))
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                            Core::Format("cutscene kind '{0}' is registered already", name));
        return Core::Result<void>::Ok();
    }
    template <class Base, class Map>
    static Core::Result<Base*> Make(const Map& map, std::string_view what, std::string_view kind,
                                    Engine::GameObject& object, const nlohmann::json& fields,
                                    const KindReadScope& scope)
    {
        const auto found = map.find(kind);
        if (found == map.end())
            return Core::Result<Base*>::Fail(Core::ErrorCode::InvalidInput,
                                             Core::Format("unknown {0} kind '{1}'", what, kind));
        Core::Result<Base*> made = found->second(object, fields, scope);
        if (made && *made == nullptr)
            return Core::Result<Base*>::Fail(Core::ErrorCode::Internal,
                                             Core::Format("{0} kind '{1}' made nothing", what, kind));
        return made;
    }

    std::map<std::string, ActorFactory, std::less<>> m_actors;
    std::map<std::string, ActionFactory, std::less<>> m_actions;
    TemplateLookup m_templates;
};

} // namespace Ruvadi::Cinematics
