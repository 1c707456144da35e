if(CAFE_SANITIZE)
  # gcc leaves float-to-int overflow out of "undefined"; name it so those casts trap too.
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
           -fno-sanitize-recover=undefined,float-cast-overflow)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
