if(CAFE_SANITIZE)
  # gcc leaves float-to-int overflow out of "undefined"; name it so those casts trap too.
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
           -fno-sanitize-recover=undefined,float-cast-overflow)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

if(CAFE_SANITIZE)
  # Every test program links the whole game. Linked position-dependent, a program carries none of
  # the relative relocations that were a quarter of its size, and compressed debug sections shrink
  # it further: the build tree stays small enough for several checkouts on one disk.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie -Wl,--compress-debug-sections=zlib")
endif()
