// What a stream does with its port when it goes away.
#pragma once

namespace Korrin {

// Closes the port when the stream was told to; closes and deletes it when the stream owns it.
// A null port is left alone.
template <class Port>
void LetGoOfPort(Port* port, bool closePort, bool ownsPort) {
  if (port == nullptr) return;
  if (closePort) port->Close();
  if (ownsPort) {
    port->Close();
    delete port;
  }
}

}  // namespace Korrin
