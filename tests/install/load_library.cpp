// Loads a shared library by its path, as a plug-in host would, and reports whether the loader
// found everything it needs. The program itself carries no search path, so the libraries the
// loaded one depends on must be found through the loaded library's own search path.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load_library <path>\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "load_library: %s\n", dlerror());
    return 1;
  }
  dlclose(library);
  std::printf("load_library: %s loads\n", argv[1]);
  return 0;
}
