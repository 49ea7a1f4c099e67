# Our own code builds warning-free; third-party headers come in as SYSTEM.
# GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string and false
# -Wmaybe-uninitialized reads through GLM's vector unions; sanitizer builds
# and valgrind catch real uninitialised reads instead.
function(shardfall_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()
