// The tour: starts the library with the reference host, its folders all below a fresh
// temporary root, runs every family's steps in order, stops the library and removes the root.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ostrum/utility.h"
#include "tour.h"
#include "zavo/frame.h"
#include "zavo_host/reference_host.h"

namespace tour {
namespace {

struct Step {
  int order;
  const char* title;
  StepFunction run;
};

// Filled by the step registrations while static objects are made, so it is made on first use.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

std::filesystem::path MakeFreshRoot() {
  std::random_device seed;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("zavo-tour-" + std::to_string(seed()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("no fresh folder for the tour could be made");
}

// The library's path form: backslashes throughout, and a trailing one for a folder.
String16 LibraryFolderPath(const std::filesystem::path& folder) {
  String16 text = folder.u16string();
  std::replace(text.begin(), text.end(), u'/', u'\\');
  if (text.empty() || text.back() != u'\\') text.push_back(u'\\');
  return text;
}

void CreateHostFolders(const std::filesystem::path& root) {
  for (const char* name : {"Writers", "Codecs", "SystemPresets", "Cache", "Filters",
                           "PostEncoderCommands", "Readers"}) {
    std::filesystem::create_directory(root / name);
  }
}

// Runs every step, in the order of their numbers; a step that throws is reported and the tour
// goes on. Returns whether every step finished.
bool RunSteps(Context& context) {
  std::vector<Step> steps = Steps();
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.order < b.order; });
  bool allFinished = true;
  for (const Step& step : steps) {
    std::printf("\n== %s\n", step.title);
    try {
      step.run(context);
    } catch (const std::exception& error) {
      std::printf("  !! the step stopped with an exception: %s\n", error.what());
      allFinished = false;
    }
  }
  return allFinished;
}

}  // namespace

StepRegistration::StepRegistration(int order, const char* title, StepFunction run) {
  Steps().push_back({order, title, run});
}

std::string Printable(const String16& text) { return Printable(ostrum::utility::UTF16to8(text)); }

std::string Printable(const String8& text) { return std::string(text.begin(), text.end()); }

}  // namespace tour

int main() {
  try {
    tour::Context context;
    context.root = tour::MakeFreshRoot();
    context.libraryRoot = tour::LibraryFolderPath(context.root);
    tour::CreateHostFolders(context.root);

    zavo_host::ReferenceHost host;
    host.SetFoldersBelow(context.libraryRoot);
    std::printf("ZavoFoundation tour, working below %s\n", context.root.string().c_str());
    ZavoFoundation::Initialize(&host);
    const bool allFinished = tour::RunSteps(context);
    ZavoFoundation::Terminate(&host);

    std::error_code ignored;
    std::filesystem::remove_all(context.root, ignored);
    std::printf("\nThe tour is over%s.\n", allFinished ? "" : ", but some steps failed");
    return allFinished ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tour: %s\n", error.what());
    return 1;
  }
}
