// Progress of bulk transfers and of the firmware upgrade: it follows accepted replies only,
// except that a refused upgrade step moves the upgrade's status line.
#include "EngineFixture.h"

#include "app/UpgradeTexts.h"

namespace {

class KTVCommandProgressTest : public EngineFixture
{
protected:
    CSendData& QueueStep(int nStep, int nSequence = 1)
    {
        CSendData& message = Queue();
        message.SetCommand(nStep);
        message.SetSequence(nSequence);
        return message;
    }
    static std::vector<BYTE> StepAck(int nStep)
    {
        return Reply(OP_ACK, 0, 9, static_cast<BYTE>(nStep), 0, {});
    }
    static std::vector<BYTE> StepNak(int nStep)
    {
        return Reply(OP_NAK, 0, 9, static_cast<BYTE>(nStep), 0, {});
    }
};

TEST_F(KTVCommandProgressTest, AnsweredFramesMoveTheBarAndBatchEndsPostDone)
{
    Queue().SetSequence(1);
    CSendData& writeEnd = Queue();
    writeEnd.SetSequence(2);
    writeEnd.SetWriteBatchEnd(1);
    Queue(); // no sequence: no progress
    CSendData& readEnd = Queue();
    readEnd.SetSequence(3);
    readEnd.SetReadBatchEnd(1);

    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Posted(), "DONE(0,1)");
    // The read-all ends with output 11: the transfer is done before the image is announced.
    EXPECT_EQ(Feed(Data(0, 4, 11, 0x77, Pattern(296, 1))), 1);
    EXPECT_EQ(Posted(), "DONE(0,1) DONE(0,0) IMAGE(0,0)");
    EXPECT_EQ(m_bar.m_positions, (std::vector<int>{1, 2, 3}));
}

TEST_F(KTVCommandProgressTest, ARefusedBatchEndReportsOnlyWhenItIsAccepted)
{
    CSendData& end = Queue();
    end.SetSequence(7);
    end.SetWriteBatchEnd(1);
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(Posted(), "");
    EXPECT_TRUE(m_bar.m_positions.empty());
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Posted(), "DONE(0,1)");
    EXPECT_EQ(m_bar.m_positions, (std::vector<int>{7}));
}

TEST_F(KTVCommandProgressTest, AFrameThatEndsOnItsAcknowledgementLeavesTheBarAlone)
{
    CSendData& message = Queue();
    message.SetDoneOnAck(1);
    message.SetSequence(4);
    EXPECT_EQ(Feed(Nak()), 0);
    EXPECT_EQ(Posted(), "");
    EXPECT_EQ(Feed(Ack()), 1);
    EXPECT_EQ(Posted(), "DONE(0,0)");
    EXPECT_TRUE(m_bar.m_positions.empty());
}

TEST_F(KTVCommandProgressTest, UpgradeStepsWriteTheDialog)
{
    struct Case
    {
        const char* pszName;
        int nStep;
        bool bDataPhaseBefore; // a step 56 or 59 was answered before
        int bMcuImage;
        int nPosBefore;
        const char* pszStatus; // "" for none
        int nPos;
        const char* pszPosted;
        int bFinished;
    } cases[] = {
        {"apply", 54, false, 1, 10, "Firmware update begins Do not interrupt", 11, "", 0},
        {"MCU start", 55, true, 1, 10, "", 11, "", 0},
        {"first MCU data", 56, false, 1, 10, "Programming Do not interrupt", 11, "", 0},
        {"later MCU data", 56, true, 1, 10, "", 11, "", 0},
        {"MCU data at the end of the bar", 56, true, 1, 199, "", 199, "", 0},
        {"MCU end", 57, true, 1, 150, "Update successfully", 200, "UPGRADE_DONE(0,57)", 1},
        {"erase", 58, false, 0, 1, "Programming Do not interrupt", 2, "", 0},
        {"DSP data", 59, true, 0, 30, "Programming Do not interrupt", 31, "", 0},
        {"DSP data at the end of the bar", 59, true, 0, 199, "Programming Do not interrupt", 199,
         "", 0},
        {"DSP end without an MCU image", 60, true, 0, 80, "Update successfully", 200,
         "UPGRADE_DONE(0,57)", 0},
        {"DSP end before the MCU image", 60, true, 1, 80, "", 81, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        m_view.Clear();
        m_engine.ClearQueue();
        m_status.m_texts.clear();
        g_bMcuImageLoaded = c.bMcuImage;
        // Enter the data phase, or leave it, with an answered step.
        QueueStep(c.bDataPhaseBefore ? 56 : 55);
        ASSERT_EQ(Feed(StepAck(0)), 1);
        m_status.m_texts.clear();
        m_upgradeBar.m_nPos = c.nPosBefore;

        QueueStep(c.nStep);
        EXPECT_EQ(Feed(StepAck(c.nStep)), 1);
        EXPECT_EQ(m_status.m_texts.empty() ? "" : m_status.m_texts.back(),
                  std::string(c.pszStatus));
        EXPECT_LE(m_status.m_texts.size(), 1u);
        EXPECT_EQ(m_upgradeBar.m_nPos, c.nPos);
        EXPECT_EQ(Posted(), c.pszPosted);
        EXPECT_EQ(g_bUpgradeFinished, c.bFinished);
        EXPECT_EQ(m_engine.GetCount(), 0);
        EXPECT_TRUE(m_bar.m_positions.empty()) << "the transfer bar is not the upgrade's";
    }
}

// A refused step is written again: the status line already says what the step stands for,
// while the bar waits for the step to be accepted and a refused last step ends nothing.
TEST_F(KTVCommandProgressTest, ARefusedUpgradeStepMovesOnlyTheStatusLine)
{
    struct Case
    {
        const char* pszName;
        int nStep;
        bool bDataPhaseBefore;
        int bMcuImage;
        const char* pszRefused;  // the status the refusal shows, "" for none
        const char* pszAccepted; // the status when it is accepted after, "" for none
        int nPosAccepted;        // the bar then (it stood at 10)
    } cases[] = {
        {"apply", 54, true, 1, "Firmware update begins Do not interrupt",
         "Firmware update begins Do not interrupt", 11},
        {"MCU start", 55, true, 1, "", "", 11},
        {"first MCU data", 56, false, 1, "Programming Do not interrupt", "", 11},
        {"later MCU data", 56, true, 1, "", "", 11},
        {"MCU end", 57, true, 1, "", "Update successfully", 200},
        {"erase", 58, false, 0, "Programming Do not interrupt", "Programming Do not interrupt", 11},
        {"DSP data", 59, false, 0, "Programming Do not interrupt", "Programming Do not interrupt",
         11},
        {"DSP end without an MCU image", 60, true, 0, "", "Update successfully", 200},
        {"DSP end before the MCU image", 60, true, 1, "", "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        m_view.Clear();
        m_engine.ClearQueue();
        g_bMcuImageLoaded = c.bMcuImage;
        QueueStep(c.bDataPhaseBefore ? 56 : 55);
        ASSERT_EQ(Feed(StepAck(0)), 1);
        m_status.m_texts.clear();
        m_upgradeBar.m_nPos = 10;
        m_upgradeBar.m_positions.clear();

        QueueStep(c.nStep);
        EXPECT_EQ(Feed(StepNak(c.nStep)), 0);
        EXPECT_EQ(m_status.m_texts.empty() ? "" : m_status.m_texts.back(),
                  std::string(c.pszRefused));
        EXPECT_TRUE(m_upgradeBar.m_positions.empty());
        EXPECT_EQ(Posted(), "");
        EXPECT_EQ(g_bUpgradeFinished, 0);
        ASSERT_EQ(m_engine.GetCount(), 1);
        EXPECT_EQ(m_engine.GetHead()->GetResendFlag(), 1);

        // Written again and accepted: the bar moves once, the programming text comes once.
        m_status.m_texts.clear();
        EXPECT_EQ(Feed(StepAck(c.nStep)), 1);
        EXPECT_EQ(m_status.m_texts.empty() ? "" : m_status.m_texts.back(),
                  std::string(c.pszAccepted));
        EXPECT_EQ(m_upgradeBar.m_positions, std::vector<int>{c.nPosAccepted});
        EXPECT_EQ(m_engine.GetCount(), 0);
    }
}

// Every step but the last stops one short of a full bar, so that a full bar stands only
// beside "Update successfully", whichever step would have reached it.
TEST_F(KTVCommandProgressTest, OnlyTheLastStepFillsTheBar)
{
    g_bMcuImageLoaded = 1;
    for (const int nStep : {54, 55, 56, 58, 59, 60}) {
        SCOPED_TRACE(nStep);
        m_upgradeBar.m_nPos = 199;
        QueueStep(nStep);
        ASSERT_EQ(Feed(StepAck(nStep)), 1);
        EXPECT_EQ(m_upgradeBar.m_nPos, 199);
    }
    EXPECT_EQ(Posted(), "");
    QueueStep(HEXEnd);
    ASSERT_EQ(Feed(StepAck(HEXEnd)), 1);
    EXPECT_EQ(m_upgradeBar.m_nPos, 200);
    EXPECT_EQ(m_status.m_texts.back(), "Update successfully");
}

TEST_F(KTVCommandProgressTest, ARefusedLastStepIsNotASuccess)
{
    QueueStep(HEXEnd, 300);
    EXPECT_EQ(Feed(StepNak(HEXEnd)), 0);
    EXPECT_EQ(Posted(), "");
    EXPECT_TRUE(m_status.m_texts.empty());
    EXPECT_TRUE(m_upgradeBar.m_positions.empty());
    EXPECT_EQ(g_bUpgradeFinished, 0);
    EXPECT_EQ(m_engine.GetCount(), 1);
    EXPECT_EQ(m_engine.GetHead()->GetResendFlag(), 1);

    // Written again and accepted: now it is.
    EXPECT_EQ(Feed(StepAck(HEXEnd)), 1);
    EXPECT_EQ(Posted(), "UPGRADE_DONE(0,57)");
    EXPECT_EQ(g_bUpgradeFinished, 1);
}

TEST_F(KTVCommandProgressTest, ACancellingDialogIsNotWrittenAndChineseTextsFollowTheLanguage)
{
    g_bUpgradeCancel = 1;
    QueueStep(IAP_DSP_REQUEST_INFO);
    QueueStep(HEXEnd);
    EXPECT_EQ(Feed(StepAck(IAP_DSP_REQUEST_INFO)), 1);
    EXPECT_EQ(Feed(StepAck(HEXEnd)), 1);
    EXPECT_TRUE(m_status.m_texts.empty());
    EXPECT_TRUE(m_upgradeBar.m_positions.empty());
    EXPECT_EQ(Posted(), "UPGRADE_DONE(0,57)");

    g_bUpgradeCancel = 0;
    g_bChineseUi = 1;
    QueueStep(HEXApply);
    EXPECT_EQ(Feed(StepAck(HEXApply)), 1);
    EXPECT_EQ(m_status.m_texts, (std::vector<std::string>{std::string(g_strUpgradeBeginsCn)}));
}

TEST_F(KTVCommandProgressTest, FinishingTheNetworkUpgradeReportsItDone)
{
    QueueStep(HEXEnd);
    m_engine.FinishUpgrade();
    EXPECT_EQ(m_engine.GetCount(), 0);
    EXPECT_EQ(m_status.m_texts, (std::vector<std::string>{"Update successfully"}));
    EXPECT_EQ(m_upgradeBar.m_nPos, 200);
    EXPECT_EQ(g_bUpgradeFinished, 1);
    EXPECT_EQ(Posted(), "UPGRADE_DONE(0,57)");

    // Without an open dialog nothing is written, and the upgrade still ends.
    g_pUpgradeProgress = nullptr;
    g_pUpgradeStatus = nullptr;
    QueueStep(HEXEnd);
    EXPECT_EQ(Feed(StepAck(HEXEnd)), 1);
    EXPECT_EQ(Posted(), "UPGRADE_DONE(0,57) UPGRADE_DONE(0,57)");
}

} // namespace
