#pragma once
// The pre-login telemetry records of the login steps, as the login screens report them. Installed by the
// telemetry's pre-login manager ("prelogin_telemetry_manager"); callers reach it through the service locator and
// skip the record when nothing is installed. Main thread.

namespace Ruvadi::Telemetry
{

class IRuvadiPreloginTelemetry
{
public:
    virtual ~IRuvadiPreloginTelemetry() = default;
    virtual void AddAgeGateStartedRecord() = 0;
    virtual void AddAgeGateResultRecord(bool isMinor) = 0;
    virtual void RecordLoginStartup() = 0;
    virtual void RecordLoginNewPlayer() = 0;
    virtual void RecordLoginReturningPlayer() = 0;
    virtual void RecordLoginCreateAccountOrTrySignIn() = 0;
};

} // namespace Ruvadi::Telemetry
