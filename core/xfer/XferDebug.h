#pragma once
// The text-dump transfer: prints every value as an indented line ("label: value"), optionally wrapping another
// transfer so that, round an XferLoad, it prints the values as they are loaded. Begin opens a level of one tab,
// End closes it; Label(std::nullopt) continues the current line after one blank.

#include "core/xfer/XferBase.h"

#include <ostream>

namespace Ruvadi::Core::Xfer
{

class XferDebug final : public XferBase
{
public:
    explicit XferDebug(std::ostream& log) : m_log(&log) {}
    XferDebug(std::ostream& log, IXfer& inner) : m_log(&log), m_inner(&inner) {}
    XferDebug(const XferDebug&) = delete;
    XferDebug& operator=(const XferDebug&) = delete;

    [[nodiscard]] bool IsLoading() const override { return m_inner != nullptr && m_inner->IsLoading(); }
    IXfer& X(std::int64_t& value) override;
    IXfer& X(std::int32_t& value) override;
    IXfer& X(float& value) override;
    IXfer& X(std::string& value) override;
    IXfer& X(bool& value) override;
    IXfer& X(std::uint8_t& value) override;
    IXfer& X(std::uint16_t& value) override;
    IXfer& X(std::uint32_t& value) override;
    IXfer& Begin(std::string_view name) override;
    IXfer& End() override;
    IXfer& Label(std::optional<std::string_view> label) override;

    // The inner transfer's failure when there is one.
    [[nodiscard]] const std::optional<Core::Error>& Failure() const override
    {
        return m_inner != nullptr ? m_inner->Failure() : XferBase::Failure();
    }
    void Fail(Core::Error error) override
    {
        if (m_inner != nullptr)
            m_inner->Fail(std::move(error));
        else
            XferBase::Fail(std::move(error));
    }

    // Ends the dump: a final line break when a line was started; later values print nothing.
    void Close();

private:
    void Prefix();
    template <typename T> IXfer& Print(T& value);

    std::ostream* m_log;      // borrowed; null once closed
    std::string m_indent;     // one tab per open Begin
    std::string m_label;      // stays in force until the next Label with a text
    bool m_doCR = false;      // a line has been started
    bool m_doIndent = true;   // the next entry starts with the indent (false: continue after one blank)
    IXfer* m_inner = nullptr; // borrowed
};

} // namespace Ruvadi::Core::Xfer
