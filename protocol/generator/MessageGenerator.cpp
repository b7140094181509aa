#include "protocol/generator/MessageGenerator.h"

#include "protocol/generator/Names.h"

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/zero_copy_stream.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Protocol::Generator
{
namespace
{

namespace pb = google::protobuf;

// Numbers of the generator's own options in protocol/options/RuvadiOptions.proto.
constexpr int kFieldNameOption = 50001;
constexpr int kOneofNameOption = 50002;
constexpr int kOneofMergeReplacesOption = 50003;

constexpr const char* kRuntime = "::Ruvadi::Protocol::";

// A string option of ours, read from the options' unknown fields (the plugin does not link the options schema).
std::string StringOption(const pb::Message& options, int number)
{
    const pb::UnknownFieldSet& unknown = options.GetReflection()->GetUnknownFields(options);
    std::string value;
    for (int i = 0; i < unknown.field_count(); ++i)
    {
        const pb::UnknownField& field = unknown.field(i);
        if (field.number() == number && field.type() == pb::UnknownField::TYPE_LENGTH_DELIMITED)
        {
            value = field.length_delimited();
        }
    }
    return value;
}

// A bool option of ours, read like StringOption; the last occurrence wins, as when parsing.
bool BoolOption(const pb::Message& options, int number)
{
    const pb::UnknownFieldSet& unknown = options.GetReflection()->GetUnknownFields(options);
    bool value = false;
    for (int i = 0; i < unknown.field_count(); ++i)
    {
        const pb::UnknownField& field = unknown.field(i);
        if (field.number() == number && field.type() == pb::UnknownField::TYPE_VARINT)
        {
            value = field.varint() != 0;
        }
    }
    return value;
}

// A member named like its message gets a trailing "_", as other generators do (C++ forbids the clash).
std::string AvoidClassName(std::string name, const pb::Descriptor* message)
{
    return name == message->name() ? name + "_" : name;
}

std::string MemberName(const pb::FieldDescriptor* field)
{
    std::string custom = StringOption(field->options(), kFieldNameOption);
    return custom.empty() ? AvoidClassName(PascalCase(field->name()), field->containing_type()) : custom;
}

std::string OneofName(const pb::OneofDescriptor* oneof)
{
    std::string custom = StringOption(oneof->options(), kOneofNameOption);
    return custom.empty() ? AvoidClassName(PascalCase(oneof->name()), oneof->containing_type()) : custom;
}

std::string ClassName(const pb::Descriptor* message)
{
    return message->containing_type() == nullptr ? message->name()
                                                 : ClassName(message->containing_type()) + "_" + message->name();
}

std::string EnumName(const pb::EnumDescriptor* enumType)
{
    return enumType->containing_type() == nullptr ? enumType->name()
                                                  : ClassName(enumType->containing_type()) + "_" + enumType->name();
}

std::string Qualified(const pb::FileDescriptor* file, const std::string& name)
{
    return NamespaceOf(file->package()) + "::" + name;
}

std::string QualifiedClass(const pb::Descriptor* message)
{
    return Qualified(message->file(), ClassName(message));
}

std::string QualifiedEnum(const pb::EnumDescriptor* enumType)
{
    return Qualified(enumType->file(), EnumName(enumType));
}

std::string EnumInfoName(const pb::EnumDescriptor* enumType)
{
    return "k" + EnumName(enumType) + "EnumInfo";
}

std::string StorageName(const std::string& member)
{
    std::string name = "m_" + member;
    name[2] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[2])));
    return name;
}

// The member that holds a oneof's one slot.
std::string SlotName(const std::string& oneofName)
{
    return StorageName(oneofName) + "Oneof";
}

// Fields in number order: the order of the generated table, whose entries name oneof members in accessors.
std::vector<const pb::FieldDescriptor*> FieldsByNumber(const pb::Descriptor* message)
{
    std::vector<const pb::FieldDescriptor*> fields;
    for (int i = 0; i < message->field_count(); ++i)
    {
        fields.push_back(message->field(i));
    }
    std::sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) { return a->number() < b->number(); });
    return fields;
}

// The table entry of field, for the accessors of a oneof member.
std::string TableEntry(const pb::FieldDescriptor* field)
{
    const std::vector<const pb::FieldDescriptor*> fields = FieldsByNumber(field->containing_type());
    const auto at = std::find(fields.begin(), fields.end(), field) - fields.begin();
    return "&kFields[" + std::to_string(at) + "]";
}

std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
        }
        out += c;
    }
    return out;
}

bool IsString(const pb::FieldDescriptor* field)
{
    return field->type() == pb::FieldDescriptor::TYPE_STRING || field->type() == pb::FieldDescriptor::TYPE_BYTES;
}

bool IsMessage(const pb::FieldDescriptor* field)
{
    return field->type() == pb::FieldDescriptor::TYPE_MESSAGE;
}

// The FieldKind enumerator of a field's (element) type, or "" for a type the runtime does not carry.
std::string KindOf(const pb::FieldDescriptor* field)
{
    switch (field->type())
    {
    case pb::FieldDescriptor::TYPE_INT32:
        return "Int32";
    case pb::FieldDescriptor::TYPE_INT64:
        return "Int64";
    case pb::FieldDescriptor::TYPE_UINT32:
        return "UInt32";
    case pb::FieldDescriptor::TYPE_UINT64:
        return "UInt64";
    case pb::FieldDescriptor::TYPE_BOOL:
        return "Bool";
    case pb::FieldDescriptor::TYPE_ENUM:
        return "Enum";
    case pb::FieldDescriptor::TYPE_FLOAT:
        return "Float";
    case pb::FieldDescriptor::TYPE_DOUBLE:
        return "Double";
    case pb::FieldDescriptor::TYPE_STRING:
        return "String";
    case pb::FieldDescriptor::TYPE_BYTES:
        return "Bytes";
    case pb::FieldDescriptor::TYPE_MESSAGE:
        return "Message";
    default:
        return "";
    }
}

// The C++ type of one value of field (the element type for repeated fields).
std::string ValueType(const pb::FieldDescriptor* field)
{
    switch (field->type())
    {
    case pb::FieldDescriptor::TYPE_INT32:
        return "std::int32_t";
    case pb::FieldDescriptor::TYPE_INT64:
        return "std::int64_t";
    case pb::FieldDescriptor::TYPE_UINT32:
        return "std::uint32_t";
    case pb::FieldDescriptor::TYPE_UINT64:
        return "std::uint64_t";
    case pb::FieldDescriptor::TYPE_BOOL:
        return "bool";
    case pb::FieldDescriptor::TYPE_FLOAT:
        return "float";
    case pb::FieldDescriptor::TYPE_DOUBLE:
        return "double";
    case pb::FieldDescriptor::TYPE_ENUM:
        return QualifiedEnum(field->enum_type());
    case pb::FieldDescriptor::TYPE_MESSAGE:
        return QualifiedClass(field->message_type());
    default:
        return "std::string";
    }
}

std::string DefaultInitializer(const pb::FieldDescriptor* field)
{
    switch (field->type())
    {
    case pb::FieldDescriptor::TYPE_BOOL:
        return " = false";
    case pb::FieldDescriptor::TYPE_STRING:
    case pb::FieldDescriptor::TYPE_BYTES:
    case pb::FieldDescriptor::TYPE_MESSAGE:
        return "";
    case pb::FieldDescriptor::TYPE_ENUM:
        return "{}";
    default:
        return " = 0";
    }
}

// The declared C++ type of a plain (non-oneof) member.
std::string MemberType(const pb::FieldDescriptor* field)
{
    if (field->is_map())
    {
        const pb::Descriptor* entry = field->message_type();
        return std::string(kRuntime) + "Map<" + ValueType(entry->field(0)) + ", " + ValueType(entry->field(1)) + ">";
    }
    if (field->is_repeated())
    {
        return "std::vector<" + ValueType(field) + ">";
    }
    if (IsMessage(field))
    {
        return std::string(kRuntime) + "MessageField<" + ValueType(field) + ">";
    }
    return ValueType(field);
}

struct Output
{
    std::string Header;
    std::string Source;
};

class FileGenerator
{
public:
    FileGenerator(const pb::FileDescriptor* file, std::string includePrefix)
        : m_file(file), m_prefix(std::move(includePrefix)), m_namespace(NamespaceOf(file->package()))
    {
        for (int i = 0; i < file->message_type_count(); ++i)
        {
            Collect(file->message_type(i));
        }
        for (int i = 0; i < file->enum_type_count(); ++i)
        {
            m_enums.push_back(file->enum_type(i));
        }
    }

    [[nodiscard]] bool Check(std::string* error) const
    {
        if (m_file->syntax() != pb::FileDescriptor::SYNTAX_PROTO3)
        {
            *error = m_file->name() + ": only proto3 schemas are supported";
            return false;
        }
        for (const pb::Descriptor* message : m_messages)
        {
            std::set<std::string> names = {"Types",        "ParseFrom",     "MergeFrom",   "ToByteArray",
                                           "WriteTo",      "CalculateSize", "GetHashCode", "Clone",
                                           "ToString",     "kMessageInfo",  "kFields",     "kOneofs",
                                           "EncodeFields", "kNumberIndex",  "DecodeFields"};
            const auto claim = [&](const std::string& name)
            {
                if (!names.insert(name).second)
                {
                    *error = message->full_name() + ": the C++ name " + name +
                             " is taken twice; give one field a (ruvadi.options.field_name)";
                    return false;
                }
                return true;
            };
            for (int i = 0; i < message->field_count(); ++i)
            {
                const pb::FieldDescriptor* field = message->field(i);
                if (KindOf(field).empty())
                {
                    *error = field->full_name() + ": field type " + field->type_name() +
                             " is not supported (int32, int64, uint32, uint64, bool, enum, float, double, string, "
                             "bytes and messages are)";
                    return false;
                }
                if (field->has_optional_keyword())
                {
                    *error = field->full_name() + ": proto3 optional fields are not supported";
                    return false;
                }
                const std::string name = MemberName(field);
                if (!claim(name))
                {
                    return false;
                }
                if (field->real_containing_oneof() != nullptr && (!claim("Set" + name) || !claim("Mutable" + name)))
                {
                    return false;
                }
            }
            for (int i = 0; i < message->real_oneof_decl_count(); ++i)
            {
                const std::string name = OneofName(message->oneof_decl(i));
                if (!claim(name + "Case") || !claim("Clear" + name) || !claim(name + "OneofCase") ||
                    !claim(SlotName(name)))
                {
                    return false;
                }
            }
        }
        return true;
    }

    [[nodiscard]] Output Generate() const
    {
        Output out;
        WriteHeader(out.Header);
        WriteSource(out.Source);
        return out;
    }

private:
    void Collect(const pb::Descriptor* message)
    {
        if (message->options().map_entry())
        {
            return;
        }
        for (int i = 0; i < message->nested_type_count(); ++i)
        {
            Collect(message->nested_type(i));
        }
        for (int i = 0; i < message->enum_type_count(); ++i)
        {
            m_enums.push_back(message->enum_type(i));
        }
        m_messages.push_back(message);
    }

    [[nodiscard]] std::string HeaderPath(const pb::FileDescriptor* file) const
    {
        std::string name = file->name();
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".proto") == 0)
        {
            name.resize(name.size() - 6);
        }
        return m_prefix + name + ".msg.h";
    }

    // Files whose types this file's fields use: their headers are included.
    [[nodiscard]] std::set<const pb::FileDescriptor*> UsedFiles() const
    {
        std::set<const pb::FileDescriptor*> files;
        const auto use = [&](const pb::FieldDescriptor* field)
        {
            if (field->message_type() != nullptr && field->message_type()->file() != m_file)
            {
                files.insert(field->message_type()->file());
            }
            if (field->enum_type() != nullptr && field->enum_type()->file() != m_file)
            {
                files.insert(field->enum_type()->file());
            }
        };
        for (const pb::Descriptor* message : m_messages)
        {
            for (int i = 0; i < message->field_count(); ++i)
            {
                const pb::FieldDescriptor* field = message->field(i);
                if (field->is_map())
                {
                    use(field->message_type()->field(0));
                    use(field->message_type()->field(1));
                }
                else
                {
                    use(field);
                }
            }
        }
        return files;
    }

    void OpenNamespace(std::string& out) const
    {
        if (!m_namespace.empty())
        {
            out += "namespace " + m_namespace.substr(2) + "\n{\n\n";
        }
    }

    void CloseNamespace(std::string& out) const
    {
        if (!m_namespace.empty())
        {
            out += "} // namespace " + m_namespace.substr(2) + "\n";
        }
    }

    void WriteHeader(std::string& out) const
    {
        out += "// Generated by protoc-gen-ruvadi from " + m_file->name() + ". Do not edit.\n#pragma once\n\n";
        out += "#include \"protocol/runtime/EnumNames.h\"\n#include \"protocol/runtime/Message.h\"\n";
        std::vector<std::string> includes;
        for (const pb::FileDescriptor* file : UsedFiles())
        {
            includes.push_back(HeaderPath(file));
        }
        std::sort(includes.begin(), includes.end());
        for (const std::string& include : includes)
        {
            out += "#include \"" + include + "\"\n";
        }
        out += "\n#include <cstdint>\n#include <string>\n#include <utility>\n#include <vector>\n\n";
        OpenNamespace(out);
        for (const pb::Descriptor* message : m_messages)
        {
            out += "class " + ClassName(message) + ";\n";
        }
        if (!m_messages.empty())
        {
            out += "\n";
        }
        for (const pb::EnumDescriptor* enumType : m_enums)
        {
            WriteEnum(enumType, out);
        }
        for (const pb::Descriptor* message : m_messages)
        {
            WriteClass(message, out);
        }
        for (const pb::Descriptor* message : m_messages)
        {
            WriteOneofAccessors(message, out);
        }
        CloseNamespace(out);
    }

    static void WriteEnum(const pb::EnumDescriptor* enumType, std::string& out)
    {
        const std::string name = EnumName(enumType);
        out += "enum class " + name + " : std::int32_t\n{\n";
        for (int i = 0; i < enumType->value_count(); ++i)
        {
            const pb::EnumValueDescriptor* value = enumType->value(i);
            out += "    " + SafeIdentifier(value->name()) + " = " + std::to_string(value->number()) + ",\n";
        }
        out += "};\nextern const " + std::string(kRuntime) + "EnumInfo " + EnumInfoName(enumType) + ";\n";
        out += "[[nodiscard]] inline const " + std::string(kRuntime) + "EnumInfo& EnumInfoOf(" + name +
               ") noexcept\n{\n    return " + EnumInfoName(enumType) + ";\n}\n\n";
    }

    static void WriteClass(const pb::Descriptor* message, std::string& out)
    {
        const std::string name = ClassName(message);
        out += "class " + name + " final : public " + kRuntime + "Message<" + name + ">\n{\npublic:\n";
        std::vector<std::pair<std::string, std::string>> types;
        for (int i = 0; i < message->nested_type_count(); ++i)
        {
            if (!message->nested_type(i)->options().map_entry())
            {
                types.emplace_back(message->nested_type(i)->name(), QualifiedClass(message->nested_type(i)));
            }
        }
        for (int i = 0; i < message->enum_type_count(); ++i)
        {
            types.emplace_back(message->enum_type(i)->name(), QualifiedEnum(message->enum_type(i)));
        }
        if (!types.empty())
        {
            out += "    struct Types\n    {\n";
            for (const auto& [alias, target] : types)
            {
                out += "        using " + alias + " = " + target + ";\n";
            }
            out += "    };\n\n";
        }
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            const pb::OneofDescriptor* oneof = message->oneof_decl(o);
            out += "    enum class " + OneofName(oneof) + "OneofCase : std::int32_t\n    {\n        None = 0,\n";
            for (int i = 0; i < oneof->field_count(); ++i)
            {
                out += "        " + MemberName(oneof->field(i)) + " = " + std::to_string(oneof->field(i)->number()) +
                       ",\n";
            }
            out += "    };\n\n";
        }
        bool anyPlain = false;
        for (int i = 0; i < message->field_count(); ++i)
        {
            const pb::FieldDescriptor* field = message->field(i);
            if (field->real_containing_oneof() != nullptr)
            {
                continue;
            }
            const bool scalar = !field->is_repeated() && !IsMessage(field) && !IsString(field);
            out += "    " + MemberType(field) + " " + MemberName(field) + (scalar ? DefaultInitializer(field) : "") +
                   ";\n";
            anyPlain = true;
        }
        if (anyPlain)
        {
            out += "\n";
        }
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            const pb::OneofDescriptor* oneof = message->oneof_decl(o);
            const std::string oneofName = OneofName(oneof);
            out += "    [[nodiscard]] " + oneofName + "OneofCase " + oneofName + "Case() const noexcept\n    {\n" +
                   "        return static_cast<" + oneofName + "OneofCase>(" + SlotName(oneofName) +
                   ".Case());\n    }\n";
            out += "    void Clear" + oneofName + "();\n";
            for (int i = 0; i < oneof->field_count(); ++i)
            {
                const pb::FieldDescriptor* field = oneof->field(i);
                const std::string member = MemberName(field);
                const std::string type = ValueType(field);
                if (IsMessage(field) || IsString(field))
                {
                    out += "    [[nodiscard]] const " + type + "& " + member + "() const;\n";
                    out += "    void Set" + member + "(" + type + " value);\n";
                    out += "    " + type + "& Mutable" + member + "();\n";
                }
                else
                {
                    out += "    [[nodiscard]] " + type + " " + member + "() const noexcept\n    {\n        return " +
                           SlotName(oneofName) + ".Number<" + type + ">(" + TableEntry(field) + ");\n    }\n";
                    out += "    void Set" + member + "(" + type + " value);\n";
                }
            }
            out += "\n";
        }
        // Special members are defined out of line in the generated source: each is compiled once, in its own
        // file, instead of being expanded inline into every user of the type.
        out += "    " + name + "();\n    " + name + "(const " + name + "& other);\n    " + name + "(" + name +
               "&& other) noexcept;\n    " + name + "& operator=(const " + name + "& other);\n    " + name +
               "& operator=(" + name + "&& other) noexcept;\n    ~" + name + "();\n\n";
        out += "    static const " + std::string(kRuntime) + "MessageInfo kMessageInfo;\n";
        const bool hasFields = message->field_count() > 0;
        out += "\nprivate:\n";
        out += "    friend struct " + std::string(kRuntime) + "Detail::Codec;\n";
        out += "    static void EncodeFields(const void* message, " + std::string(kRuntime) +
               "Detail::ReverseWriter& out);\n";
        out += "    static bool DecodeFields(void* message, " + std::string(kRuntime) +
               "Detail::WireReader& in, int depth);\n";
        if (hasFields)
        {
            out += "    static const " + std::string(kRuntime) + "FieldInfo kFields[];\n";
            out += "    static const std::uint16_t kNumberIndex[];\n";
        }
        if (message->real_oneof_decl_count() > 0)
        {
            out += "    static const " + std::string(kRuntime) + "OneofInfo kOneofs[];\n";
        }
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            const pb::OneofDescriptor* oneof = message->oneof_decl(o);
            // One slot for all members: as large as the largest (a text, or eight bytes for numbers and messages).
            bool text = false;
            for (int i = 0; i < oneof->field_count(); ++i)
            {
                text = text || IsString(oneof->field(i));
            }
            out += "    " + std::string(kRuntime) + "OneofSlot<" + (text ? "sizeof(std::string)" : "8") + "> " +
                   SlotName(OneofName(oneof)) + ";\n";
        }
        out += "};\n";
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            out += "[[nodiscard]] inline const " + std::string(kRuntime) + "EnumInfo& EnumInfoOf(" + name +
                   "::" + OneofName(message->oneof_decl(o)) + "OneofCase) noexcept\n{\n    return *" + name +
                   "::kMessageInfo.Oneofs[" + std::to_string(o) + "].Cases;\n}\n";
        }
        out += "\n";
    }

    static void WriteOneofAccessors(const pb::Descriptor* message, std::string& out)
    {
        const std::string name = ClassName(message);
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            const pb::OneofDescriptor* oneof = message->oneof_decl(o);
            const std::string slot = SlotName(OneofName(oneof));
            out += "inline void " + name + "::Clear" + OneofName(oneof) + "()\n{\n    " + slot + ".Clear();\n}\n";
            for (int i = 0; i < oneof->field_count(); ++i)
            {
                const pb::FieldDescriptor* field = oneof->field(i);
                const std::string member = MemberName(field);
                const std::string entry = TableEntry(field);
                const std::string type = ValueType(field);
                if (IsMessage(field))
                {
                    out += "inline const " + type + "& " + name + "::" + member + "() const\n{\n    return " + slot +
                           ".Message<" + type + ">(" + entry + ");\n}\n";
                    out += "inline void " + name + "::Set" + member + "(" + type + " value)\n{\n    " + slot +
                           ".MutableMessage<" + type + ">(" + entry + ") = std::move(value);\n}\n";
                    out += "inline " + type + "& " + name + "::Mutable" + member + "()\n{\n    return " + slot +
                           ".MutableMessage<" + type + ">(" + entry + ");\n}\n";
                }
                else if (IsString(field))
                {
                    out += "inline const " + type + "& " + name + "::" + member + "() const\n{\n    return " + slot +
                           ".Text(" + entry + ");\n}\n";
                    out += "inline void " + name + "::Set" + member + "(" + type + " value)\n{\n    " + slot +
                           ".MutableText(" + entry + ") = std::move(value);\n}\n";
                    out += "inline " + type + "& " + name + "::Mutable" + member + "()\n{\n    return " + slot +
                           ".MutableText(" + entry + ");\n}\n";
                }
                else
                {
                    out += "inline void " + name + "::Set" + member + "(" + type + " value)\n{\n    " + slot +
                           ".SetNumber<" + type + ">(" + entry + ", value);\n}\n";
                }
            }
            out += "\n";
        }
    }

    // ---- source ----

    static void WriteNameTable(const std::string& tableName, const std::string& infoName, bool external,
                               const std::string& fullName, std::vector<std::pair<int, std::string>> values,
                               std::string& out)
    {
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::size_t> byName(values.size());
        for (std::size_t i = 0; i < byName.size(); ++i)
        {
            byName[i] = i;
        }
        std::stable_sort(byName.begin(), byName.end(),
                         [&](std::size_t a, std::size_t b) { return values[a].second < values[b].second; });
        out += "constinit const " + std::string(kRuntime) + "EnumValue " + tableName + "Values[] = {\n";
        for (const auto& [number, valueName] : values)
        {
            out += "    {" + std::to_string(number) + ", \"" + Escape(valueName) + "\"},\n";
        }
        out += "};\nconstinit const std::uint16_t " + tableName + "ByName[] = {";
        for (std::size_t i = 0; i < byName.size(); ++i)
        {
            out += (i == 0 ? "" : ", ") + std::to_string(byName[i]);
        }
        out += "};\n";
        out += std::string(external ? "" : "") + "constinit const " + kRuntime + "EnumInfo " + infoName + " = {\"" +
               fullName + "\", " + tableName + "Values, " + tableName + "ByName, " + std::to_string(values.size()) +
               "};\n\n";
    }

    // The fields outside every oneof: the runtime's walks over what a message holds take these.
    [[nodiscard]] static std::size_t PlainCount(const pb::Descriptor* message)
    {
        std::size_t count = 0;
        for (int i = 0; i < message->field_count(); ++i)
        {
            count += message->field(i)->real_containing_oneof() == nullptr ? 1 : 0;
        }
        return count;
    }

    [[nodiscard]] static std::string PlainTableName(const pb::Descriptor* message)
    {
        std::string table = "k";
        table += ClassName(message);
        table += "PlainFields";
        return table;
    }

    [[nodiscard]] static std::string MapInfoName(const pb::FieldDescriptor* field)
    {
        return "k" + ClassName(field->containing_type()) + "_" + MemberName(field) + "Map";
    }

    void WriteSource(std::string& out) const
    {
        out += "// Generated by protoc-gen-ruvadi from " + m_file->name() + ". Do not edit.\n";
        out += "#include \"" + HeaderPath(m_file) +
               "\"\n\n#include \"protocol/runtime/WireReader.h\"\n#include "
               "\"protocol/runtime/WireWriter.h\"\n\n#include <cstddef>\n#include <cstdint>\n\n";
        out += "// Field tables address members by offset; the runtime only ever uses them on these plain types.\n";
        out += "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n";
        OpenNamespace(out);
        out += "namespace\n{\n\n";
        for (const pb::Descriptor* message : m_messages)
        {
            for (int o = 0; o < message->real_oneof_decl_count(); ++o)
            {
                const pb::OneofDescriptor* oneof = message->oneof_decl(o);
                std::vector<std::pair<int, std::string>> cases = {{0, "None"}};
                for (int i = 0; i < oneof->field_count(); ++i)
                {
                    cases.emplace_back(oneof->field(i)->number(), MemberName(oneof->field(i)));
                }
                // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "k" + std::string here.
                std::string table = "k";
                table += ClassName(message);
                table += "_";
                table += OneofName(oneof);
                table += "Cases";
                WriteNameTable(table, table, false, message->full_name() + "." + oneof->name(), cases, out);
            }
            if (PlainCount(message) > 0)
            {
                const std::vector<const pb::FieldDescriptor*> fields = FieldsByNumber(message);
                out += "constinit const std::uint16_t " + PlainTableName(message) + "[] = {";
                bool first = true;
                for (std::size_t i = 0; i < fields.size(); ++i)
                {
                    if (fields[i]->real_containing_oneof() == nullptr)
                    {
                        out += (first ? "" : ", ") + std::to_string(i);
                        first = false;
                    }
                }
                out += "};\n\n";
            }
            for (int i = 0; i < message->field_count(); ++i)
            {
                const pb::FieldDescriptor* field = message->field(i);
                if (!field->is_map())
                {
                    continue;
                }
                const pb::FieldDescriptor* key = field->message_type()->field(0);
                const pb::FieldDescriptor* value = field->message_type()->field(1);
                out += "constinit const " + std::string(kRuntime) + "MapInfo " + MapInfoName(field) + " = {" +
                       kRuntime + "FieldKind::" + KindOf(key) + ", " + kRuntime + "FieldKind::" + KindOf(value) + ", " +
                       (IsMessage(value) ? "&" + ValueType(value) + "::kMessageInfo" : "nullptr") + ", " +
                       (value->enum_type() != nullptr
                            ? "&" + Qualified(value->enum_type()->file(), EnumInfoName(value->enum_type()))
                            : "nullptr") +
                       ", &" + kRuntime + "kMapOps<" + ValueType(key) + ", " + ValueType(value) + ">};\n\n";
            }
        }
        out += "} // namespace\n\n";
        for (const pb::EnumDescriptor* enumType : m_enums)
        {
            std::vector<std::pair<int, std::string>> values;
            for (int i = 0; i < enumType->value_count(); ++i)
            {
                values.emplace_back(enumType->value(i)->number(), enumType->value(i)->name());
            }
            WriteNameTable(EnumInfoName(enumType), EnumInfoName(enumType), true, enumType->full_name(), values, out);
        }
        for (const pb::Descriptor* message : m_messages)
        {
            WriteTables(message, out);
        }
        CloseNamespace(out);
    }

    // The encoder of message: its fields back to front, in descending number order (the writer puts each in
    // front of the ones after it). Plain singular fields are tested and written inline, repeated messages and
    // texts in a loop here, repeated numbers as one packed record; maps go to the runtime's WriteField. Each run
    // of consecutive numbers that belong to one oneof is a switch over the held member's index in the table.
    static void WriteEncoder(const pb::Descriptor* message, std::string& out)
    {
        const std::string name = ClassName(message);
        const std::string writer = std::string(kRuntime) + "Detail::ReverseWriter";
        const std::vector<const pb::FieldDescriptor*> fields = FieldsByNumber(message);
        if (fields.empty())
        {
            out += "void " + name + "::EncodeFields(const void*, " + writer + "&)\n{\n}\n\n";
            return;
        }
        out += "void " + name + "::EncodeFields(const void* message, " + writer + "& out)\n{\n";
        out += "    const " + name + "& m = *static_cast<const " + name + "*>(message);\n";
        // The sub-messages, element arrays and texts are asked for before the writes that wait on them, so their
        // cache misses overlap instead of coming one after another.
        for (const pb::FieldDescriptor* field : fields)
        {
            if (field->real_containing_oneof() != nullptr)
            {
                if (field == field->real_containing_oneof()->field(0))
                {
                    out += "    m." + SlotName(OneofName(field->real_containing_oneof())) + ".PrefetchHeld();\n";
                }
                continue;
            }
            if (field->is_map())
            {
                continue;
            }
            if ((field->is_repeated() && field->type() != pb::FieldDescriptor::TYPE_BOOL) || IsString(field))
            {
                out += "    __builtin_prefetch(m." + MemberName(field) + ".data());\n";
            }
            else if (IsMessage(field))
            {
                out += "    __builtin_prefetch(m." + MemberName(field) + ".RawValue());\n";
            }
        }
        const std::string generic = std::string(kRuntime) + "Detail::WriteField(out, kFields[";
        for (std::size_t end = fields.size(); end-- > 0;)
        {
            const pb::FieldDescriptor* field = fields[end];
            const std::string number = std::to_string(field->number());
            const std::string member = "m." + MemberName(field);
            if (const pb::OneofDescriptor* oneof = field->real_containing_oneof())
            {
                std::size_t begin = end;
                while (begin > 0 && fields[begin - 1]->real_containing_oneof() == oneof)
                {
                    --begin;
                }
                const std::string slot = "m." + SlotName(OneofName(oneof));
                // By the held entry's index, which needs no read of the entry (a cache miss in a large table); a
                // held member is written even at its default.
                out += "    switch (" + slot + ".HeldIndex(kFields))\n    {\n";
                for (std::size_t i = begin; i <= end; ++i)
                {
                    const pb::FieldDescriptor* member = fields[i];
                    const std::string memberNumber = std::to_string(member->number());
                    const std::string entry = "&kFields[" + std::to_string(i) + "]";
                    const std::string type = ValueType(member);
                    const std::string value = slot + ".Number<" + type + ">(" + entry + ")";
                    out += "    case " + std::to_string(i) + ":\n        ";
                    switch (member->type())
                    {
                    case pb::FieldDescriptor::TYPE_MESSAGE:
                        out += "out.MessageField(" + memberNumber + ", " + slot + ".Message<" + type + ">(" + entry +
                               "));\n";
                        break;
                    case pb::FieldDescriptor::TYPE_STRING:
                    case pb::FieldDescriptor::TYPE_BYTES:
                        out += "out.TextField(" + memberNumber + ", " + slot + ".Text(" + entry + "));\n";
                        break;
                    case pb::FieldDescriptor::TYPE_BOOL:
                        out += "out.VarintField(" + memberNumber + ", " + value + " ? 1 : 0);\n";
                        break;
                    case pb::FieldDescriptor::TYPE_FLOAT:
                        out += "out.FloatField(" + memberNumber + ", " + value + ");\n";
                        break;
                    case pb::FieldDescriptor::TYPE_DOUBLE:
                        out += "out.DoubleField(" + memberNumber + ", " + value + ");\n";
                        break;
                    case pb::FieldDescriptor::TYPE_INT32:
                    case pb::FieldDescriptor::TYPE_ENUM:
                        out += "out.VarintField(" + memberNumber +
                               ", static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(" +
                               value + "))));\n";
                        break;
                    default:
                        out += "out.VarintField(" + memberNumber + ", static_cast<std::uint64_t>(" + value + "));\n";
                        break;
                    }
                    out += "        break;\n";
                }
                out += "    default:\n        break;\n    }\n";
                end = begin;
                continue;
            }
            if (field->is_map())
            {
                out += "    " + generic + std::to_string(end) + "], &m);\n";
                continue;
            }
            if (field->is_repeated() && !IsMessage(field) && !IsString(field))
            {
                out += "    out.PackedField(" + number + ", " + member + ");\n";
                continue;
            }
            if (field->is_repeated())
            {
                out += "    for (std::size_t e = " + member + ".size(); e-- > 0;)\n    {\n        ";
                out += IsMessage(field) ? "out.MessageField(" + number + ", " + member + "[e]);\n"
                                        : "out.TextField(" + number + ", " + member + "[e]);\n";
                out += "    }\n";
                continue;
            }
            switch (field->type())
            {
            case pb::FieldDescriptor::TYPE_MESSAGE:
                out += "    if (const void* sub = " + member + ".RawValue(); sub != nullptr)\n    {\n        " +
                       "out.MessageField(" + number + ", *static_cast<const " + ValueType(field) + "*>(sub));\n    }\n";
                break;
            case pb::FieldDescriptor::TYPE_STRING:
            case pb::FieldDescriptor::TYPE_BYTES:
                out += "    if (!" + member + ".empty())\n    {\n        out.TextField(" + number + ", " + member +
                       ");\n    }\n";
                break;
            case pb::FieldDescriptor::TYPE_BOOL:
                out += "    if (" + member + ")\n    {\n        out.VarintField(" + number + ", 1);\n    }\n";
                break;
            case pb::FieldDescriptor::TYPE_FLOAT:
            case pb::FieldDescriptor::TYPE_DOUBLE:
                // Compared numerically: negative zero is not written, NaN is.
                out += "    if (" + member + " != 0)\n    {\n        out." +
                       (field->type() == pb::FieldDescriptor::TYPE_FLOAT ? "Float" : "Double") + "Field(" + number +
                       ", " + member + ");\n    }\n";
                break;
            case pb::FieldDescriptor::TYPE_INT32:
            case pb::FieldDescriptor::TYPE_ENUM:
            {
                // Negative numbers are written sign-extended to ten bytes.
                const std::string value = "static_cast<std::int32_t>(" + member + ")";
                out += "    if (" + value + " != 0)\n    {\n        out.VarintField(" + number +
                       ", static_cast<std::uint64_t>(static_cast<std::int64_t>(" + value + ")));\n    }\n";
                break;
            }
            default:
                out += "    if (" + member + " != 0)\n    {\n        out.VarintField(" + number +
                       ", static_cast<std::uint64_t>(" + member + "));\n    }\n";
                break;
            }
        }
        out += "}\n\n";
    }

    // The decoder of message: a switch over the field number, one case per field, which reads the value straight
    // into its member when the tag's wire type is the one the field is written with (and the packed form of a
    // repeated number). Maps and every other tag (unknown numbers, wire types that do not match) go to the
    // runtime's ReadField, which decodes by the table. The numbers of a message are dense where the tags, eight
    // apart, are not: a switch over them is one jump table rather than a tree of comparisons.
    static void WriteDecoder(const pb::Descriptor* message, std::string& out)
    {
        const std::string name = ClassName(message);
        const std::string reader = std::string(kRuntime) + "Detail::WireReader";
        const std::string generic = std::string(kRuntime) + "Detail::ReadField(in, &m, kMessageInfo, tag, depth)";
        // Reads that go through the reader get the position first and hand it back after.
        const auto throughReader = [](const std::string& read)
        {
            return "                in.P = p;\n                ok = " + read + ";\n                p = in.P;\n";
        };
        const std::vector<const pb::FieldDescriptor*> fields = FieldsByNumber(message);
        std::string cases;
        const auto tagOf = [](const pb::FieldDescriptor* field, std::uint32_t wireType)
        {
            return std::to_string((static_cast<std::uint32_t>(field->number()) << 3) | wireType) + "u";
        };
        // One case: each (wire type, statements) pair is taken when the tag has that wire type; any other goes to
        // the table.
        const auto addCase =
            [&](const pb::FieldDescriptor* field, const std::vector<std::pair<std::uint32_t, std::string>>& reads)
        {
            cases += "        case " + std::to_string(field->number()) + ": // " + MemberName(field) + "\n";
            for (const auto& [wireType, read] : reads)
            {
                cases += "            if (tag == " + tagOf(field, wireType) + ")\n            {\n" + read +
                         "                break;\n            }\n";
            }
            cases += "            goto byTable;\n";
        };
        const auto statement = [](const std::string& read)
        {
            return "                ok = " + read + ";\n";
        };
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            const pb::FieldDescriptor* field = fields[i];
            if (field->is_map())
            {
                continue;
            }
            const std::string type = ValueType(field);
            const bool fixed =
                field->type() == pb::FieldDescriptor::TYPE_FLOAT || field->type() == pb::FieldDescriptor::TYPE_DOUBLE;
            const std::uint32_t wireType = IsMessage(field) || IsString(field)                ? 2u
                                           : !fixed                                           ? 0u
                                           : field->type() == pb::FieldDescriptor::TYPE_FLOAT ? 5u
                                                                                              : 1u;
            const std::string text =
                field->type() == pb::FieldDescriptor::TYPE_STRING ? "in.TextAt(p, " : "in.BytesAt(p, ";
            if (const pb::OneofDescriptor* oneof = field->real_containing_oneof())
            {
                const std::string slot = "m." + SlotName(OneofName(oneof));
                const std::string entry = "&kFields[" + std::to_string(i) + "]";
                if (IsMessage(field))
                {
                    addCase(field, {{wireType, statement("in.MessageAt(p, " + slot + ".MutableMessage<" + type + ">(" +
                                                         entry + "), depth)")}});
                }
                else if (IsString(field))
                {
                    addCase(field, {{wireType, statement(text + slot + ".MutableText(" + entry + "))")}});
                }
                else
                {
                    // The value is read first: the member is selected only once it is known to decode.
                    addCase(field, {{wireType, "                " + type +
                                                   " value{};\n                ok = in.ValueAt(p, value);\n"
                                                   "                if (ok)\n                {\n                    " +
                                                   slot + ".SetNumber<" + type + ">(" + entry +
                                                   ", value);\n                }\n"}});
                }
                continue;
            }
            const std::string member = "m." + MemberName(field);
            if (IsMessage(field))
            {
                // A list's first element counts the records that follow from the reader's position.
                addCase(field, {{wireType, (field->is_repeated() ? "                in.P = p;\n" : "") +
                                               statement("in.MessageAt(p, " +
                                                         (field->is_repeated() ? "in.NextElement(" + member + ", tag)"
                                                                               : member + ".Mutable()") +
                                                         ", depth)")}});
            }
            else if (IsString(field))
            {
                addCase(field,
                        {{wireType,
                          (field->is_repeated() ? "                in.P = p;\n" : "") +
                              statement(text + (field->is_repeated() ? "in.NextElement(" + member + ", tag)" : member) +
                                        ")")}});
            }
            else if (field->is_repeated())
            {
                addCase(field, {{2u, throughReader("in.Packed(" + member + ")")},
                                {wireType, throughReader("in.Append(" + member + ")")}});
            }
            else
            {
                addCase(field, {{wireType, statement("in.ValueAt(p, " + member + ")")}});
            }
        }
        out += "bool " + name + "::DecodeFields(void* message, " + reader + "& in, int depth)\n{\n";
        out += "    " + name + "& m = *static_cast<" + name + "*>(message);\n";
        // The position lives in p from field to field (see WireReader::TagAt); the reader's own is set again at the
        // end.
        out += "    const std::uint8_t* p = in.P;\n    const std::uint8_t* const end = in.End;\n";
        out += "    while (p < end)\n    {\n        const std::uint32_t tag = in.TagAt(p);\n"
               "        if (tag == 0)\n        {\n            return false;\n        }\n        bool ok = true;\n";
        const std::string byTable = "in.P = p;\n            ok = " + generic + ";\n            p = in.P;\n";
        if (cases.empty())
        {
            out += "        " + byTable;
        }
        else
        {
            out += "        switch (tag >> 3)\n        {\n" + cases + "        default:\n        byTable:\n" +
                   "            " + byTable + "            break;\n        }\n";
        }
        out += "        if (!ok)\n        {\n            return false;\n        }\n    }\n    in.P = p;\n"
               "    return true;\n}\n\n";
    }

    // The parse lookup by number: index + 1 into fields (by number) of each number from 0 up to the largest one
    // that keeps the index within eight entries a field (plus 64); empty when no number is that small.
    [[nodiscard]] static std::vector<std::size_t> NumberIndex(const std::vector<const pb::FieldDescriptor*>& fields)
    {
        const std::size_t limit = 64 + 8 * fields.size();
        std::size_t count = 0;
        if (fields.size() >= 0xffff)
        {
            return {}; // entries are 16-bit
        }
        for (const pb::FieldDescriptor* field : fields)
        {
            const auto number = static_cast<std::size_t>(field->number());
            count = number < limit ? std::max(count, number + 1) : count;
        }
        std::vector<std::size_t> index(count, 0);
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            const auto number = static_cast<std::size_t>(fields[i]->number());
            if (number < count)
            {
                index[number] = i + 1;
            }
        }
        return index;
    }

    static void WriteTables(const pb::Descriptor* message, std::string& out)
    {
        const std::string name = ClassName(message);
        const std::vector<const pb::FieldDescriptor*> fields = FieldsByNumber(message);
        if (!fields.empty())
        {
            out += "constinit const " + std::string(kRuntime) + "FieldInfo " + name + "::kFields[] = {\n";
            for (const pb::FieldDescriptor* field : fields)
            {
                const pb::OneofDescriptor* oneof = field->real_containing_oneof();
                const std::string offset = oneof != nullptr ? "offsetof(" + name + ", " + SlotName(OneofName(oneof)) +
                                                                  ") + " + kRuntime + "kOneofStorageOffset"
                                                            : "offsetof(" + name + ", " + MemberName(field) + ")";
                const std::string shape = field->is_map()        ? "Map"
                                          : field->is_repeated() ? "Repeated"
                                          : oneof != nullptr     ? "Oneof"
                                                                 : "Singular";
                const bool isEnum = field->enum_type() != nullptr;
                out += "    {" + std::to_string(field->number()) + ", static_cast<std::uint32_t>(" + offset + "), " +
                       kRuntime + "FieldKind::" + (field->is_map() ? "Message" : KindOf(field)) + ", " + kRuntime +
                       "FieldShape::" + shape + ", " + std::to_string(oneof != nullptr ? oneof->index() : 0) + ", \"" +
                       MemberName(field) + "\", " +
                       (IsMessage(field) && !field->is_map() ? "&" + ValueType(field) + "::kMessageInfo" : "nullptr") +
                       ", " +
                       (isEnum ? "&" + Qualified(field->enum_type()->file(), EnumInfoName(field->enum_type()))
                               : "nullptr") +
                       ", " +
                       (isEnum && field->is_repeated()
                            ? "&" + std::string(kRuntime) + "kEnumVectorOps<" + ValueType(field) + ">"
                            : "nullptr") +
                       ", " + (field->is_map() ? "&" + MapInfoName(field) : "nullptr") + "},\n";
            }
            out += "};\n";
        }
        const std::vector<std::size_t> index = NumberIndex(fields);
        if (!index.empty())
        {
            out += "constinit const std::uint16_t " + name + "::kNumberIndex[] = {";
            for (std::size_t n = 0; n < index.size(); ++n)
            {
                out += (n == 0 ? "" : ", ") + std::to_string(index[n]);
            }
            out += "};\n";
        }
        if (message->real_oneof_decl_count() > 0)
        {
            out += "constinit const " + std::string(kRuntime) + "OneofInfo " + name + "::kOneofs[] = {\n";
            for (int o = 0; o < message->real_oneof_decl_count(); ++o)
            {
                const std::string oneofName = OneofName(message->oneof_decl(o));
                out += "    {\"" + oneofName + "\", static_cast<std::uint32_t>(offsetof(" + name + ", " +
                       SlotName(oneofName) + ")), &k" + name + "_" + oneofName + "Cases},\n";
            }
            out += "};\n";
        }
        out += name + "::" + name + "() = default;\n" + name + "::" + name + "(const " + name + "&) = default;\n" +
               name + "::" + name + "(" + name + "&&) noexcept = default;\n" + name + "& " + name +
               "::operator=(const " + name + "&) = default;\n" + name + "& " + name + "::operator=(" + name +
               "&&) noexcept = default;\n";
        WriteDestructor(message, fields, out);
        out += "constinit const " + std::string(kRuntime) + "MessageInfo " + name + "::kMessageInfo = {\"" +
               message->full_name() + "\", " + (fields.empty() ? "nullptr" : "kFields") + ", " +
               std::to_string(fields.size()) + ", " + (message->real_oneof_decl_count() > 0 ? "kOneofs" : "nullptr") +
               ", " + std::to_string(message->real_oneof_decl_count()) + ", &" + kRuntime + "kMessageOps<" + name +
               ">, " + kRuntime + "OneofMerge::" +
               (BoolOption(message->file()->options(), kOneofMergeReplacesOption) ? "ReplaceWithWhole"
                                                                                  : "MergeSameMember") +
               ", " + (PlainCount(message) > 0 ? PlainTableName(message) : "nullptr") + ", " +
               std::to_string(PlainCount(message)) + ", " + (index.empty() ? "nullptr" : "kNumberIndex") + ", " +
               std::to_string(index.size()) + ", &" + name + "::EncodeFields, &" + name + "::DecodeFields};\n\n";
        WriteEncoder(message, out);
        WriteDecoder(message, out);
    }

    // The destructor ends the member each oneof holds by its type, found from the held entry's index: the slot's own
    // way (on a copy or an assignment) reads the entry, its type's table and the type's delete in turn, each a cache
    // miss when a oneof has many members, and then calls the delete through a pointer.
    static void WriteDestructor(const pb::Descriptor* message, const std::vector<const pb::FieldDescriptor*>& fields,
                                std::string& out)
    {
        const std::string name = ClassName(message);
        if (message->real_oneof_decl_count() == 0)
        {
            out += name + "::~" + name + "() = default;\n";
            return;
        }
        out += name + "::~" + name + "()\n{\n";
        for (int o = 0; o < message->real_oneof_decl_count(); ++o)
        {
            const std::string slot = SlotName(OneofName(message->oneof_decl(o)));
            out += "    switch (" + slot + ".HeldIndex(kFields))\n    {\n";
            for (std::size_t i = 0; i < fields.size(); ++i)
            {
                if (fields[i]->real_containing_oneof() != message->oneof_decl(o) ||
                    !(IsMessage(fields[i]) || IsString(fields[i])))
                {
                    continue;
                }
                out += "    case " + std::to_string(i) + ":\n        " + slot +
                       (IsMessage(fields[i]) ? ".DestroyMessage<" + ValueType(fields[i]) + ">();\n"
                                             : ".DestroyText();\n") +
                       "        break;\n";
            }
            out += "    default:\n        " + slot + ".ClearNumber();\n        break;\n    }\n";
        }
        out += "}\n";
    }

    const pb::FileDescriptor* m_file;
    std::string m_prefix;
    std::string m_namespace;
    std::vector<const pb::Descriptor*> m_messages; // nested types before the message that holds them
    std::vector<const pb::EnumDescriptor*> m_enums;
};

void WriteFile(pb::compiler::GeneratorContext* context, const std::string& name, const std::string& text)
{
    std::unique_ptr<pb::io::ZeroCopyOutputStream> stream(context->Open(name));
    void* buffer = nullptr;
    int size = 0;
    std::size_t written = 0;
    while (written < text.size() && stream->Next(&buffer, &size))
    {
        const std::size_t chunk = std::min(static_cast<std::size_t>(size), text.size() - written);
        std::copy_n(text.data() + written, chunk, static_cast<char*>(buffer));
        written += chunk;
        if (chunk < static_cast<std::size_t>(size))
        {
            stream->BackUp(size - static_cast<int>(chunk));
        }
    }
}

} // namespace

bool MessageGenerator::Generate(const pb::FileDescriptor* file, const std::string& parameter,
                                pb::compiler::GeneratorContext* context, std::string* error) const
{
    std::string prefix = "protocol/";
    std::vector<std::pair<std::string, std::string>> options;
    pb::compiler::ParseGeneratorParameter(parameter, &options);
    for (const auto& [key, value] : options)
    {
        if (key == "include_prefix")
        {
            prefix = value;
        }
        else
        {
            *error = "unknown generator parameter " + key;
            return false;
        }
    }
    const FileGenerator generator(file, prefix);
    if (!generator.Check(error))
    {
        return false;
    }
    const Output output = generator.Generate();
    std::string stem = file->name();
    stem.resize(stem.size() - (stem.size() > 6 ? 6 : 0));
    WriteFile(context, stem + ".msg.h", output.Header);
    WriteFile(context, stem + ".msg.cpp", output.Source);
    return true;
}

} // namespace Ruvadi::Protocol::Generator
