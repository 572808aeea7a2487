// Export marker of the core support library.
#pragma once

#if defined(_WIN32)
#if defined(OSTRUM_BUILDING_LIBRARY)
#define OSTRUM_API __declspec(dllexport)
#else
#define OSTRUM_API __declspec(dllimport)
#endif
#else
#define OSTRUM_API __attribute__((visibility("default")))
#endif
