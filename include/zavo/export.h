// Export marker of the foundation library.
#pragma once

#if defined(_WIN32)
#if defined(ZAVO_BUILDING_LIBRARY)
#define ZAVO_API __declspec(dllexport)
#else
#define ZAVO_API __declspec(dllimport)
#endif
#else
#define ZAVO_API __attribute__((visibility("default")))
#endif
