// The reference host: a services manager that lends "Korr Host Service" version 2 (a folder
// service with folders set by its user) and "Zavo Tolk Service" version 0 (a dictionary
// record), counts its references and calls, and can be told to refuse a service. Tests and
// examples use it; a real host can take it as a model.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace zavo_host {

// The seven folders the folder service answers.
enum class Folder { Writers, Codecs, SystemPresets, Cache, Filters, PostEncoderCommands, Readers };

// The folder service's name.
inline constexpr const char* kFolderServiceName = "Korr Host Service";
// The folder service's version.
inline constexpr std::int32_t kFolderServiceVersion = 2;
// The dictionary service's name.
inline constexpr const char* kDictionaryServiceName = "Zavo Tolk Service";
// The dictionary service's version.
inline constexpr std::int32_t kDictionaryServiceVersion = 0;

// The reference host; its folders are process-wide, its counts and refusals its own.
class ReferenceHost final : public Korrin::IVServicesManager {
public:
  ReferenceHost();
  virtual ~ReferenceHost();
  ReferenceHost(const ReferenceHost&) = delete;
  ReferenceHost& operator=(const ReferenceHost&) = delete;

  // The folder service's entries have no context argument, so the folders are process-wide:
  // the last value set by any ReferenceHost is what every entry answers.
  void SetFolder(Folder folder, const String16& path);
  // Every folder below `root` (library form, ending in '\'): root + "Writers\", "Codecs\",
  // "SystemPresets\", "Cache\", "Filters\", "PostEncoderCommands\", "Readers\". The folders
  // are not created.
  void SetFoldersBelow(const String16& root);
  // The path the folder service answers for the folder.
  static String16 GetFolder(Folder folder);

  // A refused service makes AcquireService return kErr_Failed and store nothing.
  void RefuseService(const std::string& name, bool refuse = true);
  // The code ReleaseService returns for a service (0 unless set).
  void SetReleaseResult(const std::string& name, ResultCode code);

  // Calls seen so far, by service name.
  int AcquireCalls(const std::string& name) const;
  // ReleaseService calls seen so far, by service name.
  int ReleaseCalls(const std::string& name) const;
  // The reference count: 1 at construction, changed by AddRef and Release.
  std::uint32_t ReferenceCount() const;

  // The records lent.
  static Korrin::HostFolderService* FolderService();
  // The dictionary record lent.
  static void* DictionaryService();

  // IVUnknown
  ResultCode QueryInterface(const Korrin::_VGUID& id, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  // IVServicesManager
  ResultCode AcquireService(const char* name, std::int32_t version, void** service) override;
  ResultCode ReleaseService(const char* name, std::int32_t version, void** service) override;

private:
  mutable std::mutex mutex_;
  std::uint32_t references_ = 1;
  std::map<std::string, bool> refused_;
  std::map<std::string, ResultCode> releaseResults_;
  std::map<std::string, int> acquireCalls_;
  std::map<std::string, int> releaseCalls_;
};

}  // namespace zavo_host
