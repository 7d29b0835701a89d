#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "daftar_perangkat.h"
#include "plugin.h"
#include "port_list.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::portiva {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// How one fixture tty looks; by default a named port with a driver behind it.
struct Tty {
  bool device = true;                      // a driver behind it
  std::optional<std::string> uart_type;    // serial-core ports report one
  std::optional<std::string> devname{""};  // "" means: the entry's own name; nullopt: no uevent
  Tty& no_device() { return device = false, *this; }
  Tty& type(std::string t) { return uart_type = std::move(t), *this; }
  Tty& name(std::string n) { return devname = std::move(n), *this; }
  Tty& unnamed() { return devname.reset(), *this; }
};

// A fixture machine: a sysfs tty class and udev's serial links.
class Machine {
 public:
  Machine() { fs::create_directories(dir_ / "sys/class/tty"); }

  DeviceRoots roots() const {
    return {(dir_ / "sys").string(), (dir_ / "dev").string(), (dir_ / "proc").string()};
  }

  // Lays the tty out as sysfs does: a class link to the device's folder, which links its parent
  // device, which links its driver.
  void tty(const std::string& entry, Tty t = {}) {
    const fs::path real = dir_.path() / "sys/devices" / entry / "tty" / entry;
    fs::create_directories(real);
    fs::create_directory_symlink(real, dir_.path() / "sys/class/tty" / entry);
    if (t.device) {
      fs::create_directories(dir_.path() / "sys/bus/drivers/uart");
      fs::create_directory_symlink(dir_.path() / "sys/devices" / entry, real / "device");
      fs::create_directory_symlink(dir_.path() / "sys/bus/drivers/uart",
                                   dir_.path() / "sys/devices" / entry / "driver");
    }
    if (t.uart_type) std::ofstream(real / "type") << *t.uart_type << "\n";
    if (t.devname) {
      std::ofstream(real / "uevent")
          << "MAJOR=4\nMINOR=64\nDEVNAME=" << (t.devname->empty() ? entry : *t.devname) << "\n";
    }
  }

  void serial_link(const std::string& folder, const std::string& link, const std::string& target) {
    fs::create_directories(dir_.path() / "dev/serial" / folder);
    fs::create_symlink("../../" + target, dir_.path() / "dev/serial" / folder / link);
  }

  void remove_tty_class() { fs::remove_all(dir_.path() / "sys/class"); }
  const fs::path& path() const { return dir_.path(); }

 private:
  shell::testing::TempFolder dir_{"portiva"};
};

Names ports(const Machine& m) {
  return list_ports(m.roots());
}

// The command's answer, as the page's call gets it.
shell::CallResult list_command(const Machine& m) {
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(make_plugin(m.roots()));
  shell::testing::FakeApp app({}, {}, std::move(plugins));
  app.setup_plugins();
  return app.call("plugin:portiva|daftar_perangkat");
}

TEST(PortivaPortList, AMachineWithoutSerialPorts) {
  Machine m;
  m.tty("tty0", Tty().no_device());  // a virtual terminal: no device behind it
  m.tty("ptmx", Tty().no_device());
  EXPECT_EQ(ports(m), Names{});
}

TEST(PortivaPortList, AnUnreadableTtyClassListsNothingNotEvenTheLinks) {
  Machine m;
  m.serial_link("by-id", "usb-FTDI-if00-port0", "ttyUSB0");
  m.remove_tty_class();
  EXPECT_EQ(ports(m), Names{});
}

TEST(PortivaPortList, OneUsbAdapterIsOneRecordThroughTheCommand) {
  Machine m;
  m.tty("tty1", Tty().no_device());
  m.tty("ttyUSB0");
  m.serial_link("by-id", "usb-Prolific-if00-port0", "ttyUSB0");
  EXPECT_EQ(ports(m), Names{"ttyUSB0"});

  auto r = list_command(m);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, shell::Json::parse(R"({"data":[{"nama":"ttyUSB0","alamat":"ttyUSB0"}]})"));
}

TEST(PortivaPortList, ParallelPortsAreLeftOut) {
  Machine m;
  for (std::string name : {"LPT1", "LPT", "lp0", "LP", "lpt1", "lpx", "ttyS0"}) {
    m.tty("dev-" + name, Tty().name(name));
  }
  // "LP" is too short to be a parallel port name, "lpt1" and "lpx" are not of the lp<n> form.
  EXPECT_EQ(ports(m), (Names{"LP", "lpt1", "lpx", "ttyS0"}));
}

TEST(PortivaPortList, PortsWithoutHardwareAreLeftOutAndUnnamedOnesKept) {
  Machine m;
  m.tty("ttyS0", Tty().type("4"));            // a 16550A answers
  m.tty("ttyS1", Tty().type("0"));            // nothing at that address
  m.tty("ttyS2", Tty().type("broken"));       // no readable status
  m.tty("ttyS3", Tty().type("4").unnamed());  // no readable name
  m.tty("ttyACM0");
  EXPECT_EQ(ports(m), (Names{"ttyACM0", "ttyS0", ""}));
}

TEST(PortivaPortList, TheWalkIsInNaturalOrderAndKeepsDuplicateNames) {
  Machine m;
  m.tty("ttyS10");
  m.tty("ttyS2");
  m.tty("ttyUSB0", Tty().name("ttyS2"));
  EXPECT_EQ(ports(m), (Names{"ttyS2", "ttyS10", "ttyS2"}));
}

TEST(PortivaPortList, TheLinksAddPortsOnlyWhenTheyNameMoreThanTheWalkFound) {
  struct Case {
    Names walk;
    std::set<std::string> linked;
    Names expected;
  };
  const Case cases[] = {
      {{"COM1", "COM3"}, {"COM1", "COM5"}, {"COM1", "COM3"}},  // as many: links dropped
      {{"COM1"}, {"COM1", "COM4", "COM5"}, {"COM1", "COM4", "COM5"}}, {{}, {"COM2"}, {"COM2"}},
      {{"COM1", "COM1"}, {"COM1", "COM2"}, {"COM1", "COM1"}},         {{"COM1"}, {}, {"COM1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(merge_ports(c.walk, c.linked), c.expected);
  }
}

TEST(PortivaPortList, TheLinksAreReadFromByIdAndByPath) {
  Machine m;
  m.tty("ttyUSB0");
  m.serial_link("by-id", "usb-A-port0", "ttyUSB0");
  m.serial_link("by-path", "pci-0:1.0-port0", "ttyUSB0");  // the same port once
  m.serial_link("by-path", "pci-0:2.0-port0", "ttyUSB1");
  m.serial_link("by-path", "pci-0:3.0-port0", "ttyUSB2");
  EXPECT_EQ(serial_links(m.roots().dev), (std::set<std::string>{"ttyUSB0", "ttyUSB1", "ttyUSB2"}));
  EXPECT_EQ(ports(m), (Names{"ttyUSB0", "ttyUSB1", "ttyUSB2"}));

  // The walk over the links stops at the first entry that is no link.
  std::ofstream(m.path() / "dev/serial/by-path/pci-0:2.5-stray") << "x";
  EXPECT_EQ(serial_links(m.roots().dev), (std::set<std::string>{"ttyUSB0", "ttyUSB1"}));
}

TEST(PortivaPortList, ThePageReceivesCompactRecordsWithNamaBeforeAlamat) {
  Machine m;
  m.tty("ttyS0");
  m.tty("ttyS1", Tty().unnamed());
  m.tty("ttyS2", Tty().name("a\"b"));
  m.tty("ttyS3", Tty().name("x\xff"));
  auto r = list_command(m);
  ASSERT_TRUE(r.ok) << r.error;
  // The text as it goes to the page, not a value whose object keys are sorted.
  EXPECT_EQ(r.json_text,
            "{\"data\":[{\"nama\":\"ttyS0\",\"alamat\":\"ttyS0\"},{\"nama\":\"\",\"alamat\":\"\"},"
            "{\"nama\":\"a\\\"b\",\"alamat\":\"a\\\"b\"},"
            "{\"nama\":\"x\xef\xbf\xbd\",\"alamat\":\"x\xef\xbf\xbd\"}]}");
}

}  // namespace
}  // namespace marvoki::plugins::portiva
