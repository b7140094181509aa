// protoc-gen-ruvadi: run by protoc as --plugin=protoc-gen-ruvadi=<this> --ruvadi_out=<dir>.

#include "protocol/generator/MessageGenerator.h"

#include <google/protobuf/compiler/plugin.h>

int main(int argc, char* argv[])
{
    const Ruvadi::Protocol::Generator::MessageGenerator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
