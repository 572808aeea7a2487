// Filling the concurrent-save tests' numbered property lists and telling which one a file holds.
#include "numbered_list.h"

#include <charconv>
#include <string>

namespace zavo_test {
namespace {

using ostrum::proplist::PropList;

// Builds lists whose whole content follows from a writer and a round, and recognises one by
// building it again. FillNumberedList stores both numbers and adds children whose text repeats
// them. NumberOfList reads the two numbers back, fills a fresh list from them and compares both
// lists recursively, so a child left over from another save breaks the match.
constexpr int kChildren = 8;
constexpr std::size_t kTextLength = 1024;

String16 Text(ListNumber number, int child) {
  // Writer 3, round 12, child 0 give the seven characters "3.12.0 "; 147 copies make 1029, the
  // first length not below kTextLength.
  const std::string tag = std::to_string(number.writer) + "." + std::to_string(number.round) + "." +
                          std::to_string(child) + " ";
  String16 text;
  text.reserve(kTextLength + tag.size());
  while (text.size() < kTextLength) text.append(tag.begin(), tag.end());
  return text;
}

String16 Decimal(unsigned value) {
  const std::string digits = std::to_string(value);
  return String16(digits.begin(), digits.end());
}

std::optional<unsigned> ParseDecimal(const PropList& list, const String8& name) {
  String16 text;
  if (!list.GetValue(name, text)) return std::nullopt;
  const std::string digits(text.begin(), text.end());
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" is refused by the end
  // check; empty or overflowing text sets the error.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool SameList(const PropList& left, const PropList& right) {
  if (left.Values() != right.Values() || left.Children().size() != right.Children().size()) {
    return false;
  }
  // The child counts are equal by now, so this second iterator cannot run past the end; children
  // are paired by position and their names must agree.
  auto other = right.Children().begin();
  for (const auto& [name, child] : left.Children()) {
    if (name != other->first || !SameList(*child, *other->second)) return false;
    ++other;
  }
  return true;
}

}  // namespace

void FillNumberedList(PropList& list, ListNumber number) {
  list.SetValue(u8"writer", Decimal(number.writer));
  list.SetValue(u8"round", Decimal(number.round));
  for (int child = 0; child < kChildren; ++child) {
    const std::string name = "child" + std::to_string(child);
    list.AddChild(String8(name.begin(), name.end()))->SetValue(u8"text", Text(number, child));
  }
}

std::optional<ListNumber> NumberOfList(const PropList& list) {
  const std::optional<unsigned> writer = ParseDecimal(list, u8"writer");
  const std::optional<unsigned> round = ParseDecimal(list, u8"round");
  if (!writer || !round) return std::nullopt;
  PropList expected;
  FillNumberedList(expected, {*writer, *round});
  if (!SameList(list, expected)) return std::nullopt;
  return ListNumber{*writer, *round};
}

}  // namespace zavo_test
