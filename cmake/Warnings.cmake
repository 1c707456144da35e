# Warnings for our own targets; third-party headers come in as SYSTEM includes.
option(CAFE_WERROR "Treat warnings as errors" ON)
add_library(cafe_warnings INTERFACE)
target_compile_options(cafe_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wformat=2 -Wimplicit-fallthrough
  # GCC 12 reports these on plain std::string and std::vector code at -O2 and above (false
  # positives of its value-range analysis).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized>
  $<$<BOOL:${CAFE_WERROR}>:-Werror>)
