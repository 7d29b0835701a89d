#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "shell/json.h"

namespace marvoki::plugins::store {

// A store path that is not a plain relative path inside the data folder.
struct BadPath : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file of a store: `relative` below `folder`, which is created when missing. Refuses empty,
// absolute and ".." paths, any path that a symlink leads out of the folder, and paths inside
// `excluded` (the web view's own data, which shares the folder).
std::filesystem::path resolve_store_path(const std::filesystem::path& folder,
                                         const std::string& relative,
                                         const std::filesystem::path& excluded = {});

// The entries of a store file: nothing when the file does not exist. A file that cannot be read,
// is not a JSON object, holds a NUL byte or nests deeper than the host takes JSON is renamed
// aside (name.rusak-<UTC date>) and never overwritten; the error says so. Something other than a
// regular file there (a FIFO, a device) is refused and left alone.
std::optional<shell::Json> read_store_file(const std::filesystem::path& file);

// Writes the whole object atomically: a temporary file in the same folder, written and synced,
// then renamed over the file, and the folder synced. A crash leaves the old or the new file.
// Text larger than read_store_file takes (64 MiB) is refused and the file left as it was.
void write_store_file(const std::filesystem::path& file, const shell::Json& entries);

// Removes temporary files that an interrupted save of this file left behind.
void remove_stale_temporaries(const std::filesystem::path& file);

// The name a broken file is set aside under, for this UTC time: "json.json.rusak-20261215T173000".
std::string set_aside_name(const std::string& file_name, std::time_t when);

}  // namespace marvoki::plugins::store
