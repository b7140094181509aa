#pragma once
// Fake of the platform's Android log object "com.corvanelabs.platform.nativeutil.CvxLogManagedApi": records the
// level settings it is sent and emits log lines of the Android side from its own thread, by calling "log" on the
// receiver given to "start".

#include "engine/FakeJavaObject.h"

#include <string>

namespace Ruvadi::Engine
{

class FakeCvxLogManagedApi final : public FakeJavaObject
{
public:
    static constexpr const char* ClassName = "com.corvanelabs.platform.nativeutil.CvxLogManagedApi";

    void EmitLog(std::string channel, std::string levelText, std::string message)
    {
        InvokeReceiverOnOwnThread("log", {std::move(channel), std::move(levelText), std::move(message)});
    }

protected:
    bool OnCall(std::string_view method, const AndroidArgs& args) override
    {
        if (method == "setDefaultMaxLogLevel")
            return args.size() == 1 && ArgAt<std::string>(args, 0);
        if (method == "setChannelMaxLogLevel")
            return args.size() == 2 && ArgAt<std::string>(args, 0) && ArgAt<std::string>(args, 1);
        return false;
    }
};

} // namespace Ruvadi::Engine
