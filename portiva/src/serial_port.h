#pragma once
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "roots.h"

namespace marvoki::plugins::portiva {

// The device node for a port name: a name as the port list gives it ("ttyUSB0") lies under the
// device root; a full path (first character '/') is used as given.
std::string device_path(const std::string& alamat, const DeviceRoots& roots);

struct WriteLimits {
  // The write gives up once the printer has taken no byte for this long.
  std::chrono::milliseconds stall{4000};
  // Line speed for the upper bound of the whole write: stall plus the bytes' time on the line.
  unsigned baud = 9600;
};

enum class SendOutcome {
  Sent,           // every byte left the output queue
  NotOpened,      // missing, not a serial line, in use, or access refused: nothing written
  NotConfigured,  // the driver would not report or take the line settings: nothing written
  WriteFailed,    // the device failed a write: what was taken stays taken
  TimedOut,       // the printer stopped taking bytes: what was taken stays taken
};

// Opens the serial line at path exclusively, sets it to 9600 baud 8N1 raw without flow control
// and with DTR and RTS dropped, writes bytes and closes it again on every road.
SendOutcome send_receipt(const std::string& path, std::span<const std::uint8_t> bytes,
                         const DeviceRoots& roots, const WriteLimits& limits = {});

}  // namespace marvoki::plugins::portiva
