# Each C++20 library piece the code uses is tried with the compiler at hand; a missing one gets
# its folder of compat/ on the include path (see compat/README.md), and the piece is tried
# again through it so that a shim that does not fit fails here, not in the middle of a build.
include(CheckCXXSourceCompiles)

function(ww_compat_piece folder code)
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_FLAGS "-std=c++20")
  check_cxx_source_compiles("${code}" WW_HAS_${folder})
  if(NOT WW_HAS_${folder})
    set(CMAKE_REQUIRED_INCLUDES "${CMAKE_SOURCE_DIR}/compat/${folder}")
    check_cxx_source_compiles("${code}" WW_COMPAT_${folder}_WORKS)
    if(NOT WW_COMPAT_${folder}_WORKS)
      message(FATAL_ERROR "the standard library lacks ${folder} and compat/${folder} does not fill it in")
    endif()
    message(STATUS "compat: ${folder} from compat/${folder}")
    # As a system folder: it stands in for the library's own headers.
    target_include_directories(ww_warnings SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/compat/${folder}")
  endif()
endfunction()

ww_compat_piece(coroutine [[
#include <coroutine>
struct Task {
  struct promise_type {
    Task get_return_object() { return {}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
};
Task run() { co_await std::suspend_always{}; }
int main() { std::coroutine_handle<> h; return h ? 1 : 0; }
]])
if(NOT WW_HAS_coroutine)
  # clang 14 lowers co_await through the experimental traits and says so at every routine.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-Wno-deprecated-experimental-coroutine WW_HAS_NO_EXPERIMENTAL_COROUTINE_WARNING)
  if(WW_HAS_NO_EXPERIMENTAL_COROUTINE_WARNING)
    target_compile_options(ww_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
  endif()
endif()
ww_compat_piece(charconv [[
#include <charconv>
int main() {
  char b[32];
  float f = 0;
  double d = 0;
  const char t[] = "1.5";
  auto r = std::to_chars(b, b + 32, 1.5f);
  auto s = std::from_chars(t, t + 3, f);
  auto u = std::from_chars(t, t + 3, d);
  return r.ptr == b || s.ptr == t || u.ptr == t;
}
]])
ww_compat_piece(vector [[
#include <compare>
#include <vector>
struct Key { int a; std::vector<int> b; friend auto operator<=>(const Key&, const Key&) = default; };
int main() { return (Key{1, {2}} <=> Key{1, {3}}) < 0 ? 0 : 1; }
]])
