// Any file as a property list ("MasterFolderList.xml" and its kind). Loading either succeeds or
// throws the documented std::runtime_error with the list left empty; a list that loaded must
// survive a save and a second load unchanged.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "fuzz_check.h"
#include "fuzz_temp_folder.h"
#include "ostrum/proplist.h"

namespace {

using ostrum::proplist::PropList;

bool SameTree(const PropList& left, const PropList& right) {
  if (left.Values() != right.Values()) return false;
  if (left.Children().size() != right.Children().size()) return false;
  auto other = right.Children().begin();
  for (const auto& [name, child] : left.Children()) {
    if (name != other->first || !SameTree(*child, *other->second)) return false;
    ++other;
  }
  return true;
}

bool IsEmpty(const PropList& list) { return list.Values().empty() && list.Children().empty(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = zavo_fuzz::TempFolder();
  {
    std::ofstream file(folder.File("input.xml"), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  PropList loaded;
  loaded.SetValue(u8"stale", u"left from before");
  try {
    ostrum::proplist::utils::LoadPropList(folder.LibraryFile("input.xml"), loaded, false);
  } catch (const std::runtime_error&) {
    ZAVO_FUZZ_CHECK(IsEmpty(loaded));
    return 0;
  }

  ostrum::proplist::utils::SavePropList(folder.LibraryFile("saved.xml"), loaded);
  PropList reloaded;
  ostrum::proplist::utils::LoadPropList(folder.LibraryFile("saved.xml"), reloaded, false);
  ZAVO_FUZZ_CHECK(SameTree(loaded, reloaded));
  return 0;
}
