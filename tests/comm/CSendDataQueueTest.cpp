// The queued frame's HID reports, and the command queue's order and ownership, also with
// threads appending and removing at once (run under AddressSanitizer by scripts/test).
#include "protocol/CSendDataQueue.h"
#include "HexText.h"
#include "model/image/FrameRequest.h"
#include "model/image/SendQueueLock.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Report = std::array<BYTE, HID_REPORT_SIZE>;

// A message whose frame bytes are 1, 2, 3, ... (mod 256), nSize bytes long.
std::unique_ptr<CSendData> CountingMessage(int nSize)
{
    std::vector<BYTE> frame(static_cast<std::size_t>(nSize));
    for (int i = 0; i < nSize; ++i)
        frame[static_cast<std::size_t>(i)] = static_cast<BYTE>(i + 1);
    return std::make_unique<CSendData>(std::move(frame));
}

std::unique_ptr<CSendData> SequenceMessage(int nSequence)
{
    auto pMessage = std::make_unique<CSendData>();
    pMessage->SetSequence(nSequence);
    return pMessage;
}

TEST(CSendDataTest, NextReportCutsTheFrameInto65ByteReports)
{
    const struct
    {
        const char* pszName;
        int nSize;
        std::vector<int> frameBytesPerReport;
    } cases[] = {
        {"group write", 24, {24}},
        {"system item 52", 17, {17}},
        {"exactly one report", 64, {64}},
        {"one byte more", 65, {64, 1}},
        {"output block write", 312, {64, 64, 64, 64, 56}},
        {"empty message", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::unique_ptr<CSendData> pMessage = CountingMessage(c.nSize);
        std::vector<BYTE> sent;
        for (int nFrameBytes : c.frameBytesPerReport) {
            Report report;
            report.fill(0xEE);
            ASSERT_EQ(pMessage->NextReport(report), 1);
            EXPECT_EQ(report[0], 0) << "report id";
            sent.insert(sent.end(), report.begin() + 1, report.begin() + 1 + nFrameBytes);
            for (int i = 1 + nFrameBytes; i < HID_REPORT_SIZE; ++i)
                EXPECT_EQ(report[static_cast<std::size_t>(i)], 0) << "padding byte " << i;
        }
        EXPECT_EQ(HexText(sent), HexText(pMessage->Frame()));

        // Written whole: no further report, and the report is left alone.
        Report after;
        after.fill(0x5A);
        EXPECT_EQ(pMessage->NextReport(after), 0);
        EXPECT_EQ(after[0], 0x5A);
        EXPECT_EQ(after[64], 0x5A);

        // A rewound message is written again from its first byte.
        pMessage->Rewind();
        Report again{};
        EXPECT_EQ(pMessage->NextReport(again), c.nSize > 0 ? 1 : 0);
        if (c.nSize > 0) {
            EXPECT_EQ(again[1], 1);
        }
    }
}

// What a queued frame is, read from its header: the reads and writes of system items that
// the engine picks out (the handshake, the version, the factory reset) and others that
// carry the same item number in another class, or have no whole header.
TEST(CSendDataTest, ItsHeaderTellsItsOpcodeAndSystemItem)
{
    const struct
    {
        const char* pszName;
        std::unique_ptr<CSendData> pMessage;
        BYTE byOpcode;
        BYTE byOpcodeAsked;
        BYTE byItem;
        bool bSystemItem;
    } cases[] = {
        {"handshake read", BuildSystemReadFrame(ITEM_HANDSHAKE, 0), OP_READ, OP_READ,
         ITEM_HANDSHAKE, true},
        {"version read asked as a write", BuildSystemReadFrame(ITEM_VERSION, 0), OP_READ, OP_WRITE,
         ITEM_VERSION, false},
        {"factory reset", BuildSystemWriteFrame(ITEM_FACTORY_RESET, 0), OP_WRITE, OP_WRITE,
         ITEM_FACTORY_RESET, true},
        {"another item", BuildSystemWriteFrame(ITEM_PRESET_NAME, 0), OP_WRITE, OP_WRITE,
         ITEM_FACTORY_RESET, false},
        {"a block read of channel 4", BuildReadFrame(0, CLASS_OUTPUT, ITEM_VERSION, 0, 0), OP_READ,
         OP_READ, ITEM_VERSION, false},
        {"a header cut short", CountingMessage(FRAME_OFS_ITEM + 1), 0, 5, 9, false},
        {"empty message", CountingMessage(0), 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.pMessage->Opcode(), c.byOpcode);
        EXPECT_EQ(c.pMessage->IsSystemItem(c.byOpcodeAsked, c.byItem), c.bSystemItem);
    }
}

TEST(CSendDataQueueTest, IsFirstInFirstOutAndOwnsItsMessages)
{
    CSendDataQueue queue;
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetHead(), nullptr);
    // Operations on the empty queue change nothing.
    queue.RemoveHead();
    queue.RewindHead();
    queue.MarkHeadForResend();
    Report report{};
    EXPECT_EQ(queue.NextHeadReport(report), 0);
    EXPECT_EQ(queue.GetCount(), 0);

    queue.AddMessage(nullptr); // a refused build is not queued
    EXPECT_EQ(queue.GetCount(), 0);

    for (int i = 1; i <= 3; ++i)
        queue.AddMessage(SequenceMessage(i));
    ASSERT_EQ(queue.GetCount(), 3);
    EXPECT_EQ(queue.GetHead()->GetSequence(), 1);

    queue.MarkHeadForResend();
    EXPECT_EQ(queue.GetHead()->GetResendFlag(), 1);
    queue.RemoveHead();
    EXPECT_EQ(queue.GetHead()->GetSequence(), 2);
    EXPECT_EQ(queue.GetHead()->GetResendFlag(), 0);

    queue.ClearQueue();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetHead(), nullptr);

    // Messages still queued when the queue goes are deleted with it (LeakSanitizer).
    CSendDataQueue other;
    other.AddMessage(CountingMessage(312));
}

TEST(CSendDataQueueTest, HeadReportsFollowTheCursorAndRewind)
{
    CSendDataQueue queue;
    queue.AddMessage(CountingMessage(100));
    queue.AddMessage(CountingMessage(24));
    Report report{};
    ASSERT_EQ(queue.NextHeadReport(report), 1);
    EXPECT_EQ(report[1], 1);
    ASSERT_EQ(queue.NextHeadReport(report), 1);
    EXPECT_EQ(report[1], 65);
    EXPECT_EQ(queue.NextHeadReport(report), 0);

    // A refused head is rewound and written again; the frame behind it waits.
    queue.RewindHead();
    ASSERT_EQ(queue.NextHeadReport(report), 1);
    EXPECT_EQ(report[1], 1);
    EXPECT_EQ(queue.GetHead()->GetSize(), 100);
}

// Two threads append while a third, like the worker, reads the head under the lock and
// removes it: every message arrives once, each producer's messages in their order.
TEST(CSendDataQueueTest, KeepsOrderAndOwnershipAcrossThreads)
{
    constexpr int PRODUCERS = 2;
    constexpr int PER_PRODUCER = 2000;
    CSendDataQueue queue;

    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p)
        producers.emplace_back([&queue, p] {
            for (int i = 0; i < PER_PRODUCER; ++i) {
                auto pMessage = CountingMessage(24 + i % 300);
                pMessage->SetSequence(p * PER_PRODUCER + i);
                queue.AddMessage(std::move(pMessage));
            }
        });

    std::vector<int> next(PRODUCERS, 0);
    int nReceived = 0;
    bool bInOrder = true;
    std::thread consumer([&] {
        // Bounded: the producers finish, so the queue delivers every message eventually.
        for (long nRound = 0; nReceived < PRODUCERS * PER_PRODUCER && nRound < 100'000'000;
             ++nRound) {
            std::unique_lock lock(g_csSendQueue);
            CSendData* pHead = queue.GetHead();
            if (pHead == nullptr) {
                lock.unlock();
                std::this_thread::yield();
                continue;
            }
            Report report{};
            while (pHead->NextReport(report)) {
            }
            const int nProducer = pHead->GetSequence() / PER_PRODUCER;
            bInOrder = bInOrder && pHead->GetSequence() % PER_PRODUCER == next[nProducer];
            ++next[nProducer];
            ++nReceived;
            queue.RemoveHead();
        }
    });
    for (std::thread& t : producers)
        t.join();
    consumer.join();

    EXPECT_EQ(nReceived, PRODUCERS * PER_PRODUCER);
    EXPECT_TRUE(bInOrder);
    EXPECT_EQ(queue.GetCount(), 0);
}

// The worker cuts reports from the head while the interface thread appends batches and
// clears the queue (a disconnect): no report is ever cut from a deleted message.
TEST(CSendDataQueueTest, ClearingWhileTheWorkerWritesIsSafe)
{
    CSendDataQueue queue;
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        Report report{};
        while (!bDone) {
            if (!queue.NextHeadReport(report))
                queue.RemoveHead(); // answered
        }
    });
    for (int nRound = 0; nRound < 2000; ++nRound) {
        {
            std::scoped_lock lock(g_csSendQueue); // a batch stays together
            for (int i = 0; i < 4; ++i)
                queue.AddMessage(CountingMessage(312));
        }
        if (nRound % 3 == 0)
            queue.ClearQueue();
    }
    bDone = true;
    worker.join();
    queue.ClearQueue();
    EXPECT_EQ(queue.GetCount(), 0);
}

} // namespace
