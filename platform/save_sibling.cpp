// Names of save siblings, and removing those of ended saves.
//
// The name carries the saving process's identifier and the tag of the processes it was taken
// among, so that only a process that numbers processes alike may judge that its maker ended.
// Older saves named their siblings ".saving" and the identifier alone, with nothing to say on
// which host or in which namespace it was taken; such a file may be the live save of an older
// process in a container beside this one, and is left alone. Those names are no longer made,
// so what stays of them is a file that an old save, killed, left behind.
#include "platform/save_sibling.h"

#include <cstdint>
#include <optional>

#include "platform/folder_cleanup.h"
#include "platform/guid.h"
#include "platform/process.h"

namespace sys {
namespace {

constexpr std::u16string_view kSavingMark = u".saving_";
constexpr std::size_t kRandomDigits = 16;
constexpr std::size_t kMostProcessDigits = 10;
constexpr char16_t kHexDigits[] = u"0123456789abcdef";

String16 Decimal(std::uint64_t number) {
  String16 digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
    number /= 10;
  } while (number != 0);
  return digits;
}

// 64 bits of the random source: every bit of a new identifier's first 48, and 16 of its last.
std::optional<std::uint64_t> RandomNumber() {
  Guid guid{};
  if (NewGuid(&guid) != Error::kNone) return std::nullopt;
  return static_cast<std::uint64_t>(guid.data1) << 32 |
         static_cast<std::uint64_t>(guid.data2) << 16 |
         static_cast<std::uint64_t>(guid.data4[6]) << 8 | guid.data4[7];
}

bool AllOf(std::u16string_view text, std::u16string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::u16string_view::npos;
}

// The process identifier in a name whose tag is `tag`; none when the name is not a sibling's.
std::optional<std::uint32_t> MakerUnderTag(std::u16string_view rest, std::u16string_view tag) {
  const std::size_t first = rest.find(u'_');
  if (first == std::u16string_view::npos) return std::nullopt;
  const std::u16string_view process = rest.substr(0, first);
  rest.remove_prefix(first + 1);
  if (!rest.starts_with(tag) || rest.size() != tag.size() + 1 + kRandomDigits ||
      rest[tag.size()] != u'_' || !AllOf(rest.substr(tag.size() + 1), kHexDigits)) {
    return std::nullopt;
  }
  if (process.size() > kMostProcessDigits || !AllOf(process, u"0123456789")) return std::nullopt;
  std::uint64_t number = 0;
  for (const char16_t digit : process) number = number * 10 + (digit - u'0');
  if (number == 0 || number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

// Both separators end a folder's name, on either system.
std::size_t NameStart(const String16& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == String16::npos ? 0 : slash + 1;
}

}  // namespace

String16 NewSavingSiblingPath(const String16& target) {
  const std::optional<std::uint64_t> random = RandomNumber();
  if (!random) return {};
  String16 sibling = target;
  sibling += kSavingMark;
  sibling += Decimal(CurrentProcessId());
  sibling += u'_';
  sibling += ProcessNamespaceTag();
  sibling += u'_';
  for (int shift = 60; shift >= 0; shift -= 4) sibling += kHexDigits[(*random >> shift) & 0xF];
  return sibling;
}

bool IsLeftByEndedSave(std::u16string_view targetName, std::u16string_view name) {
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kSavingMark)) return false;
  name.remove_prefix(kSavingMark.size());
  const String16 tag = ProcessNamespaceTag();
  if (tag.empty()) return false;
  const std::optional<std::uint32_t> maker = MakerUnderTag(name, tag);
  return maker && !ProcessIsRunning(*maker);
}

void RemoveSavesLeftByEndedProcesses(const String16& target) noexcept {
  const std::size_t nameStart = NameStart(target);
  if (nameStart == 0) return;
  const std::u16string_view targetName = std::u16string_view(target).substr(nameStart);
  try {
    static_cast<void>(RemoveRegularFilesIn(
        target.substr(0, nameStart - 1),
        [targetName](std::u16string_view name) { return IsLeftByEndedSave(targetName, name); }));
  } catch (...) {
    // Out of memory: the files stay for a later save to remove.
  }
}

}  // namespace sys
