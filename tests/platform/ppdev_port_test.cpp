// SPDX-License-Identifier: GPL-3.0-or-later
// The device choice and the "output off" notes, against a fake /proc folder
// and a device folder with no devices in it: no real port is ever opened.
#include "platform/ppdev_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless.h"

namespace ky {
namespace {

namespace fs = std::filesystem;

class FakeParports : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("ky_ppdev_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    proc = root / "proc";
    dev = root / "dev";
    fs::create_directories(dev);
    addPort("parport0", "888\t1912\n");
    addPort("parport1", "632\t1656\n");
    addPort("parport2", "53264 53272\n");  // a PCI card
    fs::create_directories(proc / "default");  // not a port
  }
  void TearDown() override { fs::remove_all(root); }

  void addPort(const std::string& name, const std::string& baseAddr) {
    fs::create_directories(proc / name);
    std::ofstream(proc / name / "base-addr") << baseAddr;
  }
  std::vector<std::string> diagLines() const {
    std::vector<std::string> lines;
    std::istringstream in(diag.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path root, proc, dev;
  std::ostringstream diag;
};

TEST_F(FakeParports, BaseAddressChoosesTheDeviceWithThatBase) {
  struct Case {
    std::uint16_t base;
    std::string device;
  } cases[] = {{888, "parport0"}, {632, "parport1"}, {53264, "parport2"}, {956, ""}, {1912, ""}};
  for (const Case& c : cases) {
    const std::string expected = c.device.empty() ? "" : dev.string() + "/" + c.device;
    EXPECT_EQ(parportDeviceFor(c.base, proc.string(), dev.string()), expected) << c.base;
  }
}

TEST_F(FakeParports, NoProcFolderMeansNoDevice) {
  EXPECT_EQ(parportDeviceFor(888, (root / "missing").string(), dev.string()), "");
}

// The writes of one output to the port at `base`: control at base + 2, data at base.
void writeOutput(Port& port, std::uint16_t base) {
  port.selectBase(base);
  port.write(std::uint16_t(base + 2), 8);
  port.write(base, 128);
}

TEST_F(FakeParports, AddressZeroWritesNothingAndSaysSoOnce) {
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  for (int i = 0; i < 3; ++i) writeOutput(port, 0);
  EXPECT_FALSE(port.isActive());
  const std::vector<std::string> lines = diagLines();
  ASSERT_EQ(lines.size(), 1u) << diag.str();
  EXPECT_NE(lines[0].find("output is off"), std::string::npos);
  EXPECT_NE(lines[0].find("address is 0"), std::string::npos);
  EXPECT_FALSE(fs::exists(dev / "parport0"));
  EXPECT_EQ(port.stateText(0), "off: address 0");
}

TEST_F(FakeParports, EachReasonIsNotedOncePerBase) {
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  for (int i = 0; i < 3; ++i) writeOutput(port, 888);  // parport0 is listed but its device node is missing
  EXPECT_FALSE(port.isActive());
  writeOutput(port, 956);  // no port at 956
  const std::vector<std::string> lines = diagLines();
  ASSERT_EQ(lines.size(), 2u) << diag.str();
  EXPECT_NE(lines[0].find("cannot open " + (dev / "parport0").string()), std::string::npos);
  EXPECT_NE(lines[0].find("no such file"), std::string::npos);
  EXPECT_NE(lines[1].find("no parallel port device has the base address 956"), std::string::npos);
  EXPECT_FALSE(fs::exists(dev / "parport0"));
  EXPECT_EQ(port.stateText(888), "off: parport0, no such file or directory");
  EXPECT_EQ(port.stateText(956), "off: no port at 956");
}

TEST_F(FakeParports, AFileThatIsNoPortCannotBeClaimed) {
  std::ofstream(dev / "parport1") << "";  // a plain file: the claim is refused
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  // Before any write the device is only looked at: it opens.
  EXPECT_EQ(port.stateText(632), (dev / "parport1").string());
  writeOutput(port, 632);
  EXPECT_FALSE(port.isActive());
  const std::vector<std::string> lines = diagLines();
  ASSERT_EQ(lines.size(), 1u) << diag.str();
  EXPECT_NE(lines[0].find("cannot claim " + (dev / "parport1").string()), std::string::npos);
  std::ifstream file(dev / "parport1");
  EXPECT_EQ(file.peek(), std::ifstream::traits_type::eof());  // nothing written into it
  EXPECT_EQ(port.stateText(632).rfind("off: parport1, cannot claim: ", 0), 0u) << port.stateText(632);
}

// Only a port's exact base address reaches it. 889 and 891 are no base at
// all; 890 would put the converter bytes into the control register of the
// port at 888. Each is off, and says so.
TEST_F(FakeParports, AnAddressNextToAPortsBaseReachesNoPort) {
  std::ofstream(dev / "parport0") << "";  // a device node: it would open
  for (const std::uint16_t near : std::initializer_list<std::uint16_t>{889, 890, 891, 886, 887}) {
    SCOPED_TRACE(near);
    diag.str("");
    PpdevPort port(nullptr, proc.string(), dev.string(), diag);
    writeOutput(port, near);
    EXPECT_FALSE(port.isActive());
    const std::vector<std::string> lines = diagLines();
    ASSERT_EQ(lines.size(), 1u) << diag.str();
    EXPECT_NE(lines[0].find("no parallel port device has the base address " + std::to_string(near)),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(port.stateText(near), "off: no port at " + std::to_string(near));
  }
  // The port's own base finds the device (the plain file then refuses the claim).
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  EXPECT_EQ(port.stateText(888), (dev / "parport0").string());
}

TEST_F(FakeParports, OnlyTheDataAndControlRegistersOfTheSelectedBaseAreWritten) {
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  port.selectBase(888);
  port.write(889, 1);  // status register
  port.write(891, 1);
  port.write(892, 1);  // the next port's data register
  EXPECT_TRUE(port.isActive());  // nothing tried yet
  EXPECT_TRUE(diag.str().empty());
}

TEST_F(FakeParports, PlugInCardAddressesFindTheirDevice) {
  std::ofstream(dev / "parport2") << "";
  PpdevPort port(nullptr, proc.string(), dev.string(), diag);
  EXPECT_EQ(port.stateText(53264), (dev / "parport2").string());
  writeOutput(port, 53264);
  EXPECT_NE(diag.str().find("cannot claim " + (dev / "parport2").string()), std::string::npos) << diag.str();
}

TEST(PpdevPortPause, WaitsAtLeastTheDurationWithoutAHost) {
  std::ostringstream diag;
  PpdevPort port(nullptr, "/nonexistent", "/nonexistent", diag);
  const auto start = std::chrono::steady_clock::now();
  port.pause(std::chrono::milliseconds(3));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
}

TEST(PpdevPortPause, AHeldPauseWaitsWithoutTheHost) {
  Headless h;
  std::ostringstream diag;
  PpdevPort port(&h.host, "/nonexistent", "/nonexistent", diag);
  const auto start = std::chrono::steady_clock::now();
  port.holdPause(std::chrono::milliseconds(3));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
  EXPECT_TRUE(h.host.idles().empty());
}

TEST(PpdevPortPause, LetsTheHostIdleWhenGivenOne) {
  Headless h;
  std::ostringstream diag;
  PpdevPort port(&h.host, "/nonexistent", "/nonexistent", diag);
  port.pause(std::chrono::milliseconds(500));
  EXPECT_EQ(h.host.idles(), std::vector<std::chrono::microseconds>{std::chrono::milliseconds(500)});
}

}  // namespace
}  // namespace ky
