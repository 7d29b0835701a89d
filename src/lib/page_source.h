#pragma once

namespace marvoki {

// Where the window's page comes from, chosen when the program is linked: false for the program
// itself (the embedded files), true for the development program only (the development server,
// whose origin the bridge then admits).
extern const bool kPageFromDevServer;

}  // namespace marvoki
