#include "manifest.h"

#include "shell/json_input.h"

namespace marvoki::plugins::updater {

namespace {
// A missing key and a JSON null both give nullopt, so `"notes": null` reads as no notes; a number
// or any other non-text value throws instead of being converted.
std::optional<std::string> optional_text(const shell::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string())
    throw ManifestError(std::string("update manifest: `") + key + "` is not text");
  return it->get<std::string>();
}

std::string text(const shell::Json& object, const char* key) {
  auto value = optional_text(object, key);
  if (!value) throw ManifestError(std::string("update manifest: `") + key + "` is missing");
  return *value;
}
}  // namespace

Release parse_manifest(std::string_view body, std::string_view target) {
  // The manifest goes back to the page whole (rawJson): its depth is bounded like any JSON the
  // host takes in.
  std::string why;
  std::optional<shell::Json> parsed = shell::parse_json_input(body, &why);
  if (!parsed) throw ManifestError("update manifest: " + why);
  if (!parsed->is_object()) throw ManifestError("update manifest: not a JSON object");
  shell::Json json = std::move(*parsed);
  Release r;
  r.version = text(json, "version");
  // Any std::exception from SemVer::parse becomes a ManifestError, so callers need to catch only
  // the one type.
  try {
    r.semver = shell::SemVer::parse(r.version);
  } catch (const std::exception&) {
    throw ManifestError("update manifest: `version` is not a semantic version");
  }
  r.notes = optional_text(json, "notes");
  r.pub_date = optional_text(json, "pub_date");
  auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) {
    throw ManifestError("update manifest: `platforms` is missing");
  }
  auto entry = platforms->find(std::string(target));
  if (entry == platforms->end() || !entry->is_object()) {
    throw ManifestError("update manifest: no entry for " + std::string(target));
  }
  r.url = text(*entry, "url");
  r.signature = text(*entry, "signature");
  if (r.url.rfind("https://", 0) != 0) {
    throw ManifestError("update manifest: the download address is not https");
  }
  // The JSON is moved into the release only after every check has passed.
  r.raw = std::move(json);
  return r;
}

}  // namespace marvoki::plugins::updater
