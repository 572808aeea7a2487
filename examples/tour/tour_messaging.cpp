// Messaging: two components that know nothing of each other talk through a named station.
#include <cstdio>
#include <string>

#include "tour.h"
#include "zavo/messaging.h"

namespace {

namespace StationRegistry = Zavo::StationRegistry;
namespace StationUtils = Zavo::StationUtils;

const String8 kProgressStation = u8"Encoder Progress";

// The message kind both components agree on, by name alone.
struct ProgressMessage : Zavo::Message {
  explicit ProgressMessage(int percentDone)
      : Message(Zavo::HashMessageTypeNameToMessageID("ProgressMessage")), percent(percentDone) {}
  int percent;
};

// The component that does the work and reports on it.
void EncodeAndReport() {
  for (const int percent : {0, 50, 100})
    StationUtils::BroadcastMessage(kProgressStation, ProgressMessage(percent));
}

// The component that shows the progress; it hears only messages of its kind.
class ProgressDisplay : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message& message) override {
    if (message.GetID() != Zavo::HashMessageTypeNameToMessageID("ProgressMessage")) return;
    std::printf("  display: %d%% done\n", static_cast<const ProgressMessage&>(message).percent);
  }
};

void ShowTwoComponentsTalking(tour::Context&) {
  StationRegistry::RegisterStation(kProgressStation, nullptr);  // made on first use
  StationRegistry::RetainStation(kProgressStation);

  ProgressDisplay display;
  StationUtils::AddListener(kProgressStation, &display);
  std::printf("  message kind \"ProgressMessage\" has the identifier 0x%08X\n",
              static_cast<unsigned>(Zavo::HashMessageTypeNameToMessageID("ProgressMessage")));
  EncodeAndReport();

  StationUtils::RemoveListener(kProgressStation, &display);
  EncodeAndReport();  // nobody listens any more: nothing is shown
  std::printf("  after the display left, the station has %s listener\n",
              StationRegistry::FindStation(kProgressStation)->HasListener(&display) ? "its" : "no");

  const String8 scratch = StationRegistry::RegisterUniqueStation();
  std::printf("  a station of its own for a passing task: \"%s\"\n",
              tour::Printable(scratch).c_str());

  StationRegistry::DisposeStation(kProgressStation);  // waits for the retain
  StationRegistry::ReleaseStation(kProgressStation);  // the last release destroys it
  StationRegistry::DisposeStation(scratch);
  std::printf("  after disposal the station is %s\n",
              StationRegistry::FindStation(kProgressStation) == nullptr ? "gone" : "STILL THERE");
}

}  // namespace

ZAVO_TOUR_STEP(20, "Messaging: two components talking through a named station",
               ShowTwoComponentsTalking);
