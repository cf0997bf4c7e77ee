// The serial ports of this computer, for the hidden COM lists of the upgrade dialog and the
// link chooser, and the rule by which such a list picks its entry.
//
// On Linux the ports are what Qt's serial port support finds (the tty devices with a driver
// behind them, /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM* ...). A port counts as provided over
// USB when it has a USB vendor id or its description or maker mentions "USB".
#pragma once

#include <string>
#include <vector>

struct SComPortInfo
{
    std::string strDevicePath;  // what Open takes: "/dev/ttyUSB0"
    std::string strPortName;    // "ttyUSB0"
    std::string strDisplayName; // shown in the lists (the port name)
    bool bUsb = false;          // provided over USB
    std::string strDescription; // the driver's description, else the display name
};

// Fills ports (emptied first) with the serial ports present. With bSkipBusy a port that
// cannot be opened for reading and writing now is left out. False with the reason in
// *pstrError when the ports could not be listed (ports then empty); the lists show "NULL".
bool EnumComPorts(std::vector<SComPortInfo>& ports, bool bSkipBusy,
                  std::string* pstrError = nullptr);

// What a COM list shows and which entry it selects: every non-empty display name; the
// entry equal to the stored port name, else the first USB port (whose name becomes the
// stored one), else the first entry (the stored name unchanged); without a port the one
// entry "NULL", which becomes the stored name.
struct ComPortChoice
{
    std::vector<std::string> names;
    int nSelected = 0;
    std::string strPort; // the stored port name afterwards
};
ComPortChoice ChooseComPort(const std::vector<SComPortInfo>& ports, const std::string& strStored);

// A description as the lists keep it: the display name when empty; a text that ends with
// ")" and has " (" after its first character is cut before the " (".
std::string ComPortDescription(const std::string& strDescription,
                               const std::string& strDisplayName);
