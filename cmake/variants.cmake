# One tree builds the program twice: `marvoki` for production and `e2e/marvoki` for the
# end-to-end tests (the addresses of the local test back end from the environment, the test CA,
# the test seams). Only the few sources that read which program they are in are compiled twice,
# into a library <name> (production) and <name>_e2e; every other object is compiled once and
# linked into both.
#
# A shared library that needs one of these links <name>${MARVOKI_VARIANT}: the program being
# linked picks the variant through its MARVOKI_VARIANT property, which is empty for production
# and for every test and benchmark, and "_e2e" for the end-to-end program.
set(MARVOKI_VARIANTS "" _e2e)
set(MARVOKI_VARIANT "$<TARGET_PROPERTY:MARVOKI_VARIANT>")

# marvoki_variant_library(<name> <variant> <source>...): the static library <name><variant>,
# compiled with MARVOKI_TEST_SEAMS=1 for the end-to-end program and =0 for production. The
# end-to-end one is built only when the end-to-end program is.
function(marvoki_variant_library name variant)
  add_library(${name}${variant} STATIC ${ARGN})
  if(variant STREQUAL "_e2e")
    target_compile_definitions(${name}${variant} PRIVATE MARVOKI_TEST_SEAMS=1)
    set_target_properties(${name}${variant} PROPERTIES EXCLUDE_FROM_ALL ON)
  else()
    target_compile_definitions(${name}${variant} PRIVATE MARVOKI_TEST_SEAMS=0)
  endif()
endfunction()
