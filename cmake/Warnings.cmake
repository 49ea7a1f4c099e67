# Our own code builds warning-free; third-party headers come in as SYSTEM.
function(shardfall_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
