// Starts the installed library with the installed reference host, as a stand-alone tool does,
// and checks that the library's standard folders are the ones the host lends. Exits non-zero
// on the first surprise.
#include <cstdio>

#include "zavo/folders.h"
#include "zavo/frame.h"
#include "zavo_host/reference_host.h"

int main() {
  const String16 root = u"C:\\Zavo\\";
  zavo_host::ReferenceHost host;
  host.SetFoldersBelow(root);
  if (ZavoFoundation::Initialize(&host) != 0) {
    std::fprintf(stderr, "host consumer: Initialize did not return 0\n");
    return 1;
  }
  const bool lent = Zavo::Paths::CacheFolder() == root + u"Cache\\";
  ZavoFoundation::Terminate(&host);
  if (!lent) {
    std::fprintf(stderr, "host consumer: the cache folder is not the host's\n");
    return 1;
  }
  return 0;
}
