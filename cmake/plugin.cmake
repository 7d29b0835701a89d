# marvoki_plugin_library(<name> <source>... [PUBLIC <library>...] [PRIVATE <library>...]): a plugin
# package's static library over the shell core, with the package's include/ for its users and
# its src/ for itself.
function(marvoki_plugin_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC include PRIVATE src)
  target_link_libraries(${name} PUBLIC shell_core ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
