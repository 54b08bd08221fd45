# The game core: its folders (the one list that the desktop tree, the browser
# build and the JVM suite's sanitized library all compile) and the include
# layout that keeps it to its layer.
include(${CMAKE_CURRENT_LIST_DIR}/ArtIds.cmake)

set(LOOMTRAIL_CORE_DIRS app data frame game title graphics ui util sound platform)
# Headers of the engine's libraries, which only src/engine/ may include.
set(LOOMTRAIL_ENGINE_HEADERS
    EGL/egl.h EGL/eglext.h GL/gl.h GLES2/gl2.h GLES2/gl2ext.h GLES3/gl3.h
    SDL.h SDL2/SDL.h SDL_mixer.h SDL2/SDL_mixer.h ft2build.h png.h jpeglib.h
    emscripten.h emscripten/html5.h)
set(LOOMTRAIL_CATALOGUE ${CMAKE_CURRENT_LIST_DIR}/../assets/art/catalogue.txt)

# The core's sources in the tree SRC; the hosts' twins (*_jni.cpp, *_web.cpp) are not the core's.
function(loomtrail_core_sources out src)
  set(sources)
  foreach(dir ${LOOMTRAIL_CORE_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${src}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "_(jni|web)\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The core's include root, <build>/core-include: a link to each core folder and
# an engine/ of links to the engine's small headers only, so engine/backend/
# is not there to be included. Made anew at every configure.
function(loomtrail_core_include_root out src)
  set(root ${CMAKE_BINARY_DIR}/core-include)
  get_property(made GLOBAL PROPERTY loomtrail_core_include_root)
  if(NOT made)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/engine)
    foreach(dir ${LOOMTRAIL_CORE_DIRS})
      file(CREATE_LINK ${src}/${dir} ${root}/${dir} SYMBOLIC)
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS ${src}/engine/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/engine/${name} SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY loomtrail_core_include_root TRUE)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The fence, <build>/core-fence: a header for each name the core may not
# include, standing before the system directories, whose only line is an error
# that names the way in the core has instead. Written only where it changed.
function(loomtrail_core_fence out)
  set(fence ${CMAKE_BINARY_DIR}/core-fence)
  foreach(header ${LOOMTRAIL_ENGINE_HEADERS})
    file(CONFIGURE OUTPUT ${fence}/${header}
         CONTENT "#error \"${header} is the engine's: the game core includes engine/*.h instead\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${fence}/jni.h
       CONTENT "#error \"jni.h is the hosts': the game core calls the host through engine/HostCall.h\"\n")
  set(${out} ${fence} PARENT_SCOPE)
endfunction()

# Compiles TARGET as core code: it sees the core's include root and nothing
# of src/ beyond it, and the fence in front of the system headers makes an
# include of SDL, GL, EGL, FreeType, libpng, libjpeg, JNI or emscripten an
# error. Users of TARGET see the same root, not the fence.
function(loomtrail_core_layout target src)
  loomtrail_core_include_root(root ${src})
  loomtrail_core_fence(fence)
  target_include_directories(${target} BEFORE PRIVATE ${fence})
  target_include_directories(${target} PUBLIC ${root})
  loomtrail_art_ids(${target} ${LOOMTRAIL_CATALOGUE})
endfunction()

# A static library NAME of the whole core of the tree SRC.
function(loomtrail_core_library name src)
  loomtrail_core_sources(sources ${src})
  add_library(${name} STATIC ${sources})
  loomtrail_core_layout(${name} ${src})
endfunction()
