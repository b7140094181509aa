#pragma once
// The protoc plugin's generator: one header (<stem>.msg.h) and one source (<stem>.msg.cpp) per .proto file, holding
// plain C++ message types, scoped open enums and the constant field tables that the runtime in protocol/runtime
// works from. Runs inside protoc at build time.

#include <google/protobuf/compiler/code_generator.h>

#include <string>

namespace Ruvadi::Protocol::Generator
{

class MessageGenerator final : public google::protobuf::compiler::CodeGenerator
{
public:
    // parameter: comma-separated key=value pairs; "include_prefix" (default "protocol/") is put in front of the
    // .proto file name in every #include of a generated header.
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;
};

} // namespace Ruvadi::Protocol::Generator
