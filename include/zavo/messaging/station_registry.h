// The process-wide table of stations by identifier.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "zavo/export.h"
#include "zavo/messaging/station.h"

namespace Zavo {

// Makes the station of an identifier on its first find. The station must be a single object
// allocated with new: the registry deletes it through its virtual destructor.
using StationFactory = Station* (*)(const String8& identifier);

// The empty identifier, which components pass to mean "no station". The registry treats it
// like any other identifier.
ZAVO_API extern const String8 kNoStation;

// Every operation may be called from any thread; one recursive lock serializes them.
// Factories run under it (inside FindStation) and station destructors run under it (inside
// DisposeStation and ReleaseStation), so both may call the registry again on the same thread;
// they must not wait for another thread that needs the registry. A station pointer from
// FindStation is used after the lock is released: callers keep a station alive across their
// use of it by retaining it (the StationUtils functions do that for the length of each call).
// A station ended while it is broadcasting (one of its listeners disposes it, say) is
// unregistered at once but destroyed only when its outermost broadcast ends; nothing may use
// it after that broadcast has returned.
namespace StationRegistry {

// Registers the identifier with a factory (null: a plain Station). Nothing is created yet. An
// identifier already registered keeps its record; the new factory is dropped.
ZAVO_API void RegisterStation(const String8& identifier, StationFactory factory);
// Registers a ready-made station under its own identifier; the registry then owns it. When
// the identifier is taken, the station is not registered and stays the caller's.
ZAVO_API void RegisterStation(Station* station);
// The station of the identifier, made through its factory on the first find; null when the
// identifier is not registered or its factory returned null (the next find asks it again).
ZAVO_API Station* FindStation(const String8& identifier);
// Counts a retain, even before the station is made.
ZAVO_API void RetainStation(const String8& identifier);
// Takes back a retain of a made station (at 0 the count wraps to 0xFFFFFFFF). A release that
// brings the count to 0 on a station whose disposal is pending destroys it.
ZAVO_API void ReleaseStation(const String8& identifier);
// Unregisters a made station and destroys it, or, while it is retained, marks it to be
// destroyed by the release that brings its count to 0. A station not yet made is left alone.
ZAVO_API void DisposeStation(const String8& identifier);
// "Station #" and a number one higher than the last one given in this process, from 1 on.
// Registers nothing. Distinct for concurrent callers.
ZAVO_API String8 UniqueStationID();
// Registers a new identifier from UniqueStationID with a plain Station and returns it.
ZAVO_API String8 RegisterUniqueStation();
// Empties the registry, then, outside the lock, destroys every made station in ascending
// identifier order, whatever its retains. Meant for shutdown.
ZAVO_API void Terminate();

}  // namespace StationRegistry
}  // namespace Zavo
