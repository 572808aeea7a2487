// Starting and stopping the library for new code: a session object whose life is the
// library's, from start_library to its end.
#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

#include "zavo/export.h"
#include "zavo/frame/interfaces.h"
#include "zavo/modern/errors.h"

namespace zavo {

// The host's services manager, which lends the library the host's folder service. A host
// application passes its own; a stand-alone tool starts the library with a folder instead and
// gets a host of the library's own (start_library below).
using services_manager = Korrin::IVServicesManager;

// The library's session: while it lives the library is started, borrowing the host's folder
// service (the standard folders, and the cache folder the folder registry keeps its files in);
// when it ends (destroyed, end(), or assigned over) the folder service is given back and the
// folder registry refuses registrations until the next session. Moved but not copied.
//
// One session at a time: while one is open, starting another fails with
// errc::library_already_started and changes nothing, since the first one's end would stop the
// library under the second. A session may start again once the previous one has ended. Calls
// of the legacy start and stop are not seen here and must not be mixed with sessions.
//
// Stations and subscriptions are not ended with the session: each has its own owner
// (zavo::station, zavo::subscription).
class ZAVO_API library_session {
public:
  // No session: the library is not started by this object.
  library_session() noexcept;
  // Takes the other's session over; the other is left holding none.
  library_session(library_session&& other) noexcept;
  // Ends this one's session, then takes the other's over.
  library_session& operator=(library_session&& other) noexcept;
  library_session(const library_session&) = delete;
  library_session& operator=(const library_session&) = delete;
  ~library_session();

  // Ends the session now; holding none does nothing.
  void end() noexcept;
  // True while the session is open.
  explicit operator bool() const noexcept { return manager_ != nullptr; }

  class own_host;

private:
  friend library_session start_library(services_manager&, std::error_code&) noexcept;
  friend library_session start_library(const std::filesystem::path&, std::error_code&) noexcept;
  library_session(services_manager& manager, std::unique_ptr<own_host> host) noexcept;

  services_manager* manager_ = nullptr;
  std::unique_ptr<own_host> host_;
};

// Starts the library with the host's services manager, which must outlive the session. Fails
// with errc::library_already_started while another session is open. A manager that lends no
// folder service still starts the library: the standard folders are then empty and the folder
// registry refuses registrations.
[[nodiscard]] ZAVO_API library_session start_library(services_manager& manager,
                                                     std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline library_session start_library(services_manager& manager) {
  std::error_code error;
  library_session session = start_library(manager, error);
  detail::ThrowIfFailed(error, "zavo::start_library");
  return session;
}

// Starts the library with a host of the session's own whose standard folders lie below
// `folders_root`: Writers, Codecs, SystemPresets, Cache, Filters, PostEncoderCommands and
// Readers. None is created here; the folder registry creates Cache when it first needs it.
// Fails with errc::library_already_started while another session is open, and with
// kErr_BadParameter for a root that holds a NUL.
[[nodiscard]] ZAVO_API library_session start_library(const std::filesystem::path& folders_root,
                                                     std::error_code& error) noexcept;
// As above, throwing std::system_error on failure.
[[nodiscard]] inline library_session start_library(const std::filesystem::path& folders_root) {
  std::error_code error;
  library_session session = start_library(folders_root, error);
  detail::ThrowIfFailed(error, "zavo::start_library");
  return session;
}

}  // namespace zavo
