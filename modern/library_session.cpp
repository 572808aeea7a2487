// The library's session over ZavoFoundation::Initialize and Terminate, with the caller's
// services manager or a reference host of its own.
#include <atomic>
#include <optional>
#include <utility>

#include "modern/library_path.h"
#include "zavo/frame/library.h"
#include "zavo/frame/result_codes.h"
#include "zavo/modern/library.h"
#include "zavo_host/reference_host.h"

namespace zavo {
namespace {

// Whether a session is open in this process; taken by the start that opens one.
std::atomic<bool> sessionOpen{false};

}  // namespace

// The host a session started with a folder root lends from.
class library_session::own_host {
public:
  zavo_host::ReferenceHost host;
};

library_session::library_session() noexcept = default;

library_session::library_session(services_manager& manager, std::unique_ptr<own_host> host) noexcept
    : manager_(&manager), host_(std::move(host)) {}

library_session::library_session(library_session&& other) noexcept
    : manager_(std::exchange(other.manager_, nullptr)), host_(std::move(other.host_)) {}

library_session& library_session::operator=(library_session&& other) noexcept {
  if (this != &other) {
    end();
    manager_ = std::exchange(other.manager_, nullptr);
    host_ = std::move(other.host_);
  }
  return *this;
}

library_session::~library_session() { end(); }

void library_session::end() noexcept {
  if (manager_ == nullptr) return;
  ZavoFoundation::Terminate(std::exchange(manager_, nullptr));
  host_.reset();
  sessionOpen.store(false, std::memory_order_release);
}

library_session start_library(services_manager& manager, std::error_code& error) noexcept {
  if (sessionOpen.exchange(true, std::memory_order_acq_rel)) {
    error = make_error_code(errc::library_already_started);
    return {};
  }
  // Always 0: the library starts even when the manager lends no folder service.
  static_cast<void>(ZavoFoundation::Initialize(&manager));
  error.clear();
  return library_session(manager, nullptr);
}

library_session start_library(const std::filesystem::path& folders_root,
                              std::error_code& error) noexcept {
  try {
    std::optional<String16> root = detail::LibraryPathToUse(folders_root);
    if (!root) {
      error = make_error_code(kErr_BadParameter);
      return {};
    }
    if (root->empty() || root->back() != u'\\') root->push_back(u'\\');
    auto host = std::make_unique<library_session::own_host>();
    host->host.SetFoldersBelow(*root);
    library_session session = start_library(host->host, error);
    if (error) return {};
    session.host_ = std::move(host);
    return session;
  } catch (...) {
    error = detail::CurrentExceptionAsError();
    return {};
  }
}

}  // namespace zavo
