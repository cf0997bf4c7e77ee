// Edits typed and clicked into the output strips of the connected view, as a user makes
// them, and what they leave: the values the user last gave each strip (gain, delay, mute),
// compared with what the simulated device holds and with what the window shows.
//
// Gains are typed in whole dB (code 600 + 10 dB), delays in whole milliseconds (48 samples
// to a millisecond); a mute is a click on the strip's button, its value the state the
// button shows after the click (a new gain switches a muted output on: the state shown after
// it counts too).
#pragma once

#include "StripControls.h"
#include "WaitFor.h"
#include "app/CVXM350View.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "sim/CSimDevice.h"

#include <QApplication>
#include <QTest>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct StripEdit
{
    enum class Kind { Gain, Delay, Mute };
    int nStrip = 0;
    Kind eKind = Kind::Gain;
    int nValue = 0; // dB (-30..0) or ms (0..20); not used by a mute
};

// What the user last gave a strip; unset where nothing was typed.
struct StripValues
{
    std::optional<int> gain;  // gain code
    std::optional<int> delay; // samples
    std::optional<int> on;    // on switch
};

class CStripEdits
{
public:
    explicit CStripEdits(CVXM350View& view) : m_view(view) {}

    // The nth edit of a run over the strips 0..nStrips-1: gains, delays and mutes in turn,
    // each strip in turn, values that differ from one round to the next.
    static StripEdit Nth(int n, int nStrips)
    {
        StripEdit edit;
        edit.nStrip = n % nStrips;
        const int nRound = n / nStrips;
        edit.eKind = static_cast<StripEdit::Kind>((n / nStrips + n) % 3);
        edit.nValue =
            edit.eKind == StripEdit::Kind::Gain ? -((nRound * 7 + n) % 30) : (nRound * 3 + n) % 21;
        return edit;
    }

    // Types or clicks the edit into its strip and notes the value it leaves.
    void Make(const StripEdit& edit)
    {
        COutRoute_Dlg& strip = Strip(edit.nStrip);
        StripValues& values = m_typed[edit.nStrip];
        switch (edit.eKind) {
        case StripEdit::Kind::Gain:
            Type(GainEditOf(strip), QString::number(edit.nValue));
            values.gain = 600 + 10 * edit.nValue;
            // A new gain switches a muted output on, and its strip shows it.
            QApplication::processEvents();
            values.on = strip.ShownOn();
            break;
        case StripEdit::Kind::Delay:
            Type(DelayEditOf(strip), QString::number(edit.nValue));
            values.delay = 48 * edit.nValue;
            break;
        case StripEdit::Kind::Mute:
            QTest::mouseClick(&MuteButtonOf(strip), Qt::LeftButton);
            QApplication::processEvents();
            values.on = strip.ShownOn();
            break;
        }
        ++m_nMade;
    }

    int Made() const { return m_nMade; }

    // The values typed that the device holds as typed.
    int OnDevice(const CSimDevice& device) const
    {
        int nHeld = 0;
        for (const auto& [nStrip, typed] : m_typed) {
            const StripValues held = DeviceValues(device, nStrip);
            nHeld += Count(typed, held);
        }
        return nHeld;
    }

    // The values typed (the last of each strip and kind).
    int Typed() const
    {
        int nTyped = 0;
        for (const auto& entry : m_typed)
            nTyped += entry.second.gain.has_value() + entry.second.delay.has_value() +
                      entry.second.on.has_value();
        return nTyped;
    }

    // Empty when the device holds every value typed; else what differs.
    std::string DeviceDiffers(const CSimDevice& device) const
    {
        std::ostringstream out;
        for (const auto& [nStrip, typed] : m_typed)
            Describe(out, "device", nStrip, typed, DeviceValues(device, nStrip));
        return out.str();
    }

    // Empty when every strip edited shows, and its output in the model holds, what the
    // device holds; else what differs.
    std::string WindowDiffers(const CSimDevice& device) const
    {
        std::ostringstream out;
        for (const auto& entry : m_typed) {
            const int nStrip = entry.first;
            const StripValues held = DeviceValues(device, nStrip);
            Describe(out, "model", nStrip, held, ModelValues(nStrip));
            Describe(out, "strip", nStrip, held, ShownValues(nStrip));
        }
        return out.str();
    }

    static StripValues DeviceValues(const CSimDevice& device, int nOutput)
    {
        const std::vector<BYTE> image = device.Image(0);
        const std::size_t nBlock =
            static_cast<std::size_t>(ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput));
        const auto word = [&](int nOffset) {
            return image[nBlock + nOffset] | image[nBlock + nOffset + 1] << 8;
        };
        return {word(ParamImage::OUT_GAIN), word(ParamImage::OUT_DELAY),
                image[nBlock + ParamImage::OUT_MAIN]};
    }

private:
    COutRoute_Dlg& Strip(int i) const { return *m_view.GetOutputStrip(i); }

    StripValues ModelValues(int nOutput) const
    {
        std::scoped_lock lock(g_csSendQueue);
        const CKTV_OutData& out = *m_view.Model()->GetOutput(nOutput);
        return {out.GetGain(), out.GetDelay(), out.GetOn()};
    }

    StripValues ShownValues(int nStrip) const
    {
        const COutRoute_Dlg& strip = Strip(nStrip);
        return {FaderOf(strip).GetValue(), strip.ShownDelay(), strip.ShownOn()};
    }

    // The values of typed (those set) that other holds alike.
    static int Count(const StripValues& typed, const StripValues& other)
    {
        return (typed.gain && typed.gain == other.gain) +
               (typed.delay && typed.delay == other.delay) + (typed.on && typed.on == other.on);
    }

    static void Describe(std::ostream& out, const char* pszWhere, int nStrip,
                         const StripValues& expected, const StripValues& actual)
    {
        const auto one = [&](const char* pszWhat, const std::optional<int>& want,
                             const std::optional<int>& have) {
            if (want && want != have)
                out << "output " << nStrip << " " << pszWhat << ": " << pszWhere << " "
                    << have.value_or(-1) << ", expected " << *want << "\n";
        };
        one("gain", expected.gain, actual.gain);
        one("delay", expected.delay, actual.delay);
        one("on", expected.on, actual.on);
    }

    static void Type(QLineEdit& edit, const QString& strText) { (void)TypeAndLeave(edit, strText); }

    CVXM350View& m_view;
    std::map<int, StripValues> m_typed;
    int m_nMade = 0;
};
