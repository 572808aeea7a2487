// The dictionary service and system error texts; placeholder substitution and Base64.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tour.h"
#include "zavo/frame.h"
#include "zavo/strings.h"
#include "zavo_host/reference_host.h"

namespace {

namespace StringUtils = Korrin::StringUtils;
using Manager = Korrin::CVSmartI<Korrin::IVServicesManager>;

// The host lives on this stack frame, so the dictionary borrowed from it is given back before the
// function ends. Giving it back also comes before the refusal below, so that the second
// InitTolkDict starts with no dictionary set.
void ShowDictionaryAndErrorTexts(tour::Context&) {
  zavo_host::ReferenceHost host;
  Zavo::InitTolkDict(Manager(&host));
  std::printf("  dictionary borrowed: %s\n", Zavo::GetDictionary() != nullptr ? "yes" : "no");
  const ResultCode released = Zavo::TerminateTolkDict(Manager(&host));
  std::printf("  given back: result %u, dictionary now %s\n", released,
              Zavo::GetDictionary() == nullptr ? "null" : "still set");

  // From here on the host turns down requests for this service. The refusal reaches the caller as
  // an exception and not as a result code, hence the try block.
  host.RefuseService(zavo_host::kDictionaryServiceName);
  try {
    Zavo::InitTolkDict(Manager(&host));
  } catch (const Zavo::eTolkDictInitFail& error) {
    std::printf("  a host that refuses: \"%s\"\n", error.what());
  }

  for (const std::uint32_t error : {2U, 5U, 0x20001234U}) {
    std::printf("  error %u: %s", error,
                tour::Printable(Korrin::Win32ErrorCodeToMessage(error)).c_str());
    // The other texts are expected to bring their own line break, as Windows system messages do.
    // This code has bit 29 set, which Windows reserves for application-defined errors, so it has
    // no system message and the line is ended here.
    if (error == 0x20001234U) std::printf("\n");
  }
}

void ShowPlaceholders() {
  // The number after a caret picks the argument by position, counted from 1, so a text may use the
  // arguments in another order than they are passed: ^2 takes 450 and ^1 takes 1800.
  const char16_t* message = u"^2 of ^1 frames done (^3%), clip \"^4\", ^0 marks a caret";
  // One letter for each argument, in order: two integers, a double and a UTF-16 text. Letters and
  // arguments must be changed together.
  const auto* types = reinterpret_cast<const unsigned char*>("iidw");
  std::uint32_t count = 0;
  // The call without a buffer only measures the result into count. The buffer then gets one unit
  // more for the terminator, which the printed string leaves out again by taking exactly count
  // units.
  StringUtils::VReplace(message, nullptr, &count, types, 1800, 450, 25.0, u"a.wav");
  std::vector<char16_t> buffer(count + 1);
  StringUtils::VReplace(message, buffer.data(), &count, types, 1800, 450, 25.0, u"a.wav");
  std::printf("  %u units: %s\n", count, tour::Printable(String16(buffer.data(), count)).c_str());

  std::printf("  \"^9\" with four arguments gives 0x%08X\n",
              StringUtils::VReplace(u"^9", nullptr, &count, types, 1800, 450, 25.0, u"a.wav"));
}

// The text with its line breaks made visible.
std::string ShowBreaks(const String16& text) {
  std::string shown;
  for (const char16_t unit : text) {
    if (unit == u'\r')
      shown += "\\r";
    else if (unit == u'\n')
      shown += "\\n";
    else
      shown += static_cast<char>(unit);  // Base64 text is 7-bit
  }
  return shown;
}

void ShowBase64() {
  // Six bytes make two whole groups of three, "TWFu" and "YQD/", so no '=' padding is needed. The
  // 0x00 and 0xFF show that the data need not be text.
  const std::vector<unsigned char> bytes = {'M', 'a', 'n', 'a', 0x00, 0xFF};
  const String16 text = Korrin::Encode(bytes);
  std::printf("  6 bytes encode to \"%s\"\n", ShowBreaks(text).c_str());
  const std::vector<unsigned char> back = Korrin::Decode(u"  " + text + u" \t");
  std::printf("  decoding it with spaces around gives %zu bytes, %s\n", back.size(),
              back == bytes ? "the same" : "DIFFERENT");
}

void ShowTextTools(tour::Context&) {
  ShowPlaceholders();
  ShowBase64();
}

}  // namespace

ZAVO_TOUR_STEP(15, "Frame: the host's dictionary and readable error texts",
               ShowDictionaryAndErrorTexts);
ZAVO_TOUR_STEP(62, "Strings: placeholder substitution and Base64", ShowTextTools);
