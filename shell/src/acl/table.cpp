#include "shell/acl.h"

namespace shell::acl {

// Interim table: admits every call from the application's own page.
struct Table::Impl {
  Scope empty;
};

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Table::~Table() = default;

const Table& Table::resolved() {
  static const Table table(std::make_unique<Impl>());
  return table;
}

Admission Table::admit(std::string_view command, std::string_view, std::string_view,
                       Origin origin) const {
  Admission a;
  a.admitted = origin == Origin::App;
  if (!a.admitted) a.error = "Command " + std::string(command) + " not allowed by ACL";
  return a;
}

const Scope& Table::global_scope(std::string_view) const { return impl_->empty; }

}  // namespace shell::acl
