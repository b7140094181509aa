#pragma once
// How a picture control takes its record's forced download: the record's flag asks for one more download of its
// URL, and the rendering that sees it takes the request from the element, which clears the flag without telling
// the control. The element's next ForceDownload is then a new request, however many came before. An element that
// cannot clear the flag (one that only hands out records) keeps it set: its rise alone is one request. Main thread
// only; one per control.

namespace Ruvadi::UI::Controls
{

// ConcreteElement: the element class that can clear the flag (TakeForcedDownload()).
template <typename ConcreteElement> class ForcedDownload
{
public:
    // Whether the rendered record's flag is a request not yet taken; called once for every record the control
    // renders, with the element it came from (null when unbound).
    template <typename Element> [[nodiscard]] bool Take(bool flag, Element* element)
    {
        const bool pending = flag && !m_taken;
        m_taken = flag;
        if (pending)
        {
            if (auto* concrete = dynamic_cast<ConcreteElement*>(element))
            {
                concrete->TakeForcedDownload();
                m_taken = false;
            }
        }
        return pending;
    }
    // A control that lets go of its element forgets what it took: the record it binds to next is new to it.
    void Forget() { m_taken = false; }

private:
    bool m_taken = false; // the flag of the last record was a request this control already took
};

} // namespace Ruvadi::UI::Controls
