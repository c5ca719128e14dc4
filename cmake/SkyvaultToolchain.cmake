# Compiler flags shared by every target of the project.

find_program(SKYVAULT_CCACHE ccache)
if(SKYVAULT_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${SKYVAULT_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${SKYVAULT_CCACHE})
endif()

find_program(SKYVAULT_MOLD mold)
if(SKYVAULT_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Battle logic must give one result in every build type: no fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math -fno-omit-frame-pointer)

set(SKYVAULT_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers
                      -Wno-gnu-zero-variadic-macro-arguments -Wno-nested-anon-types -Wno-gnu-anonymous-struct)
if(SKYVAULT_WERROR)
    list(APPEND SKYVAULT_WARNINGS -Werror)
endif()

if(SKYVAULT_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(SKYVAULT_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
elseif(SKYVAULT_SANITIZE STREQUAL "fuzzer")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Applies the project's warnings to one of its own targets (never to generated or library code).
function(skyvault_warnings target)
    target_compile_options(${target} PRIVATE ${SKYVAULT_WARNINGS})
endfunction()
