#pragma once
#include <sys/types.h>
#include <string>

namespace marvoki::plugins::portiva {

// True when the character device number belongs to a serial line according to the kernel's tty
// driver table (<proc>/tty/drivers): a driver of type "serial", or "pty:slave" when pty_is_serial.
// Consoles, the controlling terminal, pty masters and every non-tty device answer false, as does
// an unreadable table.
bool is_serial_line(dev_t device, const std::string& proc_root, bool pty_is_serial);

}  // namespace marvoki::plugins::portiva
