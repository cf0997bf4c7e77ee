// The device monitor without a udev daemon: an inotify watch on the device directory,
// exercised on a temporary directory whose files stand for hidraw nodes.
#include "WaitFor.h"
#include "comm/CHidDeviceMonitor.h"
#include "platform/CMessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lists the hidraw nodes of a directory as the system's enumeration lists /dev, plus
// paths it is told still to list after their node has gone (the kernel's device list
// lags the node on removal).
class DirectoryBackend : public IHidBackend
{
public:
    explicit DirectoryBackend(fs::path dir) : m_dir(std::move(dir)) {}

    std::vector<HidDeviceInfo> Enumerate(WORD, WORD) override
    {
        std::set<std::string> paths;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir, error))
            if (entry.path().filename().string().starts_with("hidraw"))
                paths.insert(entry.path().string());
        {
            std::scoped_lock lock(m_mutex);
            paths.insert(m_lagging.begin(), m_lagging.end());
        }
        std::vector<HidDeviceInfo> devices;
        for (const std::string& strPath : paths)
            devices.push_back({strPath, 0x0483, 0x5750, 0x0200});
        return devices;
    }
    std::unique_ptr<IHidDevice> Open(const std::string&) override { return nullptr; }

    void KeepListing(const fs::path& path)
    {
        std::scoped_lock lock(m_mutex);
        m_lagging.insert(path.string());
    }

private:
    const fs::path m_dir;
    std::mutex m_mutex;
    std::set<std::string> m_lagging;
};

class HidDeviceMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("vxm350-dev-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Touch(const std::string& strName) const { std::ofstream(m_dir / strName).put('\n'); }

    // Waits for the next WM_DEVICECHANGE and takes the monitor's queued events.
    static std::vector<HidDeviceEvent> NextEvents(CMessageRecorder& view,
                                                  CHidDeviceMonitor& monitor)
    {
        EXPECT_TRUE(WaitFor([&] { return view.Count(WM_DEVICECHANGE) > 0; }, 5000));
        view.Clear();
        return monitor.TakeEvents();
    }

    fs::path m_dir;
};

} // namespace

TEST_F(HidDeviceMonitorTest, NodesComingAndGoingInTheDirectoryAreReported)
{
    DirectoryBackend backend(m_dir);
    Touch("hidraw0"); // present before the start: not an arrival
    CMessageRecorder view;
    CHidDeviceMonitor monitor(backend, m_dir.string());
    ASSERT_EQ(monitor.Start(view, CHidDeviceMonitor::Watch::DeviceDirectory),
              CHidDeviceMonitor::Source::DeviceDirectory);

    // Another node first: it wakes the monitor but changes no device.
    Touch("tty7");
    Touch("hidraw1");
    const std::string strNode0 = (m_dir / "hidraw0").string();
    const std::string strNode1 = (m_dir / "hidraw1").string();
    EXPECT_EQ(NextEvents(view, monitor),
              (std::vector<HidDeviceEvent>{{DBT_DEVICEARRIVAL, strNode1}}));

    // A node renamed into place arrives too.
    Touch("staging");
    fs::rename(m_dir / "staging", m_dir / "hidraw2");
    EXPECT_EQ(NextEvents(view, monitor),
              (std::vector<HidDeviceEvent>{{DBT_DEVICEARRIVAL, (m_dir / "hidraw2").string()}}));

    // The node goes before the enumeration forgets the device: removed all the same.
    backend.KeepListing(m_dir / "hidraw0");
    fs::remove(m_dir / "hidraw0");
    EXPECT_EQ(NextEvents(view, monitor),
              (std::vector<HidDeviceEvent>{{DBT_DEVICEREMOVECOMPLETE, strNode0}}));
    fs::remove(m_dir / "hidraw1");
    EXPECT_EQ(NextEvents(view, monitor),
              (std::vector<HidDeviceEvent>{{DBT_DEVICEREMOVECOMPLETE, strNode1}}));

    monitor.Stop();
    EXPECT_EQ(monitor.GetSource(), CHidDeviceMonitor::Source::None);
    Touch("hidraw3");
    KeepRunning(100);
    EXPECT_EQ(view.Count(WM_DEVICECHANGE), 0u);
}

TEST_F(HidDeviceMonitorTest, WithoutItsDirectoryTheMonitorEnumeratesByTime)
{
    DirectoryBackend backend(m_dir);
    CMessageRecorder view;
    CHidDeviceMonitor monitor(backend, m_dir.string());
    ASSERT_EQ(monitor.Start(view, CHidDeviceMonitor::Watch::DeviceDirectory),
              CHidDeviceMonitor::Source::DeviceDirectory);

    fs::remove_all(m_dir);
    ASSERT_TRUE(
        WaitFor([&] { return monitor.GetSource() == CHidDeviceMonitor::Source::Polling; }, 5000));
    fs::create_directories(m_dir);
    Touch("hidraw0");
    EXPECT_EQ(NextEvents(view, monitor),
              (std::vector<HidDeviceEvent>{{DBT_DEVICEARRIVAL, (m_dir / "hidraw0").string()}}));

    // A directory that cannot be watched at all: enumeration from the start.
    CHidDeviceMonitor missing(backend, (m_dir / "no-such-dir").string());
    EXPECT_EQ(missing.Start(view, CHidDeviceMonitor::Watch::DeviceDirectory),
              CHidDeviceMonitor::Source::Polling);
}

// The product's watch never falls back to enumerating by time while it can watch the
// device directory, whether or not a udev daemon runs here.
TEST_F(HidDeviceMonitorTest, TheSystemWatchWaitsForEvents)
{
    DirectoryBackend backend(m_dir);
    CMessageRecorder view;
    CHidDeviceMonitor monitor(backend, m_dir.string());
    const CHidDeviceMonitor::Source source = monitor.Start(view);
    EXPECT_TRUE(source == CHidDeviceMonitor::Source::Udev ||
                source == CHidDeviceMonitor::Source::DeviceDirectory);
    EXPECT_EQ(monitor.Start(view, CHidDeviceMonitor::Watch::Enumeration), source)
        << "a second start changes nothing";
}
