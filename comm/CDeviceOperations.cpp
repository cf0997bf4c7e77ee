#include "comm/CDeviceOperations.h"

#include "comm/CDeviceReturn.h"
#include "comm/CDeviceSession.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/CrossoverRecord.h"
#include "model/data/FilterTypes.h"
#include "model/image/CSourceSelect.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

constexpr int kOutputs = ParamImage::OUTPUT_COUNT;
constexpr int kSourceOff = 6;
constexpr int kMaxInputChannel = 5;

// While it lives the output is switched off in the model; its on switch comes back
// unmarked when it goes (the caller sends it).
class COutputOff
{
public:
    explicit COutputOff(CKTV_OutData& out) : m_out(out), m_byOn(out.GetOn())
    {
        m_out.SetOn(0);
        m_out.SetMainChanged(0);
    }
    ~COutputOff()
    {
        m_out.SetOn(m_byOn);
        m_out.SetMainChanged(0);
    }
    COutputOff(const COutputOff&) = delete;
    COutputOff& operator=(const COutputOff&) = delete;

private:
    CKTV_OutData& m_out;
    BYTE m_byOn;
};

bool IsOutputIndex(int n)
{
    return n >= 0 && n < kOutputs;
}

// While it lives the frames queued are a bulk transfer's (CSendData::IsTransfer).
class CTransferFrames
{
public:
    explicit CTransferFrames(bool& bQueueing, bool bTransfer = true)
        : m_bQueueing(bQueueing), m_bWas(bQueueing)
    {
        m_bQueueing = m_bWas || bTransfer;
    }
    ~CTransferFrames() { m_bQueueing = m_bWas; }
    CTransferFrames(const CTransferFrames&) = delete;
    CTransferFrames& operator=(const CTransferFrames&) = delete;

private:
    bool& m_bQueueing;
    bool m_bWas;
};

} // namespace

CDeviceOperations::CDeviceOperations(CDeviceSession* pSession, CKTV_Data* pModel,
                                     ITransferObserver& observer)
    : m_pSession(pSession), m_pModel(pModel), m_observer(observer)
{
    // The status replies that change nothing shown wake nobody.
    if (m_pSession != nullptr)
        m_pSession->Command().PostStatusChangesOnly(kStatusEntriesShown);
}

CDeviceOperations::~CDeviceOperations() = default;

bool CDeviceOperations::IsConnected() const
{
    return m_pSession != nullptr && m_pSession->IsConnected();
}

CDeviceReturn* CDeviceOperations::Return()
{
    return m_pSession != nullptr ? &m_pSession->Command().Return() : nullptr;
}

// Appends a frame to the command queue (nothing for an empty request), marked as a transfer's
// while a bulk transfer queues its frames; the caller holds g_csSendQueue.
void CDeviceOperations::Queue(std::unique_ptr<CSendData> pMessage)
{
    if (pMessage == nullptr || m_pSession == nullptr)
        return;
    if (m_bQueueingTransfer)
        pMessage->SetTransferFlag(1);
    m_pSession->Command().AddMessage(std::move(pMessage));
}

void CDeviceOperations::ClearQueue()
{
    if (m_pSession == nullptr)
        return;
    std::scoped_lock lock(g_csSendQueue);
    m_pSession->Command().ClearQueue();
}

void CDeviceOperations::ResetParser()
{
    if (m_pSession != nullptr)
        m_pSession->Command().ResetParser();
}

// --- the connect sequence

void CDeviceOperations::BeginConnect()
{
    ClearQueue();
    if (m_pModel != nullptr)
        m_pModel->ClearChangedFlags(0);
    m_nSendCount = 0;
    m_bBatchRunning = false;
    g_bConnectPending = 1;
    if (m_pSession != nullptr)
        m_pSession->QueueHandshakeReads();
}

int CDeviceOperations::CheckDeviceVersion(std::span<const BYTE, 12> version)
{
    return CKTVCommand::CheckDeviceVersion(version);
}

bool CDeviceOperations::ContinueAfterVersion()
{
    // A link the worker opened again: the engine let the frames held for the check go on.
    if (m_pSession == nullptr || !m_pSession->Command().Return().VersionPassed())
        return IsConnected();
    return ReadDeviceAfterVersion();
}

bool CDeviceOperations::ReadDeviceAfterVersion()
{
    if (m_pSession == nullptr)
        return false;
    std::scoped_lock lock(g_csSendQueue);
    m_pSession->QueueConnectReads();
    m_nSendCount = CONNECT_LAST_SEQUENCE;
    return ReadAllFromDevice(0);
    // g_bDeviceSynced becomes 1 when the image has been loaded (ImageApplied): an edit made
    // during the read must not be written over what the device is sending.
}

void CDeviceOperations::AbandonConnect()
{
    g_bConnectPending = 0;
    ClearQueue();
}

bool CDeviceOperations::ReadAllFromDevice(int nPreset)
{
    g_bDeviceSynced = 0;
    if (!IsConnected())
        return false;
    g_bModelChanged = 0;
    g_byMachinePreset = static_cast<BYTE>(nPreset);
    const bool bStored = nPreset >= 1 && nPreset <= 6;
    std::scoped_lock lock(g_csSendQueue);
    // A recall is a transfer: cut by the device's going away (CDeviceReturn).
    const CTransferFrames transfer(m_bQueueingTransfer, bStored);
    if (bStored) {
        m_nSendCount = 0;
        MuteForTransfer(FALSE);
        auto add = [&](std::unique_ptr<CSendData> pMessage, bool bLast) {
            pMessage->SetProgressFlag(1);
            pMessage->SetSequence(m_nSendCount);
            if (bLast)
                pMessage->SetReadBatchEnd(1);
            else
                ++m_nSendCount;
            Queue(std::move(pMessage));
        };
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            add(BuildReadFrame(nPreset, CLASS_MUSIC, i, 1, 1), false);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
            add(BuildReadFrame(nPreset, CLASS_OUTPUT, i, 1, 1), i == ParamImage::OUTPUT_COUNT - 1);
    }
    // The progress runs to the last read; the name that follows a recall is counted past it.
    StartBatch(bStored ? TransferKind::PresetRecall : TransferKind::ConnectRead);
    if (bStored) {
        auto pName = BuildSystemWriteFrame(ITEM_PRESET_NAME, 0);
        pName->SetProgressFlag(1);
        pName->SetSequence(m_nSendCount++);
        Queue(std::move(pName));
        MuteForTransfer(TRUE);
    }
    g_bModelChanged = 0;
    return true;
}

void CDeviceOperations::LoadModelFromImage(int nPreset, bool bKeepEdits)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_pModel != nullptr)
        m_pModel->LoadFromImage(g_ParamImage, nPreset, bKeepEdits);
    g_bModelChanged = 0;
}

void CDeviceOperations::ImageApplied()
{
    g_bDeviceSynced = 1;
    // The connect's read after a return is loaded: the writes that waited for it go (a whole
    // read ended with its merge). The read of a device back is over now, and its batch.
    if (CDeviceReturn* pReturn = Return())
        pReturn->Loaded();
    EndTransferBatch();
}

CDeviceOperations::ReturnChanges CDeviceOperations::MergeAfterReturn()
{
    if (m_pSession == nullptr)
        return {};
    std::scoped_lock lock(g_csSendQueue);
    CKTVCommand& command = m_pSession->Command();
    // One step: a device that goes again after it finds the read over and the copy of the
    // first device gone, so what is merged now is never merged again against that copy.
    CPendingWrites::Merged merged;
    command.Return().LoadWholeRead([&](const CDeviceCopy& acknowledged) {
        merged = command.Pending().MergeFieldByField(acknowledged, command.Device());
    });
    // The window shows what it showed unless the replies stored something else or a write
    // took a field of the device's in place of the user's.
    ReturnChanges changes;
    changes.bSystemData =
        command.TakeRereadChanges(CKTVCommand::RereadPart::SystemData) || merged.bItemsChanged;
    changes.bImage =
        command.TakeRereadChanges(CKTVCommand::RereadPart::Image) || merged.bGroupsChanged;
    return changes;
}

void CDeviceOperations::TakeSystemData()
{
    g_byInputEqDisabled = 0;
    g_SourceSelect.SelectRow(g_byInputChannel, g_byInputConfig);
    g_SourceSelect.m_nCurSource =
        g_bySourceCode == 255 ? kSourceOff : SourceCodeToIndex(g_bySourceCode);
    LoadSpeakerMapFromOutputMap();
}

void CDeviceOperations::FinishSystemData()
{
    std::scoped_lock lock(g_csSendQueue);
    // After a return it waits, with the writes queued before it, until the read is loaded.
    Queue(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0));
    g_bConnectPending = 0;
}

// The speaker map from the output map of the device (or a file): duplicates repaired, a
// type the program does not know taken as none.
bool CDeviceOperations::LoadSpeakerMapFromOutputMap()
{
    ClearSpeakerMap();
    for (int i = 0; i < kOutputs; ++i) {
        const BYTE byType = g_byOutputMap[i] <= SPEAKER_TYPE_MAX ? g_byOutputMap[i] : 0;
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i] = byType;
    }
    const bool bRepaired = RemoveDuplicateSpeakerTypes() != 0;
    if (bRepaired) {
        for (int i = 0; i < kOutputs; ++i)
            g_byOutputMap[i] = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i];
        SendCommand(ITEM_OUTPUT_MAP_1, 0);
        SendCommand(ITEM_OUTPUT_MAP_2, 0);
    }
    return bRepaired;
}

void CDeviceOperations::ApplyOutputTypes()
{
    if (m_pModel == nullptr)
        return;
    for (int i = 0; i < kOutputs; ++i)
        m_pModel->GetOutput(i)->SetTypeOnly(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i]);
}

void CDeviceOperations::LevelDataHandled(bool bTaken)
{
    if (m_pSession != nullptr)
        m_pSession->Command().LevelDataHandled(bTaken);
}

DeviceStatusChange CDeviceOperations::CopyDeviceStatus()
{
    // The reply dispatch writes the status on the worker thread, under the lock.
    std::scoped_lock lock(g_csSendQueue);
    // What the user changed and the device has yet to take is left as it is: the status
    // may be older than the write (item 2: channel and levels; item 5: the volume switch).
    const auto pending = [this](BYTE byItem) {
        const CKTVCommand* pCommand = m_pSession != nullptr ? &m_pSession->Command() : nullptr;
        return pCommand != nullptr && (pCommand->Pending().CoversItem(byItem, 0, 0) ||
                                       pCommand->StatusPredatesWrite(byItem));
    };
    const bool bTakeInput = !pending(ITEM_INPUT);
    const bool bTakeVolume = !pending(ITEM_VOLUME);
    DeviceStatusChange change;
    if (bTakeInput && g_nDeviceStatus[0] != g_byInputChannel) {
        // Stored as sent; the source selection and the gain strip index nothing above 5.
        g_byInputChannel = static_cast<BYTE>(g_nDeviceStatus[0]);
        change.bInputChannel = true;
    }
    for (int i = 0; bTakeInput && i <= kMaxInputChannel; ++i) {
        if (g_nDeviceStatus[2 + i] != g_byChannelLevel[i]) {
            g_byChannelLevel[i] = static_cast<BYTE>(g_nDeviceStatus[2 + i]);
            change.bLevels = true;
        }
    }
    if (bTakeVolume && g_nDeviceStatus[14] != g_byVolumeOn) {
        g_byVolumeOn = static_cast<BYTE>(g_nDeviceStatus[14]);
        change.bLevels = true;
    }
    change.bLinkOn = g_nDeviceStatus[17] != 0;
    return change;
}

// --- reading the device again

void CDeviceOperations::QueueReread()
{
    ++m_nRereadSystemData;
    ++m_nRereadImages;
    m_pSession->QueueDeviceRereads();
}

bool CDeviceOperations::RereadAfterReopen()
{
    if (!IsConnected() || g_bUpgradeMode)
        return false;
    std::scoped_lock lock(g_csSendQueue);
    // Still reading (the connect, a recall, the read after a return) or already reading
    // again: those reads are queued and go out on the new connection.
    if (g_bDeviceSynced == 0 || g_bConnectPending != 0 || m_nRereadImages > 0 ||
        !m_pSession->Command().Return().CanTakeWrites())
        return false;
    // The device may have restarted with its own name: the name owed for changes the device
    // has all acknowledged is not written over it.
    m_pSession->Command().Pending().SettleName();
    QueueReread();
    return true;
}

bool CDeviceOperations::ReadAfterReturn()
{
    if (!IsConnected() || g_bUpgradeMode)
        return false;
    std::scoped_lock lock(g_csSendQueue);
    CKTVCommand& command = m_pSession->Command();
    CDeviceReturn& back = command.Return();
    // The worker has dropped the reads queued and holds the writes (CDeviceReturn is Back).
    if (back.GetState() != CDeviceReturn::State::Back)
        return false;
    EndBatchAtReturn(command, back);
    // The reads that were running went with the old device: their answers will not come.
    m_nRereadSystemData = 0;
    m_nRereadImages = 0;
    m_bResetSystemData = false;
    m_bResetImage = false;
    // Before the version of this link: the connect's read follows it as usual.
    if (!back.HasVersionPassed()) {
        back.BeginRead(CDeviceReturn::Read::Connect);
        return false;
    }
    if (g_bDeviceSynced != 0) {
        // The window shows a device: read whole again, the user's changes not yet
        // acknowledged kept (they wait in the model and the engine) to be merged with what
        // it holds; a factory reset still to be written goes first.
        back.BeginRead(CDeviceReturn::Read::Whole);
        command.Pending().SettleName(back.Acknowledged());
        // What this read finds is compared with what the window shows from now on.
        command.TakeRereadChanges(CKTVCommand::RereadPart::SystemData);
        command.TakeRereadChanges(CKTVCommand::RereadPart::Image);
        // Numbered and shown as the connect's read: nothing starts on the device until the
        // read has been loaded.
        m_pSession->QueueConnectReads(true);
        m_nSendCount = CONNECT_LAST_SEQUENCE;
        StartBatch(TransferKind::ReturnRead);
        return true;
    }
    // The connect's read or a recall was running: nothing of a device shown yet. The connect's
    // read begins again and is applied as at connect; what was to be written was built without
    // this device's settings and goes, but for a factory reset the user asked for.
    back.BeginRead(CDeviceReturn::Read::Connect);
    const bool bReset = command.Pending().CoversItem(ITEM_FACTORY_RESET, 0, 0);
    command.DropPendingWrites();
    if (bReset && !command.Pending().CoversItem(ITEM_FACTORY_RESET, 0, 0))
        Queue(BuildSystemWriteFrame(ITEM_FACTORY_RESET, 0));
    g_bConnectPending = 1;
    return ReadDeviceAfterVersion();
}

// A batch running at the return went with the device that went. A transfer is cut: its
// frames are dropped (what it wrote of the live settings counts as taken: the window showed
// it), the live name it gave the settings is written no more, and the user is told; the
// connect's read is over as lost once its end went with its reads. The read of a device back
// begins again.
void CDeviceOperations::EndBatchAtReturn(CKTVCommand& command, CDeviceReturn& back)
{
    if (!m_bBatchRunning || m_eBatchKind == TransferKind::ReturnRead)
        return;
    if (CDeviceReturn::CutsTransfer(m_eBatchKind)) {
        command.Pending().DropTransfer(back.Acknowledged());
        g_bSendItem0 = 0;
        m_bBatchRunning = false;
        g_bTransferBusy = 0;
        m_observer.OnBatchEnded(TransferEnd::Cut);
        return;
    }
    if (command.HasBatchEndQueued())
        return;
    m_bBatchRunning = false;
    g_bTransferBusy = 0;
    m_observer.OnBatchEnded(TransferEnd::Lost);
}

bool CDeviceOperations::RestoreFactorySettings()
{
    if (!IsConnected())
        return false;
    std::scoped_lock lock(g_csSendQueue);
    // The reset supersedes every write queued or flagged before it; a batch whose end went
    // with them is over.
    if (m_pSession->Command().DropPendingWrites() > 0 && m_bBatchRunning &&
        !m_pSession->Command().HasBatchEndQueued()) {
        m_bBatchRunning = false;
        g_bTransferBusy = 0;
        m_observer.OnBatchEnded(TransferEnd::Done);
    }
    Queue(BuildSystemWriteFrame(ITEM_FACTORY_RESET, 0));
    // Written only once the reset has been accepted: a refusal writes the reset again, a
    // lost link drops both (and the reconnect reads the device). The window takes what it
    // reads whatever the image held: the changes the model had not sent are gone too.
    QueueReread();
    m_bResetSystemData = true;
    m_bResetImage = true;
    return true;
}

CDeviceOperations::Reread CDeviceOperations::RereadArrived(int& nPending, bool& bReset,
                                                           bool bSystemData)
{
    if (nPending == 0 || m_pSession == nullptr)
        return Reread::None;
    if (--nPending > 0)
        return Reread::Unchanged;
    using Part = CKTVCommand::RereadPart;
    const bool bChanged =
        m_pSession->Command().TakeRereadChanges(bSystemData ? Part::SystemData : Part::Image);
    return std::exchange(bReset, false) || bChanged ? Reread::Changed : Reread::Unchanged;
}

bool CDeviceOperations::IsRereading() const
{
    return m_nRereadImages > 0 ||
           (m_pSession != nullptr &&
            m_pSession->Command().Return().ReturnRead() != CDeviceReturn::Read::None);
}

CDeviceOperations::Reread CDeviceOperations::RereadSystemDataArrived()
{
    if (m_pSession != nullptr && m_pSession->Command().Return().DefersSystemData())
        return Reread::Deferred;
    return RereadArrived(m_nRereadSystemData, m_bResetSystemData, true);
}

CDeviceOperations::Reread CDeviceOperations::RereadImageArrived()
{
    if (m_pSession != nullptr) {
        switch (m_pSession->Command().Return().ImageArrived()) {
        case CDeviceReturn::Arrival::Merge:
            return Reread::Returned;
        case CDeviceReturn::Arrival::Ignore:
            return Reread::Unchanged;
        case CDeviceReturn::Arrival::Other:
            break;
        }
    }
    return RereadArrived(m_nRereadImages, m_bResetImage, false);
}

// --- the link's end

void CDeviceOperations::LinkClosed()
{
    if (m_pSession != nullptr)
        m_pSession->SetConnected(false);
    m_nRereadSystemData = 0;
    m_nRereadImages = 0;
    m_bResetSystemData = false;
    m_bResetImage = false;
    if (CDeviceReturn* pReturn = Return())
        pReturn->Reset();
    g_bConnectPending = 0;
    g_bTransferBusy = 0;
    g_bDeviceSynced = 0;
    if (m_pModel != nullptr)
        m_pModel->ClearChangedFlags(0);
}

void CDeviceOperations::ForgetPendingItems()
{
    g_bSendItem0 = 0;
    g_bSendItem2 = 0;
    g_bSendItem5 = 0;
    g_bSendItem8 = 0;
}

void CDeviceOperations::LinkLost()
{
    ClearQueue();
    if (!m_bBatchRunning)
        return;
    m_bBatchRunning = false;
    g_bTransferBusy = 0;
    m_observer.OnBatchEnded(TransferEnd::Lost);
}

// --- single sends

void CDeviceOperations::SendCommand(int nItem, int nPreset)
{
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    auto pMessage = BuildSystemWriteFrame(nItem, nPreset);
    if (nItem == ITEM_WIFI_RESET) {
        pMessage->SetNotifyResult(1);
        StartBatch(TransferKind::FactoryReset);
    }
    Queue(std::move(pMessage));
}

void CDeviceOperations::EndFactoryReset()
{
    g_bTransferBusy = 0;
    if (!m_bBatchRunning)
        return;
    m_bBatchRunning = false;
    m_observer.OnBatchEnded(TransferEnd::Done);
}

void CDeviceOperations::SendOutputChannels(int nChannel, BOOL bAll)
{
    if (m_pModel == nullptr)
        return;
    if (!bAll) {
        CKTV_OutData* pOut = m_pModel->GetOutput(nChannel);
        if (pOut == nullptr)
            return;
        pOut->SetOutputType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel]);
        if (!IsConnected())
            return;
        std::scoped_lock lock(g_csSendQueue);
        Queue(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0));
        Queue(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0));
        Queue(BuildFrame(pOut->SendCrossoverAtTarget()));
        return;
    }
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    Queue(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0));
    Queue(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0));
    for (int i = 0; i < kOutputs; ++i)
        Queue(BuildFrame(m_pModel->GetOutput(i)->SendCrossoverAtTarget()));
}

void CDeviceOperations::SendPresetNameAndSelect(int nPreset)
{
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    Queue(BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset));
    g_byMachinePreset = 0;
    Queue(BuildSystemWriteFrame(ITEM_MACHINE_PRESET, 0));
}

void CDeviceOperations::MuteForTransfer(BOOL bRestore)
{
    if (!bRestore) {
        m_bySavedVolumeOn = g_byVolumeOn;
        g_byVolumeOn = 0;
    } else {
        g_byVolumeOn = m_bySavedVolumeOn;
    }
    Queue(BuildSystemWriteFrame(ITEM_VOLUME, 0));
}

void CDeviceOperations::RequestSendItem5(BOOL bSet)
{
    g_bSendItem5 = bSet && IsConnected() ? 1 : 0;
}

void CDeviceOperations::RequestSendItem2(BOOL bSet)
{
    g_bSendItem2 = bSet && IsConnected() ? 1 : 0;
}

// Built under the queue lock, so that the frame carries the image as the writer left it.
void CDeviceOperations::QueueRequest(const FrameRequest& request)
{
    if (!request || !IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    Queue(BuildFrame(request));
}

// --- block sends, resets and copies

// The output's main group goes first with the output switched off, so that the device
// never plays a block half written; the block is written off too, and the main group with
// the output's own on switch follows it.
void CDeviceOperations::SendOutputBlock(int nOutput)
{
    CKTV_OutData* pOut = m_pModel != nullptr ? m_pModel->GetOutput(nOutput) : nullptr;
    if (pOut == nullptr || !IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    {
        const COutputOff off(*pOut);
        QueueRequest(pOut->WriteMainGroup(TRUE));
        QueueRequest(pOut->BuildBlockWrite(0));
    }
    QueueRequest(pOut->WriteMainGroup(TRUE));
}

// The device keeps the output muted until the SendOutputBlock that follows restores it.
void CDeviceOperations::MuteOutputOnDevice(int nOutput)
{
    CKTV_OutData* pOut = m_pModel != nullptr ? m_pModel->GetOutput(nOutput) : nullptr;
    if (pOut == nullptr || !IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    const COutputOff off(*pOut);
    QueueRequest(pOut->WriteMainGroup(TRUE));
}

// Muted, the input switched off around its block.
void CDeviceOperations::SendInputBlock(int nInput)
{
    if (!IsConnected() || m_pModel == nullptr)
        return;
    CMusic_InData* pInput = m_pModel->GetMusic(nInput);
    if (pInput == nullptr)
        return;
    std::scoped_lock lock(g_csSendQueue);
    MuteForTransfer(FALSE);
    const int nOn = pInput->GetOn();
    pInput->SetOn(0);
    pInput->SetMainChanged(0);
    Queue(BuildFrame(pInput->WriteMainGroup(TRUE)));
    pInput->WriteAllToImage();
    Queue(BuildBlockWriteFrame(0, CLASS_MUSIC, nInput, 1, 0));
    pInput->SetOn(nOn);
    pInput->SetMainChanged(0);
    Queue(BuildFrame(pInput->WriteMainGroup(TRUE)));
    MuteForTransfer(TRUE);
}

// No frame without a link.
void CDeviceOperations::ResetLinkedOutputEq(int nCurrent)
{
    std::scoped_lock lock(g_csSendQueue);
    const bool bLink = IsConnected();
    if (bLink)
        MuteForTransfer(FALSE);
    ResetOutputEq(nCurrent);
    for (int i = 0; i < kOutputs; ++i) {
        if (i != nCurrent && IsOutputIndex(nCurrent) && g_nLinkGroup[i] == g_nLinkGroup[nCurrent])
            ResetOutputEq(i);
    }
    if (bLink)
        MuteForTransfer(TRUE);
}

// The 31 bands at the standard frequencies, 0.65 octaves, 0 dB (bypassed); a connected
// device gets the whole block.
void CDeviceOperations::ResetOutputEq(int nOutput)
{
    CKTV_OutData* pOut = m_pModel != nullptr ? m_pModel->GetOutput(nOutput) : nullptr;
    if (pOut == nullptr)
        return;
    for (int b = 0; b < CKTV_OutData::BAND_COUNT; ++b)
        pOut->GetBand(b)->ResetBand(g_nIsoFreq31[b]);
    if (IsConnected()) {
        std::scoped_lock lock(g_csSendQueue);
        QueueRequest(pOut->BuildBlockWrite(0));
    }
}

// Bands 1-15 at the 15-band table, 16-31 at the ISO table; a connected device gets the
// block, muted around it.
void CDeviceOperations::ResetInputEq(int nInput)
{
    if (m_pModel == nullptr || nInput < 0 || nInput >= ParamImage::MUSIC_COUNT)
        return;
    std::scoped_lock lock(g_csSendQueue);
    CMusic_InData* pInput = m_pModel->GetMusic(nInput);
    for (int i = 0; i < pInput->GetBandCount() && i < 31; ++i)
        pInput->GetBand(i)->ResetBand(i < 15 ? g_nEqFreq15[i] : g_nIsoFreq31[i]);
    if (IsConnected()) {
        MuteForTransfer(FALSE);
        pInput->WriteAllToImage();
        Queue(BuildBlockWriteFrame(0, CLASS_MUSIC, nInput, 1, 0));
        MuteForTransfer(TRUE);
    }
}

// EQ bands, gain, GEQ mode and limiter of one output into another; a connected device gets
// the target's whole block.
void CDeviceOperations::CopyChannel(int nFrom, int nTo)
{
    if (m_pModel == nullptr || !IsOutputIndex(nFrom) || !IsOutputIndex(nTo))
        return;
    std::scoped_lock lock(g_csSendQueue);
    CKTV_OutData* pTarget = m_pModel->GetOutput(nTo);
    pTarget->CopySettings(*m_pModel->GetOutput(nFrom));
    if (IsConnected())
        QueueRequest(pTarget->BuildBlockWrite(0));
}

// A copy onto a tweeter keeps the tweeter safe: a high-pass below 20 Hz becomes 20 Hz (and a
// low-pass below it the top of the range), and a high-pass that is off becomes 12 dB/oct.
// The type tested is the target output's own.
void CDeviceOperations::CopyChannelWithCrossover(int nFrom, int nTo)
{
    if (m_pModel == nullptr || !IsOutputIndex(nFrom) || !IsOutputIndex(nTo))
        return;
    std::scoped_lock lock(g_csSendQueue);
    CKTV_OutData* pTarget = m_pModel->GetOutput(nTo);
    pTarget->CopySettings(*m_pModel->GetOutput(nFrom));
    if (IsTweeterType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nTo])) {
        CrossoverRecord record;
        pTarget->PackCrossoverGroup(record);
        if (record.wHighFreq < 20) {
            record.wHighFreq = 20;
            if (record.wLowFreq < record.wHighFreq)
                record.wLowFreq = g_b96kMode ? 40000 : 20000;
        }
        if (record.byHighSlope == SLOPE_OFF)
            record.byHighSlope = SLOPE_12DB;
        const std::array<BYTE, CrossoverRecord::SIZE> bytes = record.Bytes();
        pTarget->LoadCrossoverGroup(CKTV_OutData::Group(bytes));
    }
    if (!IsConnected())
        return;
    MuteForTransfer(FALSE);
    Queue(BuildFrame(pTarget->BuildBlockWrite(0)));
    MuteForTransfer(TRUE);
}

// Each used pair is copied in the direction chosen (0 left to right, 1 right to left) and
// the target joins the source's link group, which takes the source's output number. The
// link is only switched on while every output is in its own group (switching it off, the
// map unlock and a load dissolve the groups), so the source still carries its own number
// and the pair shares it. TRUE when a pair was copied.
BOOL CDeviceOperations::CopyLeftRightPairs(int nDirection)
{
    std::scoped_lock lock(g_csSendQueue);
    BOOL bCopied = FALSE;
    for (const OutputPair& pair : g_LeftRightPairs) {
        if (!pair.nUsed || !IsOutputIndex(pair.nFirst) || !IsOutputIndex(pair.nSecond))
            continue;
        const int nSource = nDirection == 1 ? pair.nSecond : pair.nFirst;
        const int nTarget = nDirection == 1 ? pair.nFirst : pair.nSecond;
        g_nLinkGroup[nTarget] = nSource;
        CopyChannel(nSource, nTarget);
        bCopied = TRUE;
    }
    return bCopied;
}

// --- presets

// Appends a bulk operation's frame: counted frames carry the progress flag and the next
// sequence number; the batch's last frame takes the count reached before it, which then
// stays (the upper end of the progress range). The caller holds g_csSendQueue.
void CDeviceOperations::QueueBatchFrame(std::unique_ptr<CSendData> pMessage, BatchMark eMark)
{
    if (pMessage == nullptr)
        return;
    if (eMark != BatchMark::Uncounted) {
        pMessage->SetProgressFlag(1);
        pMessage->SetSequence(m_nSendCount);
        if (eMark == BatchMark::WriteEnd)
            pMessage->SetWriteBatchEnd(1);
        else
            ++m_nSendCount;
    }
    Queue(std::move(pMessage));
}

void CDeviceOperations::StartBatch(TransferKind eKind)
{
    m_bBatchRunning = true;
    m_eBatchKind = eKind;
    g_bTransferBusy = 1;
    m_observer.OnBatchQueued(eKind, m_nSendCount);
}

// Queues the live image as preset nPreset (0 the live preset): muted around it unless
// bFull, which writes the model into the image first and also names preset 0 and selects
// the machine preset (item 52).
bool CDeviceOperations::SendPreset(int nPreset, BOOL bFull)
{
    if (!IsConnected())
        return false;
    std::scoped_lock lock(g_csSendQueue);
    const CTransferFrames transfer(m_bQueueingTransfer);
    m_nSendCount = 0;
    if (bFull) {
        if (m_pModel != nullptr)
            m_pModel->StoreToImage();
    } else {
        MuteForTransfer(FALSE);
    }
    g_byMachinePreset = static_cast<BYTE>(nPreset);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset), BatchMark::Counted);
    if (bFull) {
        QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0), BatchMark::Counted);
        QueueBatchFrame(BuildSystemWriteFrame(ITEM_MACHINE_PRESET, 0), BatchMark::Counted);
    }
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_MUSIC, i, 1, 0), BatchMark::Counted);
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_OUTPUT, i, 1, 0),
                        i == ParamImage::OUTPUT_COUNT - 1 ? BatchMark::WriteEnd
                                                          : BatchMark::Counted);
    if (!bFull)
        MuteForTransfer(TRUE);
    g_bModelChanged = 0;
    StartBatch(TransferKind::PresetWrite);
    return true;
}

// Queues the live image and the six stored presets, muted around them: items 6 and 7, the
// live blocks, each preset's name and blocks, then items 2 and 5 (123 frames, 118
// counted). The all-presets load calls it holding g_csSendQueue.
bool CDeviceOperations::SendAllPresets()
{
    if (!IsConnected())
        return false;
    std::scoped_lock lock(g_csSendQueue);
    const CTransferFrames transfer(m_bQueueingTransfer);
    m_nSendCount = 0;
    const BYTE byVolumeOn = g_byVolumeOn;
    MuteForTransfer(FALSE);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0), BatchMark::Uncounted);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0), BatchMark::Uncounted);
    for (int nPreset = 0; nPreset <= PRESET_IMAGE_COUNT; ++nPreset) {
        const int bLive = nPreset == 0 ? 1 : 0;
        if (!bLive)
            QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset), BatchMark::Counted);
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_MUSIC, i, bLive, 0),
                            BatchMark::Counted);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i) {
            // The last one ends the batch and is counted like the others (range 0..118).
            const bool bLast = nPreset == PRESET_IMAGE_COUNT && i == ParamImage::OUTPUT_COUNT - 1;
            auto pBlock = BuildBlockWriteFrame(nPreset, CLASS_OUTPUT, i, bLive, 0);
            if (bLast && pBlock != nullptr)
                pBlock->SetWriteBatchEnd(1);
            QueueBatchFrame(std::move(pBlock), BatchMark::Counted);
        }
    }
    g_byVolumeOn = byVolumeOn;
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_INPUT, 0), BatchMark::Uncounted);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_VOLUME, 0), BatchMark::Uncounted);
    g_bModelChanged = 0;
    StartBatch(TransferKind::AllPresetsWrite);
    return true;
}

// 96 block reads; the engine posts WM_PRESET_IMAGES_RECEIVED when the last has arrived.
bool CDeviceOperations::ReadAllPresets()
{
    if (!IsConnected())
        return false;
    std::scoped_lock lock(g_csSendQueue);
    const CTransferFrames transfer(m_bQueueingTransfer);
    m_nSendCount = 0;
    for (int nPreset = 1; nPreset <= PRESET_IMAGE_COUNT; ++nPreset) {
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            QueueBatchFrame(BuildReadFrame(nPreset, CLASS_MUSIC, i, 0, 1), BatchMark::Counted);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i) {
            const bool bLast = nPreset == PRESET_IMAGE_COUNT && i == ParamImage::OUTPUT_COUNT - 1;
            auto pRead = BuildReadFrame(nPreset, CLASS_OUTPUT, i, 0, 1);
            if (bLast && pRead != nullptr)
                pRead->SetReadBatchEnd(1);
            QueueBatchFrame(std::move(pRead), BatchMark::Counted);
        }
    }
    StartBatch(TransferKind::AllPresetsRead);
    return true;
}

void CDeviceOperations::EndTransferBatch()
{
    {
        std::scoped_lock lock(g_csSendQueue);
        if (m_pSession != nullptr && m_pSession->Command().HasBatchEndQueued())
            return;
        // The read of a device back ends once it has been loaded, not at its last answer.
        if (m_pSession != nullptr &&
            m_pSession->Command().Return().ReturnRead() == CDeviceReturn::Read::Whole)
            return;
        g_bTransferBusy = 0;
    }
    if (!m_bBatchRunning)
        return;
    m_bBatchRunning = false;
    m_observer.OnBatchEnded(TransferEnd::Done);
}
