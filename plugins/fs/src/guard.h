#pragma once
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "shell/forward.h"

namespace marvoki::plugins::fs {

// The scope check of every path the page names: the fs global scope of the permission table,
// and the files granted at run time.
class Guard {
 public:
  void grant(const std::filesystem::path& path);

  // The path named by the call's `key` (relative to options.<base_key>, or absolute), resolved
  // (".." and symbolic links followed) and checked. Throws with a text naming the path.
  std::filesystem::path target(const shell::App& app, const shell::Invocation& call,
                               const std::string& key, const std::string& base_key) const;

  // For commands on the entry itself (remove, rename, lstat): the resolved folder followed by the
  // entry's own name, so that a symbolic link is acted on rather than what it points at. Both
  // the entry's target and its folder must pass. With `tree`, nothing below it may be denied.
  std::filesystem::path entry(const shell::App& app, const shell::Invocation& call,
                              const std::string& key, const std::string& base_key,
                              bool tree = false) const;

 private:
  std::filesystem::path absolute(const shell::App& app, const shell::Invocation& call,
                                 const std::string& key, const std::string& base_key) const;
  bool granted(const std::filesystem::path& resolved) const;

  mutable std::mutex mutex_;
  std::set<std::filesystem::path> granted_;
};

// The error a refused path gets.
std::string forbidden(const std::filesystem::path& path);

}  // namespace marvoki::plugins::fs
