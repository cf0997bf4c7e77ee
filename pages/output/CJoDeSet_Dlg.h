// The channel-link dialog (template 963, "Joint Debug Settings"): link groups among
// outputs 1 to 8 built from two report lists, "Operable channel:" at the left and "joint
// debug relations:" at the right. It runs in one of two modes: a new group around the
// owner's channel (">>" moves the selected left rows into it), or the owner's channel
// joining an existing group (">>1" .. ">>4" move rows into group k). "<<" undoes every move;
// OK writes the resulting link masks into the strips (m_nChannelMask of outputs 1..8) and
// posts WM_APPLY_LINK_GROUP to the output page, which applies them: (owner, 0) for a new
// group, (the group's lowest channel, 1) for a join. Nothing changes before OK.
//
// At opening the masks are read into m_nLinkMatrix and the groups found (at most four
// records; the channels of any further group count as unlinked). Selection is recorded
// only when a list is clicked with the mouse: rows selected with the keyboard are not
// moved until the next click. Moving a linked channel whose partners stay behind asks
// whether to take them along ("与" joins the names in both languages). In join mode only
// the group of the last group button pressed is applied.
//
// An owner among outputs 9..12 has no row in the matrix: the dialog refuses it (IDCANCEL
// at once). Join-mode OK keeps the dialog open when the target group is not 1..4 or has
// no member.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "pages/output/JointGroupRecord.h"
#include "res/CModalDialog.h"

#include <QString>

class COutRoute_Dlg;
class CTransparentStatic;
class QTableWidget;

class CJoDeSet_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 963;
    static constexpr int kChannels = 8;
    static constexpr int kRecords = 4;

    explicit CJoDeSet_Dlg(QWidget* pParent = nullptr);
    ~CJoDeSet_Dlg() override;

    void OnAdd();
    void OnAddToGroup(int nGroup);
    void OnUndo();
    void OnOK();

    // Set by the opener before the dialog runs: the strip that opens it and its channel, and
    // the mode (a new group around the owner, or the owner joining an existing group).
    void SetOwner(COutRoute_Dlg* pStrip, int nChannel)
    {
        m_pOwnerStrip = pStrip;
        m_nOwnerChannel = nChannel;
    }
    void SetNewGroup(bool bNewGroup)
    {
        m_bNewGroup = bNewGroup ? 1 : 0;
        m_bJoinGroup = bNewGroup ? 0 : 1;
    }
    int OwnerChannel() const { return m_nOwnerChannel; }
    int NewGroupMode() const { return m_bNewGroup; }
    int JoinGroupMode() const { return m_bJoinGroup; }

    // ---- State (tests read it)
    const JointGroupRecord& GetGroup(int nIndex) const { return m_Groups[nIndex]; }
    int GetLinkMatrix(int i, int j) const { return m_nLinkMatrix[i][j]; }
    bool IsChanged() const { return m_bChanged != 0; }
    const QString& GetTargetGroup() const { return m_strTargetGroup; }
    // A list's rows as (ID text, channel name) pairs, top to bottom.
    struct Row
    {
        QString strId;
        QString strName;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows(bool bRelations) const;

protected:
    BOOL OnInitDialog() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

private:
    void ResetState();
    void ApplyLanguage();
    void SetUpList(QTableWidget& list);
    void ReadMatrix();
    void BuildGroups();
    void FillLists();
    void SortRelations();
    void ShowButtons();
    void OnClickList(bool bRelations);

    bool RowMarksOther(int nChannel) const;
    bool IsLinked(int nChannel) const;
    int LastRecordOf(int nChannel) const;
    QString ChannelName(int nChannel) const;
    static int ChannelOfName(const QString& strName);
    // The strip of a channel, which holds its link mask (nullptr: none).
    COutRoute_Dlg* StripOf(int nChannel) const;
    void AddRow(QTableWidget& list, const QString& strId, const QString& strName);
    void RenumberOperable();
    bool TakeSelectedRows(); // steps 1 and 2 of a move; false when nothing is selected
    void AskGroupMembers();
    void RemoveSelectedOperableRows();

    COutRoute_Dlg* m_pOwnerStrip = nullptr;
    int m_bNewGroup = 1;
    int m_bJoinGroup = 0;
    int m_nOwnerChannel = 0;
    CBitButton m_btnAddTo4;
    CBitButton m_btnAddTo3;
    CBitButton m_btnAddTo2;
    CBitButton m_btnAddTo1;
    QTableWidget* m_pRelations = nullptr;
    QTableWidget* m_pOperable = nullptr;
    CBitButton m_btnUndo;
    CBitButton m_btnAdd;
    CBitButton m_btnOK;
    CTransparentStatic* m_pOperableLabel = nullptr;
    CTransparentStatic* m_pRelationsLabel = nullptr;
    JointGroupRecord m_Groups[kRecords];
    int m_bGroupListed[kRecords] = {};
    QString m_strColumnTitle;
    int m_bOperableActive = 0;
    int m_bRelationActive = 0;
    int m_bOperableSel[kChannels] = {};
    int m_bRelationSel[kChannels] = {};
    int m_nPendingMask[kChannels] = {};
    int m_bChanged = 0;
    int m_nLinkMatrix[kChannels][kChannels] = {};
    QString m_strTargetGroup;
    QString m_strTaken[kChannels]; // names of the channels the move in progress takes
};
