#pragma once
#include <sys/types.h>
#include <string>

namespace portiva::desktop {

// True when the character device number belongs to a serial line or a pseudo-terminal slave
// according to the kernel's tty driver table (<proc>/tty/drivers). Consoles, the controlling
// terminal, pty masters and every non-tty device answer false, as does an unreadable table.
bool is_serial_line(dev_t device, const std::string& proc_root);

}  // namespace portiva::desktop
