// The application's standard folders, asked of the host folder service.
//
// The service pointer is process-wide and unguarded: the host initializes before any component
// asks for a folder and terminates after the last one has. Answers are not cached.
#include <algorithm>

#include "zavo/folders/host_folders.h"
#include "zavo/frame/result_codes.h"

namespace Zavo::Paths {
namespace {

constexpr const char* kFolderServiceName = "Korr Host Service";
constexpr std::int32_t kFolderServiceVersion = 2;

// The place the manager stores the lent service in and may clear on release: it is handed to
// the manager as void**, so it is held as void*.
void* folderService = nullptr;

const Korrin::HostFolderService* FolderService() {
  return static_cast<const Korrin::HostFolderService*>(folderService);
}

// The two-call protocol: the entry first reports the length, then fills a buffer of one unit
// more, told so through the count; the answer is the text up to the first NUL. The buffer is
// zero-filled, so an entry that writes less, or no NUL, still leaves a bounded answer.
String16 AskFolder(Korrin::HostFolderEntry Korrin::HostFolderService::*entry) {
  const Korrin::HostFolderService* service = FolderService();
  if (service == nullptr || service->*entry == nullptr) return {};
  const Korrin::HostFolderEntry ask = service->*entry;
  std::uint32_t count = 0;
  ask(nullptr, &count);
  if (count == 0) return {};
  String16 answer(static_cast<std::size_t>(count) + 1, u'\0');
  count += 1;
  ask(answer.data(), &count);
  answer.resize(
      static_cast<std::size_t>(std::find(answer.begin(), answer.end(), u'\0') - answer.begin()));
  return answer;
}

}  // namespace

ResultCode Initialize(Korrin::IVServicesManager* manager) {
  if (folderService != nullptr) return 0;
  if (manager == nullptr) return kErr_NullPointer;
  const ResultCode result =
      manager->AcquireService(kFolderServiceName, kFolderServiceVersion, &folderService);
  if (result != 0) {
    // A manager that refuses lends nothing, whatever it left in the place.
    folderService = nullptr;
    return result;
  }
  return 0;
}

void Terminate(Korrin::IVServicesManager* manager) {
  if (folderService == nullptr || manager == nullptr) return;
  static_cast<void>(
      manager->ReleaseService(kFolderServiceName, kFolderServiceVersion, &folderService));
  folderService = nullptr;
}

String16 WritersFolder() { return AskFolder(&Korrin::HostFolderService::GetWritersFolder); }
String16 CodecsFolder() { return AskFolder(&Korrin::HostFolderService::GetCodecsFolder); }
String16 FiltersFolder() { return AskFolder(&Korrin::HostFolderService::GetFiltersFolder); }
String16 ReadersFolder() { return AskFolder(&Korrin::HostFolderService::GetReadersFolder); }
String16 PostEncoderCommandsFolder() {
  return AskFolder(&Korrin::HostFolderService::GetPostEncoderCommandsFolder);
}
String16 SystemPresetsFolder() {
  return AskFolder(&Korrin::HostFolderService::GetSystemPresetsFolder);
}
String16 CacheFolder() { return AskFolder(&Korrin::HostFolderService::GetCacheFolder); }

}  // namespace Zavo::Paths
