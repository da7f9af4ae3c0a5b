# One place for compile policy; every target links zumrek_common.
add_library(zumrek_common INTERFACE)
target_compile_features(zumrek_common INTERFACE cxx_std_20)
target_compile_options(zumrek_common INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow
    -Wcast-qual -Wcast-align -Wconversion)
target_compile_definitions(zumrek_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS
    QT_NO_KEYWORDS
    QT_USE_QSTRINGBUILDER)
if(ZUMREK_SANITIZE)
    target_compile_options(zumrek_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(zumrek_common INTERFACE -fsanitize=address,undefined)
endif()
