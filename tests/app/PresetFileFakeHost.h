// A main view for the PC-file commands and the tuning lock: it owns a document, answers
// the folders from a map and records every call it gets, marked " [locked]" when the
// send-queue lock was held at that moment (another thread could not take it).
#pragma once

#include "app/CVXM350Doc.h"
#include "app/IPresetFileHost.h"
#include "model/image/SendQueueLock.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

// True when some other thread holds g_csSendQueue (the caller's own hold counts: the
// mutex is re-entrant, so the look is taken from another thread).
inline bool SendQueueHeld()
{
    bool bTaken = false;
    std::thread probe([&bTaken] {
        bTaken = g_csSendQueue.try_lock();
        if (bTaken)
            g_csSendQueue.unlock();
    });
    probe.join();
    return !bTaken;
}

class CPresetFileFakeHost : public IPresetFileHost
{
public:
    QWidget* DialogParent() override { return nullptr; }
    CVXM350Doc& Document() override { return m_doc; }
    BOOL IsConnected() const override { return m_bConnected; }

    std::string LoadFolder(int nKind) override { return m_folders[nKind]; }
    void StoreFolder(int nKind, const std::string& strFolder) override
    {
        m_folders[nKind] = strFolder;
        Record("StoreFolder(" + std::to_string(nKind) + ")");
    }

    void ClearLinks() override { Record("ClearLinks"); }
    void SetPresetNameFromFile(const QString& strTitle) override
    {
        Record("SetPresetNameFromFile(" + strTitle.toStdString() + ")");
    }
    void SendPreset(int nPreset, BOOL bFull) override
    {
        Record("SendPreset(" + std::to_string(nPreset) + "," + std::to_string(bFull) + ")");
    }
    void SendAllPresets() override { Record("SendAllPresets"); }
    void SelectInputSource(int nKind, BOOL bApply) override
    {
        Record("SelectInputSource(" + std::to_string(nKind) + "," + std::to_string(bApply) + ")");
    }
    void RefreshOutputMap(BOOL bKeepLock) override
    {
        Record("RefreshOutputMap(" + std::to_string(bKeepLock) + ")");
    }
    void RefreshAllPanels() override { Record("RefreshAllPanels"); }
    void CheckOutputMapLock() override { Record("CheckOutputMapLock"); }
    void ShowPresetNameButton(const QString& strText, BOOL bChecked) override
    {
        Record("ShowPresetNameButton(" + strText.toStdString() + "," + std::to_string(bChecked) +
               ")");
    }
    void PostPresetFileLoaded() override { Record("PostPresetFileLoaded"); }
    void ShowLockState(BOOL bLocked) override
    {
        Record("ShowLockState(" + std::to_string(bLocked) + ")");
    }

    // The calls other than the folder's, in order.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const std::string& strCall : m_calls)
            if (strCall.rfind("StoreFolder", 0) != 0)
                calls.push_back(strCall);
        return calls;
    }
    void ClearCalls() { m_calls.clear(); }

    CVXM350Doc m_doc;
    BOOL m_bConnected = FALSE;
    std::map<int, std::string> m_folders;
    std::vector<std::string> m_calls;

private:
    void Record(std::string strCall)
    {
        if (SendQueueHeld())
            strCall += " [locked]";
        m_calls.push_back(std::move(strCall));
    }
};
