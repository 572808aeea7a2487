// Faults the registrar's child process puts itself under, for the tests of what the registry
// does when the system refuses it something. Each returns false, having said why on standard
// error, when the system offers no such thing or refuses it.
#pragma once

#include <string>

namespace zavo_test {

// Gives up the process's privileges for good: it runs on as the user and group `id`.
bool BecomeUser(const std::string& id);
// Sets how many descriptors the process may hold open ("max": as many as the system allows).
bool LimitOpenFiles(const std::string& count);
// Sets how many bytes of address space the process may use ("max": no limit of its own;
// "+<bytes>": that many more than it uses now).
bool LimitAddressSpace(const std::string& bytes);
// Goes on in a child that is the first process of a new pid namespace, the process itself
// waiting for it and ending with its exit status: what follows runs where no process outside
// has the number it has outside.
bool EnterNewPidNamespace();
// From now on, every flush of the folder at `path` (a POSIX path) fails with EIO, as it does
// on a failing disk. The folder must exist.
bool FailFolderFlushes(const std::string& path);
// From now on, reading the status of an open file whose name ends in `ending` fails with EIO.
bool FailStatusOfFilesEndingIn(const std::string& ending);

}  // namespace zavo_test
