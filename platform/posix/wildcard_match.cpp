// The wildcard rule of the Windows find functions, for the POSIX folder search.
#include "platform/posix/wildcard_match.h"

#include <cstddef>

namespace sys::posix {
namespace {

constexpr char16_t FoldAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// A '?' takes any unit but a dot, as the Windows find functions read it: "clip?mov" does not
// find "clip.mov".
bool UnitMatches(char16_t patternUnit, char16_t nameUnit) {
  if (patternUnit == u'?') return nameUnit != u'.';
  return FoldAscii(patternUnit) == FoldAscii(nameUnit);
}

// A run of '?' that ends the pattern or stands before a '.' may match fewer units than it has,
// down to none, as the Windows find functions treat it: "clip?.mov" finds "clip.mov".
bool QuestionRunMayEndHere(std::u16string_view pattern, std::size_t p) {
  while (p < pattern.size() && pattern[p] == u'?') ++p;
  return p == pattern.size() || pattern[p] == u'.';
}

std::size_t SkipQuestionRun(std::u16string_view pattern, std::size_t p) {
  while (p < pattern.size() && pattern[p] == u'?') ++p;
  return p;
}

}  // namespace

// Greedy matching with one remembered star: on a mismatch the last '*' takes one more unit.
// No recursion, so no pattern can exhaust the stack.
bool WildcardMatches(std::u16string_view pattern, std::u16string_view name) {
  if (pattern == u"*.*") return true;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::u16string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == u'?' && name[n] == u'.' &&
               QuestionRunMayEndHere(pattern, p)) {
      p = SkipQuestionRun(pattern, p);
    } else if (p < pattern.size() && UnitMatches(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (starAt != std::u16string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() &&
         (pattern[p] == u'*' || (pattern[p] == u'?' && QuestionRunMayEndHere(pattern, p)))) {
    ++p;
  }
  return p == pattern.size();
}

}  // namespace sys::posix
