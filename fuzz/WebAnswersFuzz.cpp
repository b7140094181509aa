// Feeds arbitrary bytes as the JSON answers of web services that the client reads into records: the kid-safe
// account service's child-age answer (the age gate's record and its optional error members) and the object
// store's signing answer (the AR upload's description). The first byte picks the answer (for the signing answer it
// also gives the chunk count); each is a record or a refusal with its reason, never a crash or an exception. (The
// age gate's file holds the gate besides its reader, which is all of it that the answer's bytes reach.)
//
// Edges (scripts/fuzz-coverage --functions, seeds with members of other types and a 15 s corpus): ReadAnswer 10/24
// and ReadSignedUploadDescription 42/121 with its Reader's Text 9/19, Object 9/16 and Grant 5/11; the rest of
// AgeGate.cpp is the gate's request and age rules (78/406 in all). A function
// whose every line runs shows well under all its edges: UBSan's checks each add a branch to a handler.

#include "arupload/SignedUploadDescription.h"
#include "fuzz/FuzzSupport.h"
#include "login/providers/AgeGate.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

using Ruvadi::Fuzz::Require;

void ReadAgeGateAnswer(const std::string& body)
{
    const auto answer = Corvane::Platform::Auth::AgeGate::ReadAnswer(body);
    if (answer)
        Require(!answer->code && !answer->codeMeaning && !answer->errorMessage);
}

void ReadSigningAnswer(const std::string& body, std::int32_t chunks)
{
    const auto description = Spatik::Chaffwind::ReadSignedUploadDescription(body, chunks);
    if (!description)
    {
        Require(!description.Error().Message.empty());
        return;
    }
    Require(*description != nullptr && (*description)->NumberOfChunks() == chunks);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        ReadAgeGateAnswer(body);
    else
        ReadSigningAnswer(body, 1 + data[0] / 2);
    return 0;
}
