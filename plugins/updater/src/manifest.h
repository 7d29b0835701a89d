#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "shell/context.h"
#include "shell/json.h"

namespace marvoki::plugins::updater {

// This platform's key in a manifest's "platforms".
inline constexpr const char* kTarget = "linux-x86_64";

// What a manifest offers for one platform.
struct Release {
  std::string version;  // as written
  shell::SemVer semver;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;        // https only
  std::string signature;  // the manifest's signature value
  shell::Json raw;        // the whole manifest
};

struct ManifestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a manifest {version, notes?, pub_date?, platforms: {target: {signature, url}}}.
// Throws ManifestError naming what is wrong.
Release parse_manifest(std::string_view text, std::string_view target = kTarget);

}  // namespace marvoki::plugins::updater
