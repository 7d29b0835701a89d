/*
 * Tests the dialog plugin inside a FakeApp that also runs the fs plugin, with a FakeChooser that
 * answers at once from fields the test sets and records every request. The fixture places all app
 * paths under a temporary folder. The tests show that a saved file becomes writable through fs
 * only after the pick, and that cancels and empty picks give null. They also show that bad options
 * fail with an argument error before any dialog is asked for.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "chooser.h"
#include "plugins/fs.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::dialog {
namespace {

namespace stdfs = std::filesystem;
using shell::Json;

// Answers every dialog with what the test set, and keeps the requests.
class FakeChooser final : public Chooser {
 public:
  void save(shell::App&, const FileRequest& r,
            std::function<void(std::optional<stdfs::path>)> done) override {
    requests.push_back(r);
    // The request is recorded before the throw and nothing is answered, like a chooser that cannot
    // show.
    if (fail) throw std::runtime_error("dialog: there is no display");
    done(save_answer);
  }
  void open(shell::App&, const FileRequest& r,
            std::function<void(std::vector<stdfs::path>)> done) override {
    requests.push_back(r);
    done(open_answer);
  }
  void message(shell::App&, const MessageRequest& r, std::function<void(bool)> done) override {
    messages.push_back(r);
    done(true);
  }
  std::optional<stdfs::path> save_answer;
  std::vector<stdfs::path> open_answer;
  bool fail = false;
  std::vector<FileRequest> requests;
  std::vector<MessageRequest> messages;
};

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Paths paths;
    paths.config = root_ / "config";
    paths.data = paths.local_data = root_ / "data";
    paths.cache = root_ / "cache";
    paths.log = root_ / "data" / "logs";
    paths.download = root_ / "Downloads";
    paths.home = root_;
    paths.temp = root_;
    // "elsewhere" exists, so a refused write there comes from the permission scope and not from a
    // missing folder.
    stdfs::create_directories(root_ / "elsewhere");
    shell::Context c;
    c.acl = &shell::acl::Table::resolved();
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(plugins::fs::init());
    // The fixture keeps its own pointer to the same chooser, so tests can change answers after
    // setup.
    plugins.push_back(make_plugin(chooser_));
    app_ = std::make_unique<shell::testing::FakeApp>(std::move(c), std::move(paths),
                                                     std::move(plugins));
    app_->setup_plugins();
  }

  shell::CallResult write(const stdfs::path& path) {
    // The data goes as a JSON list of byte values.
    return app_->call("plugin:fs|write_file", {{"path", path.string()}, {"data", {80, 75, 3, 4}}});
  }

  shell::testing::TempFolder temp_{"marvoki-dialog"};
  // temp_ is declared first, so it exists before root_ refers to its path.
  const stdfs::path& root_ = temp_.path();
  std::shared_ptr<FakeChooser> chooser_ = std::make_shared<FakeChooser>();
  std::unique_ptr<shell::testing::FakeApp> app_;
};

TEST_F(Dialog, SavedPathBecomesWritableOnlyAfterThePick) {
  stdfs::path picked = root_ / "elsewhere" / "laporan-2025-01-31.zip";
  stdfs::path other = root_ / "elsewhere" / "other.zip";
  // Before any pick, the path is outside what fs may write.
  ASSERT_FALSE(write(picked).ok);

  chooser_->save_answer = picked;
  auto r = app_->call("plugin:dialog|save",
                      {{"options",
                        {{"defaultPath", "laporan-2025-01-31.zip"},
                         {"filters", {{{"name", "Arsip"}, {"extensions", {"zip"}}}}}}}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, picked.string());
  ASSERT_EQ(chooser_->requests.size(), 1u);
  // The relative default is passed on unchanged; only the GTK chooser reduces it to a file name.
  EXPECT_EQ(chooser_->requests[0].default_path, stdfs::path("laporan-2025-01-31.zip"));
  ASSERT_EQ(chooser_->requests[0].filters.size(), 1u);
  EXPECT_EQ(chooser_->requests[0].filters[0].name, "Arsip");
  EXPECT_EQ(chooser_->requests[0].filters[0].extensions, std::vector<std::string>{"zip"});

  auto written = write(picked);
  EXPECT_TRUE(written.ok) << written.error;
  std::ifstream in(picked, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The bytes read back equal the four byte values written.
  EXPECT_EQ(bytes, "PK\x03\x04");
  EXPECT_FALSE(write(other).ok) << "the grant covers the picked file only";
}

TEST_F(Dialog, CancelledSaveAnswersNullAndGrantsNothing) {
  // save_answer starts empty, which the fake answers as a cancel.
  auto r = app_->call("plugin:dialog|save", {{"options", {{"defaultPath", "x.zip"}}}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
  EXPECT_FALSE(write(root_ / "elsewhere" / "x.zip").ok);
  // With no options, the call uses an empty object.
  EXPECT_TRUE(app_->call("plugin:dialog|save").ok) << "options may be left out";
}

TEST_F(Dialog, OpenAnswersOneOrManyPaths) {
  chooser_->open_answer = {root_ / "a.csv", root_ / "b.csv"};
  auto one = app_->call("plugin:dialog|open", {{"options", Json::object()}});
  // Without multiple, only the first of the two answered paths comes back.
  EXPECT_EQ(one.value, (root_ / "a.csv").string());
  auto many = app_->call("plugin:dialog|open", {{"options", {{"multiple", true}}}});
  EXPECT_EQ(many.value, Json::array({(root_ / "a.csv").string(), (root_ / "b.csv").string()}));
  chooser_->open_answer.clear();
  // An empty pick answers null.
  EXPECT_EQ(app_->call("plugin:dialog|open").value, nullptr);
}

TEST_F(Dialog, MessageAnswersWhetherOkWasChosen) {
  auto r =
      app_->call("plugin:dialog|message",
                 {{"message", "Printer tidak ditemukan"}, {"title", "Marvoki"}, {"kind", "error"}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, true);
  ASSERT_EQ(chooser_->messages.size(), 1u);
  EXPECT_EQ(chooser_->messages[0].kind, "error");
  EXPECT_EQ(chooser_->messages[0].title, "Marvoki");
}

TEST_F(Dialog, BadArgumentsAndMissingDisplayFailClearly) {
  const Json bad[] = {
      {{"options", "x"}},
      {{"options", {{"defaultPath", 5}}}},
      {{"options", {{"filters", "zip"}}}},
      {{"options", {{"filters", {{{"name", "Arsip"}}}}}}},
      {{"options", {{"filters", {{{"name", "Arsip"}, {"extensions", {"../zip"}}}}}}}},
      {{"options", {{"filters", {{{"name", "Arsip"}, {"extensions", {7}}}}}}}},
      {{"options", {{"multiple", "yes"}}}},
  };
  for (const auto& args : bad) {
    auto r = app_->call("plugin:dialog|save", args);
    EXPECT_FALSE(r.ok) << args.dump();
    // rfind from position 0 checks only that the error starts with this prefix.
    EXPECT_EQ(r.error.rfind("invalid args `options` for command `save`", 0), 0u) << r.error;
  }
  // message without its required "message" argument fails.
  EXPECT_FALSE(app_->call("plugin:dialog|message", Json::object()).ok);
  // No bad call reached the chooser.
  EXPECT_TRUE(chooser_->requests.empty());

  chooser_->fail = true;
  auto r = app_->call("plugin:dialog|save");
  // The chooser's exception text becomes the call's error through guard.
  EXPECT_EQ(r.error, "dialog: there is no display");
}

}  // namespace
}  // namespace marvoki::plugins::dialog
