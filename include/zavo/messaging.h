// Messaging: message identifiers, broadcasters and listeners, stations, the station registry
// and the station utilities.
#pragma once

#include "zavo/messaging/broadcaster.h"
#include "zavo/messaging/listener.h"
#include "zavo/messaging/message.h"
#include "zavo/messaging/station.h"
#include "zavo/messaging/station_registry.h"
#include "zavo/messaging/station_utils.h"
