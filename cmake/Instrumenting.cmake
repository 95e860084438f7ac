# The thread and fuzz builds instrument only the files that matter to them. The rest compiles as in the build they
# derive from, and so comes out of ccache.

function(instrument options)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  set_source_files_properties(${sources} DIRECTORY . tests PROPERTIES COMPILE_OPTIONS "${options}" SKIP_PRECOMPILE_HEADERS ON)
endfunction()

if(LANTERNWING_CHECK_THREADS)
  # All that runs on a worker, and all that holds data which a worker is given or hands back.
  instrument(-fsanitize=thread
    src/engine/math/*.cpp src/engine/platform/ThreadPool.cpp src/engine/render/Mesh*.cpp src/engine/scene/*.cpp
    src/engine/types/Object.cpp src/game/deformers/*.cpp tests/game/deformers/*.cpp)
  target_link_options(engine PUBLIC -fsanitize=thread)
endif()

if(LANTERNWING_FUZZ)
  # The readers.
  instrument(-fsanitize-coverage=trace-pc,trace-cmp
    src/engine/assets/*.cpp src/engine/platform/Preferences.cpp src/engine/types/*.cpp src/engine/ui/TextLayout.cpp
    src/core/reflection/Conversion.cpp src/core/storage/*.cpp src/core/text/*.cpp
    src/core/versioning/Git.cpp src/core/versioning/Metadata.cpp src/game/flow/Troph*.cpp
    src/game/scenery/ButterflyDance.cpp)
  add_subdirectory(tests/fuzz)
endif()
