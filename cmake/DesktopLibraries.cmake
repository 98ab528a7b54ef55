# The libraries of the desktop build, all from the system's packages. Modules
# link the targets made here and find nothing themselves.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenAL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
pkg_check_modules(GLFW3 REQUIRED IMPORTED_TARGET GLOBAL glfw3)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET GLOBAL egl)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET GLOBAL gl)
if(NOT DEFINED JAVA_HOME AND EXISTS /usr/lib/jvm/default-java)
  set(JAVA_HOME /usr/lib/jvm/default-java)
endif()
find_package(JNI 17 REQUIRED COMPONENTS JVM)
# Tests reach the JVM directly too.
set_target_properties(JNI::JNI JNI::JVM PROPERTIES IMPORTED_GLOBAL TRUE)
# The GL entry points: the system's libGL, no loader.
add_library(velmo_gl_library INTERFACE)
target_link_libraries(velmo_gl_library INTERFACE PkgConfig::GL)
