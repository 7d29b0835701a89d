/*
 * Builds the dialog plugin on the GTK chooser; builds with MARVOKI_TEST_SEAMS wrap it so
 * end-to-end runs can answer the save dialog from the environment.
 */
#include <cstdlib>

#include "chooser.h"
#include "plugins/dialog.h"

namespace marvoki::plugins::dialog {

#if MARVOKI_TEST_SEAMS
namespace {
// End-to-end builds only: MARVOKI_TEST_SAVE_PATH answers the save dialog without showing it (the
// text "cancel" cancels it). Production builds do not contain this.
class TestAnswers final : public Chooser {
 public:
  explicit TestAnswers(std::unique_ptr<Chooser> real) : real_(std::move(real)) {}
  void save(shell::App& app, const FileRequest& r,
            std::function<void(std::optional<std::filesystem::path>)> done) override {
    const char* answer = std::getenv("MARVOKI_TEST_SAVE_PATH");
    // An unset or empty variable leaves the real dialog in charge.
    if (!answer || !*answer) return real_->save(app, r, std::move(done));
    std::string text(answer);
    // Any other text is taken as the picked path without checks.
    done(text == "cancel" ? std::nullopt : std::optional<std::filesystem::path>(text));
  }
  void open(shell::App& app, const FileRequest& r,
            std::function<void(std::vector<std::filesystem::path>)> done) override {
    real_->open(app, r, std::move(done));
  }
  void message(shell::App& app, const MessageRequest& r, std::function<void(bool)> done) override {
    real_->message(app, r, std::move(done));
  }

 private:
  std::unique_ptr<Chooser> real_;
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  // make_shared gives the shared ownership make_plugin takes.
  return make_plugin(std::make_shared<TestAnswers>(gtk_chooser()));
}
#else
std::unique_ptr<shell::Plugin> init() {
  // The unique_ptr converts to the shared_ptr make_plugin takes.
  return make_plugin(gtk_chooser());
}
#endif

}  // namespace marvoki::plugins::dialog
