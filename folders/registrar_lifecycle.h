// The registrar's side of stopping the library.
#pragma once

namespace FolderRegistrar {

// Saves the registry and refuses every registration and lookup until Initialize is called
// again; the registry then finds its files anew from the host's cache folder.
void Terminate();

}  // namespace FolderRegistrar
