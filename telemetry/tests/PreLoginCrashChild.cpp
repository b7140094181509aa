// A process of the crash test that is killed: "stall FOLDER ENDPOINT CAFILE KEY" records three tagged steps and
// posts them (the gateway holds the POST until the test kills this process); "merged-write ..." and
// "first-delete ..." die in their first upload run, which merges the stored files, before and after the merged
// file is written. Exits 1 when it was not killed where it should be, 2 on bad arguments.

#include "telemetry/tests/PreLoginCrashProcess.h"

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    using namespace Corvane::Platform::Analytics::Telemetry::Testing;
    if (argc != 6)
        return 2;
    const std::string_view mode = argv[1];
    const CrashProcess::Where where{argv[2], argv[3], argv[4], argv[5]};
    if (mode == "stall")
    {
        CrashProcess process(where, DyingStorage::DieAt::Never);
        process.Record({1, 2, 3});
        process.Queue->Flush(); // writes the merged file, then waits in the POST until killed
        return 1;
    }
    if (mode == "merged-write" || mode == "first-delete")
    {
        CrashProcess process(where, mode == "merged-write" ? DyingStorage::DieAt::MergedWrite
                                                           : DyingStorage::DieAt::FirstDelete);
        return 1; // its first run should have died
    }
    return 2;
}
