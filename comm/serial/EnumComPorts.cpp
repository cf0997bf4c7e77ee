/*
 * Lists the serial ports Qt finds as SComPortInfo entries, leaving out those that cannot be opened
 * right now when asked to. ChooseComPort then picks the entry a COM list selects for a stored
 * name. It works only on the display names and USB flags that EnumComPorts filled in.
 */
#include "comm/serial/EnumComPorts.h"

#include <QSerialPortInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string Utf8(const QString& str)
{
    return str.toUtf8().toStdString();
}

bool MentionsUsb(const QString& str)
{
    return str.contains(QStringLiteral("USB"), Qt::CaseSensitive);
}

// Opened for reading and writing (without becoming the controlling terminal) and closed.
bool CanOpen(const std::string& strPath)
{
    // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps a terminal device
    // from becoming this process's controlling terminal; the descriptor is closed at once, so the
    // check holds no port.
    const int nFile = ::open(strPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (nFile < 0)
        return false;
    ::close(nFile);
    return true;
}

} // namespace

std::string ComPortDescription(const std::string& strDescription, const std::string& strDisplayName)
{
    if (strDescription.empty())
        return strDisplayName;
    const std::size_t nOpen = strDescription.find(" (");
    // The first " (" counts: "USB Serial (ttyUSB0)" becomes "USB Serial", while " (x)" keeps its
    // text because the cut would leave nothing.
    if (nOpen != std::string::npos && nOpen >= 1 && strDescription.back() == ')')
        return strDescription.substr(0, nOpen);
    return strDescription;
}

bool EnumComPorts(std::vector<SComPortInfo>& ports, bool bSkipBusy, std::string* pstrError)
{
    ports.clear();
    if (pstrError != nullptr)
        pstrError->clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SComPortInfo port;
        port.strDevicePath = Utf8(info.systemLocation());
        port.strPortName = Utf8(info.portName());
        port.strDisplayName = port.strPortName;
        port.bUsb = info.hasVendorIdentifier() || MentionsUsb(info.description()) ||
                    MentionsUsb(info.manufacturer());
        port.strDescription = ComPortDescription(Utf8(info.description()), port.strDisplayName);
        if (port.strDevicePath.empty() || (bSkipBusy && !CanOpen(port.strDevicePath)))
            continue;
        ports.push_back(std::move(port));
    }
    return true;
}

ComPortChoice ChooseComPort(const std::vector<SComPortInfo>& ports, const std::string& strStored)
{
    ComPortChoice choice;
    choice.strPort = strStored;
    int nUsb = -1;
    int nStored = -1;
    for (const SComPortInfo& port : ports) {
        if (port.strDisplayName.empty())
            continue;
        // Indices count only entries with a display name, so they are positions in names, not in
        // ports.
        const int nIndex = static_cast<int>(choice.names.size());
        if (nStored < 0 && port.strDisplayName == strStored)
            nStored = nIndex;
        if (nUsb < 0 && port.bUsb)
            nUsb = nIndex;
        choice.names.push_back(port.strDisplayName);
    }
    if (choice.names.empty()) {
        choice.names = {"NULL"};
        choice.nSelected = 0;
        choice.strPort = "NULL";
    } else if (nStored >= 0) {
        choice.nSelected = nStored;
    } else if (nUsb >= 0) {
        choice.nSelected = nUsb;
        choice.strPort = choice.names[static_cast<std::size_t>(nUsb)];
    } else {
        choice.nSelected = 0;
    }
    return choice;
}
