/*
 * Commands on open resources. create and open make a FileHandle, register it in the app's resource
 * table and answer its id. The other commands look the id up, require the expected type and act on
 * it. read answers Bytes, so the content travels beside the JSON. The line-reader step answers one
 * line per call and null at the end. handle_commands exposes them all by name.
 */
#include <fcntl.h>

#include <stdexcept>

#include "args.h"
#include "commands.h"
#include "handle.h"
#include "shell/app.h"
#include "shell/invocation.h"

namespace marvoki::plugins::fs {

namespace {
using shell::Json;

template <class T>
std::shared_ptr<T> handle(const Env& env, const shell::Invocation& call) {
  std::uint32_t rid = rid_arg(call);
  auto found = env.app.resources().get_as<T>(rid);
  // A null lookup, whatever the reason, becomes an error that names the id.
  if (!found) {
    throw std::runtime_error("resource id " + std::to_string(rid) + " is not an open file");
  }
  return found;
}

Json add(const Env& env, std::shared_ptr<shell::Resource> resource) {
  // Answers whatever the resource table's add returns, which the page then uses as the rid.
  return env.app.resources().add(std::move(resource));
}

Answer create(const Env& env, const shell::Invocation& call) {
  auto path = env.guard.target(env.app, call, "path", "baseDir");
  // O_TRUNC empties an existing file, which the round-trip test relies on. open(2) reduces the
  // 0666 mode by the process umask.
  return add(env, std::make_shared<FileHandle>(path, O_RDWR | O_CREAT | O_TRUNC, 0666));
}

Answer open(const Env& env, const shell::Invocation& call) {
  auto path = env.guard.target(env.app, call, "path", "baseDir");
  bool append = bool_option(call, "append", false);
  // append implies write. read defaults to true only when writing is not asked for, so no options
  // opens read-only and {write: true} opens write-only.
  bool write = bool_option(call, "write", false) || append;
  bool read = bool_option(call, "read", !write);
  bool truncate = bool_option(call, "truncate", false);
  bool create = bool_option(call, "create", false);
  bool create_new = bool_option(call, "createNew", false);
  if (!read && !write) {
    throw shell::ArgumentError(call.argument_error("options", "neither read nor write is set"));
  }
  // These flags change or create the file, so a read-only open is refused before open(2) can be
  // reached.
  if ((truncate || create || create_new) && !write) {
    throw shell::ArgumentError(
        call.argument_error("options", "truncate and create need write or append"));
  }
  int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  if (append) flags |= O_APPEND;
  if (truncate) flags |= O_TRUNC;
  if (create) flags |= O_CREAT;
  // With O_EXCL, the open fails when the file already exists.
  if (create_new) flags |= O_CREAT | O_EXCL;
  return add(env, std::make_shared<FileHandle>(path, flags, 0666));
}

Answer write(const Env& env, const shell::Invocation& call) {
  auto file = handle<FileHandle>(env, call);
  // Answers the number of bytes written, which the page sees as a number.
  return file->write(bytes_arg(call, "data").data());
}

Answer read(const Env& env, const shell::Invocation& call) {
  auto file = handle<FileHandle>(env, call);
  std::uint64_t len = size_arg(call, "len", 65536);
  // kMaxRead is 64 MiB. The check comes before the cast to size_t, so a huge len never reaches the
  // allocation.
  if (len > kMaxRead) {
    throw shell::ArgumentError(call.argument_error("len", "larger than 64 MiB"));
  }
  return Bytes(file->read(static_cast<std::size_t>(len)));
}

Answer seek(const Env& env, const shell::Invocation& call) {
  const Json& offset = call.arg("offset");
  if (!offset.is_number_integer()) {
    throw shell::ArgumentError(call.argument_error("offset", "expected a whole number"));
  }
  const Json& whence = call.arg("whence");
  // Only 0, 1 and 2 pass. They index kWhence, so the page's numbers map onto the platform's
  // constants and are never passed raw.
  if (!whence.is_number_integer() || whence.get<int>() < 0 || whence.get<int>() > 2) {
    throw shell::ArgumentError(call.argument_error("whence", "expected 0 (start), 1 or 2 (end)"));
  }
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  auto file = handle<FileHandle>(env, call);
  return file->seek(offset.get<std::int64_t>(), kWhence[whence.get<int>()]);
}

Answer fstat(const Env& env, const shell::Invocation& call) {
  return handle<FileHandle>(env, call)->stat();
}

Answer ftruncate(const Env& env, const shell::Invocation& call) {
  handle<FileHandle>(env, call)->truncate(size_arg(call, "len", 0));
  // Answers null; the new size can be checked with fstat.
  return nullptr;
}

Answer read_text_file_lines_next(const Env& env, const shell::Invocation& call) {
  auto lines = handle<LineReader>(env, call);
  std::optional<std::string> line = lines->next();
  // null tells the page that the lines are finished. Only a line that was returned is checked for
  // UTF-8.
  if (!line) return nullptr;
  if (!valid_utf8(*line)) throw std::runtime_error("the line is not valid UTF-8");
  return *line;
}
}  // namespace

// A function-local static table, built once on first use and shared by every call.
const std::map<std::string, Command>& handle_commands() {
  static const std::map<std::string, Command> table = {
      {"create", create},       {"open", open},
      {"write", write},         {"read", read},
      {"seek", seek},           {"fstat", fstat},
      {"ftruncate", ftruncate}, {"read_text_file_lines_next", read_text_file_lines_next},
  };
  return table;
}

}  // namespace marvoki::plugins::fs
