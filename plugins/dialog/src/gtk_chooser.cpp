/*
 * Shows the Chooser dialogs with GTK: the file dialogs are GtkFileChooserNative objects and the
 * message is a modal GtkMessageDialog. Each method first looks up the parent, which throws when
 * there is no display and so fails before any answer. It then builds the dialog, sets filters and
 * the starting folder through apply, and shows it. The answer arrives through a "response" handler
 * that owns a heap copy of the callback, calls it once and frees it.
 */
#include <gtk/gtk.h>

#include <stdexcept>

#include "chooser.h"

namespace marvoki::plugins::dialog {

namespace {

namespace fs = std::filesystem;

// Returns null when there is no window named "main", leaving the dialog without a parent.
GtkWindow* parent_of(shell::App& app) {
  if (!gdk_display_get_default()) throw std::runtime_error("dialog: there is no display");
  shell::Window* main = app.window("main");
  return main ? static_cast<GtkWindow*>(main->native_handle()) : nullptr;
}

// "zip" -> "*.[zZ][iI][pP]": file chooser patterns are case-sensitive.
std::string pattern_for(const std::string& extension) {
  // Letters become a bracket pair and other characters stay, so "mp3" gives "*.[mM][pP]3".
  std::string p = "*.";
  for (char c : extension) {
    char lower = static_cast<char>(g_ascii_tolower(c)),
         upper = static_cast<char>(g_ascii_toupper(c));
    if (lower != upper) {
      p += '[';
      p += lower;
      p += upper;
      p += ']';
    } else {
      p += c;
    }
  }
  return p;
}

void apply(GtkFileChooser* chooser, const FileRequest& r, const shell::Paths& paths, bool saving) {
  for (const auto& f : r.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& e : f.extensions) {
      // A lone "*" is added as is, so the filter matches every file, not only names with a dot.
      gtk_file_filter_add_pattern(filter, e == "*" ? "*" : pattern_for(e).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
  }
  // The error_code overloads keep a missing or unreadable path from throwing; such a path then
  // counts as not a directory.
  std::error_code ec;
  fs::path folder;
  std::string name;
  if (r.default_path) {
    const fs::path& p = *r.default_path;
    // An absolute folder opens there, and another absolute path opens its parent with its file
    // name. A relative path keeps only its file name, so "a/b.zip" gives the name "b.zip" and no
    // folder.
    if (p.is_absolute() && fs::is_directory(p, ec)) {
      folder = p;
    } else if (p.is_absolute()) {
      folder = p.parent_path();
      name = p.filename().string();
    } else {
      name = p.filename().string();
    }
  }
  // With no folder from the request, the download folder is used when it exists.
  if (folder.empty() && !paths.download.empty() && fs::is_directory(paths.download, ec)) {
    folder = paths.download;
  }
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  // Only the save dialog takes a suggested name.
  if (saving && !name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
}

std::vector<fs::path> picked(GtkFileChooser* chooser) {
  std::vector<fs::path> out;
  // Each returned name is an allocated string that is copied into a path and freed before the list
  // itself is freed.
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* i = files; i; i = i->next) {
    out.emplace_back(static_cast<char*>(i->data));
    g_free(i->data);
  }
  g_slist_free(files);
  return out;
}

class GtkChooser final : public Chooser {
 public:
  void save(shell::App& app, const FileRequest& r,
            std::function<void(std::optional<fs::path>)> done) override {
    GtkWindow* parent = parent_of(app);
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(r.title.empty() ? "Simpan" : r.title.c_str(), parent,
                                    GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    apply(chooser, r, app.paths(), true);
    run(native, [done = std::move(done)](GtkFileChooser* c, bool accepted) {
      std::vector<fs::path> files = accepted ? picked(c) : std::vector<fs::path>{};
      // Only the first picked file is reported; an empty pick reports a cancel.
      done(files.empty() ? std::nullopt : std::optional<fs::path>(files.front()));
    });
  }

  void open(shell::App& app, const FileRequest& r,
            std::function<void(std::vector<fs::path>)> done) override {
    GtkWindow* parent = parent_of(app);
    GtkFileChooserNative* native = gtk_file_chooser_native_new(
        r.title.empty() ? "Buka" : r.title.c_str(), parent,
        r.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
        nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_file_chooser_set_select_multiple(chooser, r.multiple);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    apply(chooser, r, app.paths(), false);
    run(native, [done = std::move(done)](GtkFileChooser* c, bool accepted) {
      done(accepted ? picked(c) : std::vector<fs::path>{});
    });
  }

  void message(shell::App& app, const MessageRequest& r, std::function<void(bool)> done) override {
    GtkWindow* parent = parent_of(app);
    GtkMessageType type = r.kind == "error"     ? GTK_MESSAGE_ERROR
                          : r.kind == "warning" ? GTK_MESSAGE_WARNING
                                                : GTK_MESSAGE_INFO;
    // The "%s" format keeps any "%" in the message from being read as a format directive.
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE,
                                               "%s", r.message.c_str());
    if (!r.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), r.title.c_str());
    // The single button answers GTK_RESPONSE_OK; closing the dialog any other way gives another
    // response and so answers false.
    gtk_dialog_add_button(GTK_DIALOG(dialog), r.ok_label ? r.ok_label->c_str() : "OK",
                          GTK_RESPONSE_OK);
    auto* pending = new std::function<void(bool)>(std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
                       auto* fn = static_cast<std::function<void(bool)>*>(data);
                       gtk_widget_destroy(GTK_WIDGET(d));
                       (*fn)(response == GTK_RESPONSE_OK);
                       delete fn;
                     }),
                     pending);
    gtk_widget_show(dialog);
  }

 private:
  using Finish = std::function<void(GtkFileChooser*, bool accepted)>;

  static void run(GtkFileChooserNative* native, Finish finish) {
    auto* pending = new Finish(std::move(finish));
    g_signal_connect(native, "response",
                     G_CALLBACK(+[](GtkNativeDialog* d, int response, gpointer data) {
                       auto* fn = static_cast<Finish*>(data);
                       (*fn)(GTK_FILE_CHOOSER(d), response == GTK_RESPONSE_ACCEPT);
                       delete fn;
                       // The reference from gtk_file_chooser_native_new is dropped only after
                       // finish has read the picks.
                       g_object_unref(d);
                     }),
                     pending);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  }
};

}  // namespace

std::unique_ptr<Chooser> gtk_chooser() {
  return std::make_unique<GtkChooser>();
}

}  // namespace marvoki::plugins::dialog
