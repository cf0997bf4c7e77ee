/*
 * Turns the strips' link masks into two lists, lets the user move rows between them, and writes
 * new masks back on OK. OnInitDialog reads each strip's mask into m_nLinkMatrix. BuildGroups
 * derives at most kRecords groups from it, and FillLists places each channel in the left
 * (operable) or right (relations) list according to the mode. Mouse clicks copy a list's selection
 * into flag arrays, which OnAdd and OnAddToGroup consume through TakeSelectedRows before they
 * rewrite the lists and set m_bChanged. OnUndo rebuilds from the unchanged matrix, and OnOK reads
 * the final lists to set the strips' masks.
 */
#include "pages/output/CJoDeSet_Dlg.h"

#include "controls/labels/CTransparentStatic.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/IMessageTarget.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Base colour of both lists, applied in SetUpList.
const QColor kListBack(247, 247, 255);

// A report list that tells its owner of each mouse click, once the click has changed the
// selection (a selection made with the keyboard tells nothing).
class CClickList : public QTableWidget
{
public:
    CClickList(QWidget* pParent, std::function<void()> onClick)
        : QTableWidget(pParent), m_onClick(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        QTableWidget::mouseReleaseEvent(pEvent);
        // Only left-button releases report; other buttons still reach the base handler but leave
        // the owner's selection flags as they were.
        if (pEvent->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    // The dialog binds this to OnClickList with the flag of the list it belongs to.
    std::function<void()> m_onClick;
};

} // namespace

CJoDeSet_Dlg::CJoDeSet_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("ChannelLinkDialog"));
}

CJoDeSet_Dlg::~CJoDeSet_Dlg() = default;

// ---- set-up

BOOL CJoDeSet_Dlg::OnInitDialog()
{
    // The matrix has rows for outputs 1..8 only.
    if (m_nOwnerChannel < 0 || m_nOwnerChannel >= kChannels || m_pOwnerStrip == nullptr) {
        // Returning before the lists exist keeps FillLists and IsLinked from indexing
        // m_nLinkMatrix with the owner's channel.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The lists exist before the builder binds them, so Bind receives live pointers; each lambda
    // passes false for the left list and true for the right.
    m_pOperable = new CClickList(this, [this] { OnClickList(false); });
    m_pRelations = new CClickList(this, [this] { OnClickList(true); });
    m_pOperableLabel = new CTransparentStatic(this);
    m_pRelationsLabel = new CTransparentStatic(this);
    // Every control bound below is laid out from template IDD when Build runs.
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_JODE_ADD_TO_4, &m_btnAddTo4);
    builder.Bind(IDC_JODE_ADD_TO_3, &m_btnAddTo3);
    builder.Bind(IDC_JODE_ADD_TO_2, &m_btnAddTo2);
    builder.Bind(IDC_JODE_ADD_TO_1, &m_btnAddTo1);
    builder.Bind(IDC_JODE_RELATIONS, m_pRelations);
    builder.Bind(IDC_JODE_OPERABLE, m_pOperable);
    builder.Bind(IDC_JODE_UNDO, &m_btnUndo);
    builder.Bind(IDC_JODE_ADD, &m_btnAdd);
    builder.Bind(IDOK, &m_btnOK);
    builder.Bind(IDC_JODE_OPERABLE_LABEL, m_pOperableLabel);
    builder.Bind(IDC_JODE_RELATIONS_LABEL, m_pRelationsLabel);
    builder.Build(this);

    // Order matters: ResetState empties the records before BuildGroups adds to them, and
    // ApplyLanguage sets m_strColumnTitle before SetUpList uses it. ReadMatrix precedes
    // BuildGroups, and FillLists needs the groups for LastRecordOf and sets m_bGroupListed, which
    // ShowButtons reads.
    ResetState();
    ApplyLanguage();
    SetUpList(*m_pOperable);
    SetUpList(*m_pRelations);
    ReadMatrix();
    BuildGroups();
    FillLists();
    m_bOperableActive = 0;
    m_bRelationActive = 0;
    m_strTargetGroup.clear();
    ShowButtons();
    return TRUE;
}

void CJoDeSet_Dlg::ResetState()
{
    std::fill(std::begin(m_bOperableSel), std::end(m_bOperableSel), 0);
    std::fill(std::begin(m_bRelationSel), std::end(m_bRelationSel), 0);
    // -1 marks a channel not taken; TakeSelectedRows counts only entries that are 0 or more when
    // it looks for linked partners.
    std::fill(std::begin(m_nPendingMask), std::end(m_nPendingMask), -1);
    m_bChanged = 0;
    // Records are emptied so BuildGroups adds into empty groups; without this, OnUndo would add
    // channels on top of the previous groups.
    for (JointGroupRecord& record : m_Groups)
        record.Reset();
    std::fill(std::begin(m_bGroupListed), std::end(m_bGroupListed), 0);
    for (QString& strName : m_strTaken)
        strName.clear();
}

void CJoDeSet_Dlg::ApplyLanguage()
{
    // The Chinese UI uses the bold font, the other language the list font; both lists and both
    // labels get it, and SetUpList later sizes rows from it.
    const QFont& font = g_bChineseUi ? g_fontBold16.Font() : g_fontList16.Font();
    for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pOperable, m_pRelations,
                                                            m_pOperableLabel, m_pRelationsLabel})
        pWidget->setFont(font);
    setWindowTitle(CStringTable::Text(IDS_JODE_TITLE));
    m_btnOK.setText(CStringTable::Text(IDS_JODE_OK));
    // Kept rather than applied here: SetUpList uses it as the second column's header.
    m_strColumnTitle = CStringTable::Text(IDS_JODE_COLUMN_NAME);
    m_pOperableLabel->SetText(CStringTable::Text(IDS_JODE_OPERABLE));
    m_pRelationsLabel->SetText(CStringTable::Text(IDS_JODE_RELATIONS));
}

void CJoDeSet_Dlg::SetUpList(QTableWidget& list)
{
    // Column 0 holds the ID (the 1-based position on the left, the group number on the right);
    // column 1 holds the channel name that ChannelOfName parses.
    list.setColumnCount(2);
    list.setHorizontalHeaderLabels({QStringLiteral("ID"), m_strColumnTitle});
    list.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list.horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    list.setColumnWidth(0, 40);
    list.setColumnWidth(1, 110);
    list.horizontalHeader()->setStretchLastSection(false);
    list.verticalHeader()->hide();
    list.setShowGrid(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several rows move at once; OnClickList records every selected row.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No editing, so names keep the trailing digit that ChannelOfName reads.
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setDragEnabled(false);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, kListBack);
    palette.setColor(QPalette::Text, Qt::black);
    list.setPalette(palette);
    // Row height is the list font's line height plus 4 pixels.
    list.verticalHeader()->setDefaultSectionSize(list.fontMetrics().height() + 4);
}

// ---- the matrix, the groups and the lists

COutRoute_Dlg* CJoDeSet_Dlg::StripOf(int nChannel) const
{
    // nullptr when there is no owner strip; otherwise the host's answer, which every caller also
    // checks for nullptr.
    return m_pOwnerStrip != nullptr ? m_pOwnerStrip->Host().GetOutputStrip(nChannel) : nullptr;
}

void CJoDeSet_Dlg::ReadMatrix()
{
    // Row i holds bit j of channel i's mask. For example, mask 0b101 on channel 0 gives row 0 =
    // 1,0,1,0,0,0,0,0. A channel without a strip gets a row of zeros and so counts as unlinked.
    for (int i = 0; i < kChannels; ++i) {
        const COutRoute_Dlg* pStrip = StripOf(i);
        for (int j = 0; j < kChannels; ++j)
            m_nLinkMatrix[i][j] =
                pStrip != nullptr && (pStrip->ChannelMask() & (1 << j)) != 0 ? 1 : 0;
    }
}

bool CJoDeSet_Dlg::RowMarksOther(int nChannel) const
{
    // The channel's own bit is ignored, so a mask holding only itself does not count as a link.
    for (int j = 0; j < kChannels; ++j) {
        if (j != nChannel && m_nLinkMatrix[nChannel][j] != 0)
            return true;
    }
    return false;
}

int CJoDeSet_Dlg::LastRecordOf(int nChannel) const
{
    int nLast = -1;
    // The scan goes on past the first hit, so a channel held by several records reports the
    // highest index; -1 when no record holds it.
    for (int k = 0; k < kRecords; ++k) {
        if (m_Groups[k].Contains(nChannel))
            nLast = k;
    }
    return nLast;
}

// Linked: the channel's row marks another channel and one of the four records holds it
// (the channels of a fifth group count as unlinked).
bool CJoDeSet_Dlg::IsLinked(int nChannel) const
{
    return RowMarksOther(nChannel) && LastRecordOf(nChannel) >= 0;
}

void CJoDeSet_Dlg::BuildGroups()
{
    int n = 0;
    // Each group is recorded once, from its lowest unrecorded channel. With channels 1 and 3
    // marking each other, i=1 fills record 0 with {1,3}, and i=3 is then skipped because
    // LastRecordOf(3) is 0.
    for (int i = 0; i < kChannels && n < kRecords; ++i) {
        if (!RowMarksOther(i) || LastRecordOf(i) >= 0)
            continue;
        for (int j = 0; j < kChannels; ++j) {
            if (m_nLinkMatrix[i][j] != 0)
                m_Groups[n].Add(j);
        }
        ++n;
    }
}

QString CJoDeSet_Dlg::ChannelName(int nChannel) const
{
    // "Channel%d": the number stands where the format's %d does.
    return CStringTable::Text(IDS_JODE_ROW_NAME)
        .replace(QStringLiteral("%d"), QString::number(nChannel + 1));
}

// A row's channel is the last character of its name (its digit - 1).
int CJoDeSet_Dlg::ChannelOfName(const QString& strName)
{
    // Only the last character counts: "Channel3" gives 2. A name ending in a non-digit gives -1,
    // and so does one ending in 0; callers drop anything outside 0..7.
    if (strName.isEmpty() || !strName.back().isDigit())
        return -1;
    return strName.back().digitValue() - 1;
}

void CJoDeSet_Dlg::AddRow(QTableWidget& list, const QString& strId, const QString& strName)
{
    // Rows are appended at the bottom, and the table takes ownership of both items.
    const int nRow = list.rowCount();
    list.insertRow(nRow);
    auto* pId = new QTableWidgetItem(strId);
    pId->setTextAlignment(Qt::AlignCenter);
    list.setItem(nRow, 0, pId);
    list.setItem(nRow, 1, new QTableWidgetItem(strName));
}

std::vector<CJoDeSet_Dlg::Row> CJoDeSet_Dlg::Rows(bool bRelations) const
{
    std::vector<Row> rows;
    const QTableWidget* pList = bRelations ? m_pRelations : m_pOperable;
    // Empty until OnInitDialog has made the lists.
    if (pList == nullptr)
        return rows;
    for (int r = 0; r < pList->rowCount(); ++r)
        rows.push_back({pList->item(r, 0)->text(), pList->item(r, 1)->text()});
    return rows;
}

void CJoDeSet_Dlg::RenumberOperable()
{
    // Left IDs are rewritten as 1..rowCount after every change, since removals leave gaps.
    for (int r = 0; r < m_pOperable->rowCount(); ++r)
        m_pOperable->item(r, 0)->setText(QString::number(r + 1));
}

void CJoDeSet_Dlg::FillLists()
{
    // Both lists are cleared first, so OnUndo can call this again.
    m_pOperable->setRowCount(0);
    m_pRelations->setRowCount(0);
    const int nOwner = m_nOwnerChannel;
    const bool bOwnerLinked = IsLinked(nOwner);
    for (int c = 0; c < kChannels; ++c) {
        const QString strName = ChannelName(c);
        // New-group mode: a linked owner's row decides the split. Channels it marks go right under
        // the owner's record number, and all others go left. An unlinked owner goes right alone
        // under ID 1.
        if (m_bNewGroup) {
            if (bOwnerLinked) {
                if (m_nLinkMatrix[nOwner][c] != 0)
                    AddRow(*m_pRelations, QString::number(LastRecordOf(nOwner) + 1), strName);
                else
                    AddRow(*m_pOperable, QString(), strName);
            } else if (c == nOwner) {
                AddRow(*m_pRelations, QStringLiteral("1"), strName);
            } else {
                AddRow(*m_pOperable, QString(), strName);
            }
            continue;
        }
        // Join mode shows only linked channels and the owner. A linked channel whose row marks the
        // owner goes left; any other goes right under its record number, and every record holding
        // it gets its button shown. An unlinked owner goes left, and other unlinked channels
        // appear in neither list.
        if (IsLinked(c)) {
            if (m_nLinkMatrix[c][nOwner] != 0) {
                AddRow(*m_pOperable, QString(), strName);
            } else {
                AddRow(*m_pRelations, QString::number(LastRecordOf(c) + 1), strName);
                for (int k = 0; k < kRecords; ++k) {
                    if (m_Groups[k].Contains(c))
                        m_bGroupListed[k] = 1;
                }
            }
        } else if (c == nOwner) {
            AddRow(*m_pOperable, QString(), strName);
        }
    }
    // Left IDs are assigned once all rows exist; the right list is then ordered by group.
    RenumberOperable();
    SortRelations();
}

// Ascending by ID text, then by name text (plain string comparison).
void CJoDeSet_Dlg::SortRelations()
{
    std::vector<Row> rows = Rows(true);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::size_t j = 0; j + 1 < rows.size() - i; ++j) {
            const Row& a = rows[j];
            const Row& b = rows[j + 1];
            // Bubble sort on plain text. For example, ("2","Channel5") lands after
            // ("2","Channel3") and before ("3","Channel1").
            if (a.strId > b.strId || (a.strId == b.strId && a.strName > b.strName))
                std::swap(rows[j], rows[j + 1]);
        }
    }
    // The sort happened in the copied vector, so the widget is refilled from it.
    m_pRelations->setRowCount(0);
    for (const Row& row : rows)
        AddRow(*m_pRelations, row.strId, row.strName);
}

void CJoDeSet_Dlg::ShowButtons()
{
    CBitButton* const groupButtons[kRecords] = {&m_btnAddTo1, &m_btnAddTo2, &m_btnAddTo3,
                                                &m_btnAddTo4};
    // New-group mode shows only ">>". Join mode hides it and shows a group button only for a
    // record that FillLists placed in the right list.
    m_btnAdd.ShowWindow(m_bNewGroup ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < kRecords; ++k)
        groupButtons[k]->ShowWindow(!m_bNewGroup && m_bGroupListed[k] != 0 ? SW_SHOW : SW_HIDE);
}

// ---- selection and moves

void CJoDeSet_Dlg::OnClickList(bool bRelations)
{
    // The last list clicked becomes active and the other inactive.
    m_bRelationActive = bRelations ? 1 : 0;
    m_bOperableActive = bRelations ? 0 : 1;
    const QTableWidget* pList = bRelations ? m_pRelations : m_pOperable;
    int* pFlags = bRelations ? m_bRelationSel : m_bOperableSel;
    // Flags are rebuilt from the selection model on every click and indexed by row; rows past
    // kChannels are not recorded.
    std::fill(pFlags, pFlags + kChannels, 0);
    const QItemSelectionModel* pSelection = pList->selectionModel();
    for (int r = 0; r < pList->rowCount() && r < kChannels; ++r)
        pFlags[r] = pSelection->isRowSelected(r, QModelIndex()) ? 1 : 0;
}

// The channels of the flagged left rows are taken (their names and masks remembered);
// when one of them is linked to a channel left behind, the question may take that too.
bool CJoDeSet_Dlg::TakeSelectedRows()
{
    bool bAny = false;
    for (int r = 0; r < m_pOperable->rowCount() && r < kChannels; ++r)
        bAny = bAny || m_bOperableSel[r] != 0;
    if (!bAny)
        return false;
    // Only the names are cleared per move; m_nPendingMask keeps entries from earlier moves until
    // ResetState.
    for (QString& strName : m_strTaken)
        strName.clear();
    for (int r = 0; r < m_pOperable->rowCount() && r < kChannels; ++r) {
        if (m_bOperableSel[r] == 0)
            continue;
        const QString strName = m_pOperable->item(r, 1)->text();
        const int c = ChannelOfName(strName);
        if (c < 0 || c >= kChannels)
            continue;
        m_strTaken[c] = strName;
        const COutRoute_Dlg* pStrip = StripOf(c);
        // A channel without a strip is recorded with mask 0, which still counts as taken because
        // it is not negative.
        m_nPendingMask[c] = pStrip != nullptr ? pStrip->ChannelMask() : 0;
    }
    bool bLinkedTaken = false;
    for (int c = 0; c < kChannels; ++c) {
        // A taken channel counts as linked when its mask has a bit other than its own within the
        // low 8. For example, mask 0b0110 on channel 1 leaves 0b0100 once bit 1 is removed, so the
        // question is asked.
        if (m_nPendingMask[c] >= 0 && (m_nPendingMask[c] & ~(1 << c) & 0xFF) != 0)
            bLinkedTaken = true;
    }
    if (bLinkedTaken)
        AskGroupMembers();
    return true;
}

void CJoDeSet_Dlg::AskGroupMembers()
{
    const QString strMember = CStringTable::Text(IDS_JODE_MEMBER);
    // Capped at kChannels because the selection flags have only that many slots.
    const int nRows = std::min(m_pOperable->rowCount(), kChannels);
    for (int r = 0; r < nRows; ++r) {
        if (m_bOperableSel[r] == 0)
            continue;
        const QString strRowName = m_pOperable->item(r, 1)->text();
        const int c = ChannelOfName(strRowName);
        // Only selected channels whose row marks another channel are asked about.
        if (c < 0 || c >= kChannels || !RowMarksOther(c))
            continue;
        std::vector<int> partnerRows;
        QString strNames;
        for (int k = 0; k < kRecords; ++k) {
            if (!m_Groups[k].Contains(c))
                continue;
            // Partners are unselected left rows in any record holding c; the find check adds a row
            // only once even when two records both hold it.
            for (int r2 = 0; r2 < nRows; ++r2) {
                const int m = ChannelOfName(m_pOperable->item(r2, 1)->text());
                if (m == c || m_bOperableSel[r2] != 0 || !m_Groups[k].Contains(m) ||
                    std::find(partnerRows.begin(), partnerRows.end(), r2) != partnerRows.end())
                    continue;
                partnerRows.push_back(r2);
                // Each partner adds the member text and its 1-based number, so channel index 4
                // adds the text followed by "5 ".
                strNames += strMember + QString::number(m + 1) + QLatin1Char(' ');
            }
        }
        if (partnerRows.empty())
            continue;
        const QString strQuestion =
            strRowName + QStringLiteral("与") + strNames + CStringTable::Text(IDS_JODE_ASK_SUFFIX);
        // No leaves the partners on the left. Yes flags and selects them, so they are removed with
        // the rest and added to the right list through m_strTaken.
        if (AfxMessageBox(strQuestion, MB_YESNO) != IDYES)
            continue;
        for (const int r2 : partnerRows) {
            m_bOperableSel[r2] = 1;
            m_pOperable->selectRow(r2);
            const QString strName = m_pOperable->item(r2, 1)->text();
            const int m = ChannelOfName(strName);
            m_strTaken[m] = strName;
            const COutRoute_Dlg* pStrip = StripOf(m);
            m_nPendingMask[m] = pStrip != nullptr ? pStrip->ChannelMask() : 0;
        }
    }
}

void CJoDeSet_Dlg::RemoveSelectedOperableRows()
{
    // Removal runs bottom-up, so the indices still to be checked keep matching their rows.
    for (int r = std::min(m_pOperable->rowCount(), kChannels) - 1; r >= 0; --r) {
        if (m_bOperableSel[r] != 0)
            m_pOperable->removeRow(r);
    }
    std::fill(std::begin(m_bOperableSel), std::end(m_bOperableSel), 0);
}

void CJoDeSet_Dlg::OnAdd()
{
    // With nothing selected, nothing changes and m_bChanged stays as it was.
    if (!TakeSelectedRows())
        return;
    QString strId;
    // Current right-list channels join m_strTaken. strId comes from row 0 and is empty when the
    // right list was empty.
    for (int r = 0; r < m_pRelations->rowCount(); ++r) {
        const QString strName = m_pRelations->item(r, 1)->text();
        const int c = ChannelOfName(strName);
        if (c >= 0 && c < kChannels)
            m_strTaken[c] = strName;
        if (r == 0)
            strId = m_pRelations->item(r, 0)->text();
    }
    RemoveSelectedOperableRows();
    // The right list is rebuilt from m_strTaken, which is indexed by channel, so all members come
    // out in channel order under one ID.
    m_pRelations->setRowCount(0);
    for (const QString& strName : m_strTaken) {
        if (!strName.isEmpty())
            AddRow(*m_pRelations, strId, strName);
    }
    RenumberOperable();
    m_bChanged = 1;
}

void CJoDeSet_Dlg::OnAddToGroup(int nGroup)
{
    // The check runs before m_strTargetGroup is set, so a press with nothing selected leaves the
    // target group unchanged.
    bool bAny = false;
    for (int r = 0; r < m_pOperable->rowCount() && r < kChannels; ++r)
        bAny = bAny || m_bOperableSel[r] != 0;
    if (!bAny)
        return;
    // Kept as text so OnOK can compare it directly with the right list's IDs.
    m_strTargetGroup = QString::number(nGroup);
    TakeSelectedRows();
    // The new rows are appended, then SortRelations places them beside the rest of their group.
    for (const QString& strName : m_strTaken) {
        if (!strName.isEmpty())
            AddRow(*m_pRelations, m_strTargetGroup, strName);
    }
    RemoveSelectedOperableRows();
    RenumberOperable();
    SortRelations();
    m_bChanged = 1;
}

void CJoDeSet_Dlg::OnUndo()
{
    // Without a move since opening or since the last undo, nothing is rebuilt.
    if (!m_bChanged)
        return;
    m_pOperable->setRowCount(0);
    m_pRelations->setRowCount(0);
    ResetState();
    // The matrix read at opening is reused, so the lists return to their opening contents.
    BuildGroups();
    FillLists();
    m_bOperableActive = 0;
    m_bRelationActive = 0;
    m_strTargetGroup.clear();
    m_bChanged = 0;
}

// ---- OK: the masks go into the strips and the output page applies them

void CJoDeSet_Dlg::OnOK()
{
    // Without a move, OK closes without writing any strip or posting.
    if (!m_bChanged) {
        EndDialog(IDOK);
        return;
    }
    int nFirst = -1;
    if (!m_bNewGroup) {
        // The group number is the last character of m_strTargetGroup. It is empty when no group
        // button was pressed, which gives 0 and returns with the dialog still open.
        const int nGroup = !m_strTargetGroup.isEmpty() && m_strTargetGroup.back().isDigit()
                               ? m_strTargetGroup.back().digitValue()
                               : 0;
        if (nGroup < 1 || nGroup > kRecords)
            return;
        // nFirst is the lowest channel in the target record; it goes to the page as wParam.
        for (int c = 0; c < kChannels && nFirst < 0; ++c) {
            if (m_Groups[nGroup - 1].Contains(c))
                nFirst = c;
        }
        if (nFirst < 0)
            return;
    }
    // A channel left behind loses the bits of partners that moved away.
    std::vector<int> leftChannels;
    for (int r = 0; r < m_pOperable->rowCount(); ++r)
        leftChannels.push_back(ChannelOfName(m_pOperable->item(r, 1)->text()));
    for (const int c : leftChannels) {
        COutRoute_Dlg* pStrip = StripOf(c);
        if (c < 0 || c >= kChannels || pStrip == nullptr)
            continue;
        // Suppose channel 2 stays left with row bits {2,5} while channel 5 moved right: bit 5 is
        // cleared and bit 2 stays.
        for (int j = 0; j < kChannels; ++j) {
            if (j != c && m_nLinkMatrix[c][j] != 0 &&
                std::find(leftChannels.begin(), leftChannels.end(), j) == leftChannels.end())
                pStrip->SetChannelMask(pStrip->ChannelMask() & ~(1 << j));
        }
    }
    std::vector<int> members;
    // Join mode counts only rows whose ID equals the target group; new-group mode counts every
    // right row.
    for (int r = 0; r < m_pRelations->rowCount(); ++r) {
        if (!m_bNewGroup && m_pRelations->item(r, 0)->text() != m_strTargetGroup)
            continue;
        const int c = ChannelOfName(m_pRelations->item(r, 1)->text());
        if (c >= 0 && c < kChannels)
            members.push_back(c);
    }
    // Every member gets the same mask, so members 0 and 3 both receive 0b1001 = 9.
    int nMask = 0;
    for (const int c : members)
        nMask |= 1 << c;
    for (const int c : members) {
        if (COutRoute_Dlg* pStrip = StripOf(c))
            pStrip->SetChannelMask(nMask);
    }
    if (IMessageTarget* pPage = m_pOwnerStrip->Host().OutputPageTarget()) {
        if (m_bNewGroup)
            pPage->PostMessage(WM_APPLY_LINK_GROUP, static_cast<WPARAM>(m_nOwnerChannel), 0);
        else
            pPage->PostMessage(WM_APPLY_LINK_GROUP, static_cast<WPARAM>(nFirst), 1);
    }
    EndDialog(IDOK);
}

bool CJoDeSet_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // WM_COMMAND is the only message mapped to a handler here.
    static constexpr MessageMapEntry<CJoDeSet_Dlg> kMap[] = {
        {WM_COMMAND, &CJoDeSet_Dlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CJoDeSet_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The control ID is in the low 16 bits of wParam.
    switch (wParam & 0xFFFF) {
    case IDC_JODE_ADD:
        OnAdd();
        break;
    case IDC_JODE_UNDO:
        OnUndo();
        break;
    case IDC_JODE_ADD_TO_1:
        OnAddToGroup(1);
        break;
    case IDC_JODE_ADD_TO_2:
        OnAddToGroup(2);
        break;
    case IDC_JODE_ADD_TO_3:
        OnAddToGroup(3);
        break;
    case IDC_JODE_ADD_TO_4:
        OnAddToGroup(4);
        break;
    case IDOK:
        OnOK();
        break;
    default:
        break;
    }
    return 0;
}
