// What the registrar's fault tests ask of the system around the child: a small volume that
// fills up, a FIFO, the user the tests run as, and a time limit on a child. Where the system
// offers none of it (Windows), each says so and the test is skipped.
#pragma once

#include <filesystem>
#include <string>

#include "registrar_child_run.h"

namespace zavo_test {

// A memory-backed volume of a given size mounted at a folder (made if missing) for the
// object's life. Mounting needs privileges the tests may not have: Mounted() says whether it
// worked, and WhyNot() why not.
class SmallVolume {
public:
  SmallVolume(std::filesystem::path folder, unsigned long long bytes);
  ~SmallVolume();
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;

  [[nodiscard]] bool Mounted() const { return why_.empty(); }
  [[nodiscard]] const std::string& WhyNot() const { return why_; }
  // Gives the volume a new size, keeping what it holds.
  bool Resize(unsigned long long bytes);

private:
  std::filesystem::path folder_;
  std::string why_;
};

// Makes a FIFO at `path`; false when the system has none.
bool MakeFifo(const std::filesystem::path& path);

// Whether the tests run with the privileges that may drop to another user.
bool RunningAsRoot();

// Empty when a process here can limit its address space: a limit set in this process reads
// back as set (and is lifted again at once). Otherwise why not: an emulator may accept the
// limit without keeping it, and Windows has none.
std::string WhyAddressSpaceCannotBeLimited();

// An unprivileged user (and group) for the child to run as.
inline const std::string kUnprivilegedUser = "65534";

// The tag this process's saves write into their siblings' names, as the seam's process header
// states it: the boot's identity in 32 lower-case hexadecimal digits, '-', and the inode number
// of the pid namespace. Empty where the system gives neither (Windows here).
std::string ProcessNamespaceTag();

// Finishes the child, killing it first when it has not ended within `seconds`; `ended` says
// whether it ended by itself in time.
ChildRun FinishRegistrarChildWithin(StartedChild child, int seconds, bool& ended);

}  // namespace zavo_test
