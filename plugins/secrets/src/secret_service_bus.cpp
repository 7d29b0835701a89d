/*
 * Makes the Secret Service calls that need a fresh answer, over the connection and bus name given
 * at construction: searching items by attributes, reading which collections are locked, resolving
 * the "default" alias, and unlocking objects. Every call goes through call, which turns a failed
 * or mistyped reply into Unavailable, and each method unreferences every GVariant piece it takes
 * before returning. When Unlock answers with a prompt path other than "/", run_prompt shows the
 * prompt and spins a private main context until the Completed signal arrives or a timer fires. It
 * then dismisses an unanswered prompt and waits for the signal subscription to be released, so the
 * stack-held PromptWait outlives every callback.
 */
#include "secret_service_bus.h"

#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {

namespace {
// The service's own object path; service methods and the Collections property are all asked of it.
constexpr const char* kServicePath = "/org/freedesktop/secrets";
constexpr const char* kService = "org.freedesktop.Secret.Service";
constexpr const char* kCollection = "org.freedesktop.Secret.Collection";
constexpr const char* kPrompt = "org.freedesktop.Secret.Prompt";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
// Only Dismiss is bounded like this; every other call passes -1, the connection's default timeout,
// so a stuck service cannot hold run_prompt for long after `limit` has already passed.
constexpr int kDismissTimeoutMs = 5000;

// Returns a floating "ao", consumed when it is embedded with "@ao" into the call's arguments; an
// empty vector gives an empty array.
GVariant* object_list(const std::vector<std::string>& paths) {
  GVariantBuilder b;
  g_variant_builder_init(&b, G_VARIANT_TYPE("ao"));
  for (const auto& p : paths) g_variant_builder_add(&b, "o", p.c_str());
  return g_variant_builder_end(&b);
}

// "&o" borrows each path from `list`, so the strings are copied before the caller unreferences it;
// the caller keeps ownership of `list`.
std::vector<std::string> paths_of(GVariant* list) {
  std::vector<std::string> out;
  GVariantIter it;
  g_variant_iter_init(&it, list);
  const char* path = nullptr;
  while (g_variant_iter_next(&it, "&o", &path)) out.emplace_back(path);
  return out;
}

// Times under a second are shown in milliseconds, others in whole seconds truncated by
// duration_cast: 500 ms gives "500 ms", 1999 ms gives "1 s".
std::string in_words(std::chrono::milliseconds limit) {
  if (limit < std::chrono::seconds(1)) return std::to_string(limit.count()) + " ms";
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
}

// What a prompt's Completed signal said, filled on the waiting thread's own main context.
struct PromptWait {
  bool completed = false;
  // Starts true so that nothing reads as an acceptance until a well-typed Completed signal has set
  // it.
  bool dismissed = true;
  // Set by the destroy notify passed to g_dbus_connection_signal_subscribe; run_prompt iterates
  // its context until this is true before `wait` leaves scope.
  bool released = false;  // the subscription no longer refers to this
};

// Runs on the main context that was the thread default when run_prompt subscribed. A signal whose
// arguments are not "(bv)" is ignored and leaves `wait` untouched, so the loop keeps waiting for
// another signal or the timer.
void on_completed(GDBusConnection*, const char*, const char*, const char*, const char*,
                  GVariant* parameters, gpointer data) {
  auto* wait = static_cast<PromptWait*>(data);
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(bv)"))) return;
  gboolean dismissed = TRUE;
  g_variant_get_child(parameters, 0, "b", &dismissed);
  wait->completed = true;
  wait->dismissed = dismissed;
}
}  // namespace

// Takes ownership of `error` and frees it; a null error or one without a message yields "unknown
// error".
std::string take_message(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

SecretServiceBus::SecretServiceBus(GDBusConnection* connection, std::string name)
    : connection_(connection), name_(std::move(name)) {}

// NO_AUTO_START makes an absent service fail instead of being activated. GDBus checks the reply
// against `reply`, so a reply of the wrong type also returns null and becomes Unavailable. The
// caller owns and must unreference the returned value.
GVariant* SecretServiceBus::call(const std::string& path, const char* interface, const char* method,
                                 GVariant* arguments, const char* reply) const {
  GError* error = nullptr;
  GVariant* answer = g_dbus_connection_call_sync(
      connection_, name_.c_str(), path.c_str(), interface, method, arguments, G_VARIANT_TYPE(reply),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &error);
  if (!answer) {
    throw Unavailable(std::string("the Secret Service did not answer ") + method + ": " +
                      take_message(error));
  }
  return answer;
}

SecretServiceBus::Found SecretServiceBus::search(
    const std::map<std::string, std::string>& attributes) const {
  GVariantBuilder wanted;
  g_variant_builder_init(&wanted, G_VARIANT_TYPE("a{ss}"));
  for (const auto& [key, value] : attributes) {
    g_variant_builder_add(&wanted, "{ss}", key.c_str(), value.c_str());
  }
  // The reply's first array holds matching items that are unlocked, the second those that are
  // still locked.
  GVariant* answer = call(kServicePath, kService, "SearchItems",
                          g_variant_new("(@a{ss})", g_variant_builder_end(&wanted)), "(aoao)");
  // g_variant_get_child_value returns new references, hence the separate unrefs below.
  GVariant* unlocked = g_variant_get_child_value(answer, 0);
  GVariant* locked = g_variant_get_child_value(answer, 1);
  Found found{paths_of(unlocked), paths_of(locked)};
  g_variant_unref(unlocked);
  g_variant_unref(locked);
  g_variant_unref(answer);
  return found;
}

std::vector<std::string> SecretServiceBus::locked_collections() const {
  GVariant* answer =
      call(kServicePath, kProperties, "Get", g_variant_new("(ss)", kService, "Collections"), "(v)");
  GVariant* value = nullptr;
  g_variant_get(answer, "(v)", &value);
  g_variant_unref(answer);
  std::vector<std::string> collections;
  // A value that is not an "ao" leaves the list empty, so no collection is reported as locked.
  if (g_variant_is_of_type(value, G_VARIANT_TYPE("ao"))) collections = paths_of(value);
  g_variant_unref(value);
  // Bounds the number of per-collection Get calls made below.
  if (collections.size() > 1024) throw Unavailable("the Secret Service lists too many keyrings");

  std::vector<std::string> locked;
  for (const auto& path : collections) {
    GVariant* state =
        call(path, kProperties, "Get", g_variant_new("(ss)", kCollection, "Locked"), "(v)");
    GVariant* flag = nullptr;
    g_variant_get(state, "(v)", &flag);
    g_variant_unref(state);
    // A collection whose state cannot be told may hold the key: taken as locked.
    if (!g_variant_is_of_type(flag, G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(flag)) {
      locked.push_back(path);
    }
    g_variant_unref(flag);
  }
  return locked;
}

std::string SecretServiceBus::default_collection() const {
  GVariant* answer =
      call(kServicePath, kService, "ReadAlias", g_variant_new("(s)", "default"), "(o)");
  const char* path = nullptr;
  g_variant_get(answer, "(&o)", &path);
  std::string out = std::string(path) == "/" ? std::string() : path;
  g_variant_unref(answer);
  return out;
}

void SecretServiceBus::unlock(const std::vector<std::string>& objects,
                              std::chrono::milliseconds limit) const {
  // Nothing to unlock, so no call is made.
  if (objects.empty()) return;
  GVariant* answer =
      call(kServicePath, kService, "Unlock", g_variant_new("(@ao)", object_list(objects)), "(aoo)");
  const char* prompt = nullptr;
  // Only the prompt path is read; the first child, the objects unlocked at once, is not needed.
  g_variant_get_child(answer, 1, "&o", &prompt);
  std::string path = prompt;
  g_variant_unref(answer);
  if (path != "/") run_prompt(path, limit);  // "/": unlocked without asking the user
}

// Shows the prompt and waits for its Completed signal on a main context of this thread's own, so
// that nothing else runs meanwhile; after `limit` the prompt is dismissed.
void SecretServiceBus::run_prompt(const std::string& prompt,
                                  std::chrono::milliseconds limit) const {
  // The fresh context is pushed as the thread default before subscribing, so the signal callback
  // and the timer dispatch only from the loop below and no other source of this thread runs
  // meanwhile.
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  PromptWait wait;
  // Matches only Completed from the service's name on this prompt's path, delivering it into
  // `wait`.
  guint subscription = g_dbus_connection_signal_subscribe(
      connection_, name_.c_str(), kPrompt, "Completed", prompt.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, on_completed, &wait,
      [](gpointer data) { static_cast<PromptWait*>(data)->released = true; });
  bool late = false;
  // The timer only sets `late`; it fires after `limit` and removes itself.
  GSource* timer = g_timeout_source_new(static_cast<guint>(limit.count()));
  g_source_set_callback(
      timer,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &late, nullptr);
  g_source_attach(timer, context);

  GError* error = nullptr;
  // Shows the prompt with an empty window id and accepts any reply type. Its error is turned into
  // text at once because take_message frees it, while the cleanup below still has to run before
  // anything is thrown.
  GVariant* shown = g_dbus_connection_call_sync(
      connection_, name_.c_str(), prompt.c_str(), kPrompt, "Prompt", g_variant_new("(s)", ""),
      nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &error);
  std::string failure = shown ? std::string() : take_message(error);
  // The loop ends as soon as Completed has been recorded or the timer has fired, whichever is
  // dispatched first.
  if (shown) {
    g_variant_unref(shown);
    while (!wait.completed && !late) g_main_context_iteration(context, TRUE);
  }
  // The timer is destroyed whether or not it fired, so its callback can never write to `late`
  // after this frame is gone.
  g_source_destroy(timer);
  g_source_unref(timer);
  // Dismisses only a prompt that was shown but not answered; the outcome of Dismiss, success or
  // error, is not looked at.
  if (shown && !wait.completed) {
    GVariant* dismissed = g_dbus_connection_call_sync(
        connection_, name_.c_str(), prompt.c_str(), kPrompt, "Dismiss", nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kDismissTimeoutMs, nullptr, nullptr);
    if (dismissed) g_variant_unref(dismissed);
  }
  // The destroy notify may be dispatched later on this context, so the loop that follows keeps
  // iterating until `released` is set before the context is popped.
  g_dbus_connection_signal_unsubscribe(connection_, subscription);
  while (!wait.released) g_main_context_iteration(context, TRUE);
  // Popped before being unreferenced, mirroring the push above.
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);

  // Checked in order of cause: a prompt not shown, then an unanswered one (limit 2000 ms reads
  // "within 2 s"), then one the user dismissed.
  if (!shown) throw Unavailable("the keyring's unlock prompt could not be shown: " + failure);
  if (!wait.completed) {
    throw Unavailable("the keyring's unlock prompt was not answered within " + in_words(limit));
  }
  if (wait.dismissed) throw Unavailable("the keyring's unlock prompt was dismissed");
}

}  // namespace marvoki::plugins::secrets
