#include "platform.h"

namespace shell {

std::unique_ptr<Application> make_platform_application(Context, Paths,
                                                       std::vector<std::unique_ptr<Plugin>>,
                                                       Dispatcher, std::vector<std::string>) {
  throw BuildError("no platform backend");
}

}  // namespace shell
