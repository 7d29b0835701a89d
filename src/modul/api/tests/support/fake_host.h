#pragma once
// Applications without windows for the dispatcher tests and the benchmark.
#include <memory>
#include <utility>
#include <vector>

#include "call.h"
#include "shell/testing/fake_app.h"

namespace api_test {

inline std::unique_ptr<shell::testing::FakeApp> app_with(shell::Dispatcher dispatcher) {
  // Named values rather than {} temporaries: GCC 12 warns falsely about the latter at -O2.
  shell::Context context;
  shell::Paths paths;
  return std::make_unique<shell::testing::FakeApp>(std::move(context), std::move(paths),
                                                   std::vector<std::unique_ptr<shell::Plugin>>{},
                                                   std::move(dispatcher));
}

// The dispatcher of the host, sending to the given server instead of the compiled-in one.
inline std::unique_ptr<shell::testing::FakeApp> app_sending_with(
    marvoki::api::ClientOptions options) {
  return app_with(
      marvoki::api::dispatcher_with([options = std::move(options)] { return options; }));
}

// The value a call was answered with as the page receives it.
inline shell::Json answer_value(const shell::CallResult& result) {
  return shell::page_value(result);
}

}  // namespace api_test
