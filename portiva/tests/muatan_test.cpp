/*
 * Checks how the kirim command reads its muatan argument: each malformed payload in the table must
 * be refused with the reader's exact complaint and leave the live pty printer untouched, and the
 * object and array forms must yield the same address and bytes.
 */
#include <gtest/gtest.h>

#include "muatan.h"
#include "plugin.h"
#include "pty_pair.h"
#include "shell/invocation.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::portiva {
namespace {

// One malformed call and the complaint expected for it; both texts go through with_port before
// use.
struct Complaint {
  const char* args;  // "PORT" in a text stands for a live printer
  const char* reason;
};

// In the order the reader finds them: elements in turn, values before missing fields.
const Complaint kComplaints[] = {
    {R"({})", "command kirim missing required key muatan"},
    {R"({"muatan":"PORT"})", "invalid type: string \"PORT\", expected struct SPortivaMuatanKirim"},
    {R"({"muatan":null})", "invalid type: null, expected struct SPortivaMuatanKirim"},
    {R"({"muatan":7})", "invalid type: integer `7`, expected struct SPortivaMuatanKirim"},
    {R"({"muatan":[]})", "invalid length 0, expected struct SPortivaMuatanKirim with 2 elements"},
    {R"({"muatan":["PORT"]})",
     "invalid length 1, expected struct SPortivaMuatanKirim with 2 elements"},
    {R"({"muatan":[5]})", "invalid type: integer `5`, expected a string"},
    {R"({"muatan":["PORT",[27,64],3]})", "invalid length 3, expected fewer elements in array"},
    {R"({"muatan":["PORT",[256],3]})",
     "invalid value: integer `256`, expected an integer from 0 to 255"},
    {R"({"muatan":{"data":[1]}})", "missing field `alamat`"},
    {R"({"muatan":{"alamat":"PORT"}})", "missing field `data`"},
    {R"({"muatan":{"data":5}})", "invalid type: integer `5`, expected a sequence"},
    {R"({"muatan":{"alamat":3,"data":[]}})", "invalid type: integer `3`, expected a string"},
    {R"({"muatan":{"alamat":"PORT","data":"ab"}})",
     "invalid type: string \"ab\", expected a sequence"},
    {R"({"muatan":{"alamat":"PORT","data":[1,-1]}})",
     "invalid value: integer `-1`, expected an integer from 0 to 255"},
    {R"({"muatan":{"alamat":"PORT","data":[256]}})",
     "invalid value: integer `256`, expected an integer from 0 to 255"},
    {R"({"muatan":{"alamat":"PORT","data":[1.5]}})",
     "invalid type: floating point `1.5`, expected an integer from 0 to 255"},
    {R"({"muatan":{"alamat":"PORT","data":[2.0]}})",
     "invalid type: floating point `2.0`, expected an integer from 0 to 255"},
    {R"({"muatan":{"alamat":"PORT","data":["1"]}})",
     "invalid type: string \"1\", expected an integer from 0 to 255"},
    {R"({"muatan":{"alamat":"PORT","data":[true]}})",
     "invalid type: boolean `true`, expected an integer from 0 to 255"},
};

// Puts the port path in place of each "PORT"; the search resumes after the inserted path, so a
// path that itself contains "PORT" is not replaced again.
std::string with_port(std::string text, const std::string& port) {
  for (auto at = text.find("PORT"); at != std::string::npos; at = text.find("PORT", at)) {
    text.replace(at, 4, port);
    at += port.size();
  }
  return text;
}

TEST(PortivaKirimArguments, EveryComplaintRejectsTheCallAndTouchesNoPort) {
  testing::PtyPair printer;
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  // Empty roots are enough: every call here should fail in the argument reader before any device
  // is sought.
  plugins.push_back(make_plugin({}));
  shell::testing::FakeApp app({}, {}, std::move(plugins));
  app.setup_plugins();
  for (const auto& c : kComplaints) {
    // call_text hands over the raw JSON, so wrong types and lengths reach the reader as written.
    auto r = app.call_text("plugin:portiva|kirim", with_port(c.args, printer.printer()));
    EXPECT_FALSE(r.ok) << c.args;
    // Complaints that quote the value, such as the string form, name the live path, so the
    // expected text gets the same replacement.
    EXPECT_EQ(r.error,
              with_port(std::string("invalid args `muatan` for command `kirim`: ") + c.reason,
                        printer.printer()))
        << c.args;
  }
  // Nothing arrived at the printer's far end within 200 ms, so no complaint let a write through.
  EXPECT_FALSE(printer.wait_for_bytes(std::chrono::milliseconds(200)));
}

TEST(PortivaKirimArguments, BothFormsReadTheSameRecord) {
  shell::Invocation object_form, array_form;
  object_form.name = array_form.name = "kirim";
  // Key order, the unknown "extra" key and the unknown top-level "other" key do not change what is
  // read.
  object_form.args = shell::Json::parse(
      R"({"muatan":{"data":[27,64,0,255],"extra":true,"alamat":"ttyUSB0"},"other":1})");
  // The array form is positional: address first, then the bytes.
  array_form.args = shell::Json::parse(R"({"muatan":["ttyUSB0",[27,64,0,255]]})");
  auto a = read_muatan(object_form);
  auto b = read_muatan(array_form);
  EXPECT_EQ(a.alamat, "ttyUSB0");
  EXPECT_EQ(a.data, (std::vector<std::uint8_t>{27, 64, 0, 255}));
  EXPECT_EQ(a.alamat, b.alamat);
  EXPECT_EQ(a.data, b.data);
}

}  // namespace
}  // namespace marvoki::plugins::portiva
