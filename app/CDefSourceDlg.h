// The boot-default-source dialog (template 1259, menu 32776): a drop list of the sources
// the processor may select at power-up (Hi.Level, AUX, S/PDIF). A choice is applied at once:
// a different source is stored in g_byBootSource and system item 8, which carries it, goes
// to the device when a link is open (the sender is given). The dialog stays open until its
// close box or Esc.
#pragma once

#include "controls/labels/CFontStatic.h"
#include "controls/lists/CComBoxBtn.h"
#include "res/CModalDialog.h"

#include <functional>

class CDefSourceDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1259;
    // Queues system item nItem of the live preset (the view's SendCommand(nItem, 0)); it
    // sends nothing while no link is open.
    using ItemSender = std::function<void(int nItem)>;

    explicit CDefSourceDlg(ItemSender sendItem, QWidget* pParent = nullptr);
    ~CDefSourceDlg() override;

    // The list entry that shows a boot source (1 Hi.Level, 3 AUX, 0 S/PDIF), -1 for
    // another value; and the source of an entry (-1 for another entry).
    static int EntryOfSource(int nSource);
    static int SourceOfEntry(int nEntry);

    LRESULT OnSourceSelected(WPARAM wParam, LPARAM lParam);
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    CFontStatic m_stQuestion; // 2898
    CComBoxBtn m_cbSource;    // 2819

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    ItemSender m_sendItem;
};
