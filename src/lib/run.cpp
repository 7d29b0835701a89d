#include "run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "marvoki/embedded_assets.h"
#include "modul/api.h"
#include "shell/builder.h"
#include "shell/context.h"

namespace marvoki {

namespace {
constexpr std::size_t kContextStack = 8u * 1024u * 1024u;

struct ContextTask {
  const std::function<shell::Context()>* make;
  shell::Context context;
};

void* context_thread(void* arg) {
  auto* task = static_cast<ContextTask*>(arg);
  pthread_setname_np(pthread_self(), "app-context");
  try {
    task->context = (*task->make)();
  } catch (const std::exception& e) {
    fatal(e.what());
  } catch (...) {
    fatal("unknown failure while building the application context");
  }
  return nullptr;
}
}  // namespace

void fatal(const std::string& message) {
  std::fputs(message.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

shell::Context run_context_thread(const std::function<shell::Context()>& make) {
  ContextTask task{&make, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Linux reserves thread stacks lazily: the 8 MiB are address space until touched.
  pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, context_thread, &task);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  }
  pthread_join(thread, nullptr);
  return std::move(task.context);
}

void run() {
  shell::Builder builder;
  register_plugins(builder);
  builder.invoke_handler(api::command_dispatcher());
  const shell::Assets& assets = embedded_assets();
  shell::Context context = run_context_thread([&] { return build_app_context(assets); });
  std::unique_ptr<shell::Application> app;
  try {
    app = builder.build(std::move(context));
  } catch (const std::exception& e) {
    fatal(std::string("error while running the application: ") + e.what());
  }
  int code = app->run();
  app->leave(code);
  std::abort();  // not reached
}

}  // namespace marvoki
