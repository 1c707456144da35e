# Warnings for our own targets; third-party headers come in as SYSTEM includes.
add_library(cafe_warnings INTERFACE)
target_compile_options(cafe_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wformat=2 -Wimplicit-fallthrough
  # GCC 12 reports -Wrestrict on plain std::string appends at -O3 (false positives).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<BOOL:${CAFE_WERROR}>:-Werror>)
option(CAFE_WERROR "Treat warnings as errors" ON)
