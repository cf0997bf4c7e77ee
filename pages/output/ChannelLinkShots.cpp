// Screenshot entry of the channel-link dialog in join mode: output 2's strip joins one of
// the groups {1, 3} and {6, 7, 8}; both lists and the two target buttons show.
#include "pages/output/CJoDeSet_Dlg.h"
#include "pages/output/CNullOutputHost.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/ModalShot.h"

#include <QWidget>
#include <array>
#include <memory>

namespace {

// A host with twelve strips that carry the link masks.
class CMaskHost : public CNullOutputHost
{
public:
    CMaskHost()
    {
        for (int i = 0; i < 12; ++i) {
            auto* pStrip = new COutRoute_Dlg(*this, &m_view);
            pStrip->Bind(i, nullptr);
            m_pStrips[static_cast<std::size_t>(i)] = pStrip;
        }
    }
    COutRoute_Dlg* GetOutputStrip(int nChannel) override
    {
        return nChannel >= 0 && nChannel < 12 ? m_pStrips[static_cast<std::size_t>(nChannel)]
                                              : nullptr;
    }

private:
    QWidget m_view;
    std::array<COutRoute_Dlg*, 12> m_pStrips{};
};

QImage DrawChannelLink(const ShotContext&)
{
    CMaskHost host;
    for (int i : {0, 2})
        host.GetOutputStrip(i)->SetChannelMask(0b101);
    for (int i : {5, 6, 7})
        host.GetOutputStrip(i)->SetChannelMask(0b11100000);
    CJoDeSet_Dlg dialog;
    dialog.SetOwner(host.GetOutputStrip(1), 1);
    dialog.SetNewGroup(false);
    return GrabModal(dialog);
}

const CWindowShots::Registrar s_link({"channel-link-dialog",
                                      "channel-link dialog joining output 2 to a group",
                                      &DrawChannelLink});

} // namespace
