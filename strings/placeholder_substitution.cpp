// Placeholder substitution. Every argument is turned into text once, in type-list order; the
// message is then walked a single time, copying its text and the texts its placeholders name.
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "ostrum/string_stream.h"
#include "ostrum/utility.h"
#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"
#include "zavo/strings/placeholders.h"

namespace Korrin::StringUtils {
namespace {

constexpr unsigned char kNumberPrecision = 3;

// The result must fit the 32-bit count, and so must the caller's count + 1 for the buffer.
constexpr std::size_t kLongestResult = std::numeric_limits<std::uint32_t>::max() - 1;

// Owns a copy of an argument list and ends it on every path out, also when a conversion throws.
class ArgumentListCopy {
public:
  explicit ArgumentListCopy(std::va_list source) { va_copy(list_, source); }
  ~ArgumentListCopy() { va_end(list_); }
  ArgumentListCopy(const ArgumentListCopy&) = delete;
  ArgumentListCopy& operator=(const ArgumentListCopy&) = delete;

  std::va_list& list() { return list_; }

private:
  std::va_list list_;
};

// The texts of the arguments. A string argument is referred to where the caller keeps it; the
// texts of numbers are collected one after the other in a single buffer.
class ArgumentTexts {
public:
  // Reads one argument for each type letter. False for a letter not in the table or a null
  // string argument.
  bool Read(const unsigned char* types, std::va_list& arguments) {
    entries_.reserve(std::char_traits<char>::length(reinterpret_cast<const char*>(types)));
    for (const unsigned char* type = types; *type != 0; ++type) {
      if (!ReadOne(*type, arguments)) return false;
    }
    return true;
  }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }

  // The text of argument `number`, counted from 1.
  [[nodiscard]] std::u16string_view Text(std::size_t number) const {
    const Entry& entry = entries_[number - 1];
    if (entry.external != nullptr) return {entry.external, entry.length};
    return std::u16string_view(rendered_.str()).substr(entry.offset, entry.length);
  }

private:
  struct Entry {
    const char16_t* external;
    std::size_t offset;
    std::size_t length;
  };

  bool ReadOne(unsigned char type, std::va_list& arguments) {
    switch (type) {
      case 'd':
        return Render(VNumberToUTF16(va_arg(arguments, double), kNumberPrecision));
      case 'h':
        return Render(ostrum::utility::NumberToHexString(va_arg(arguments, std::int32_t)));
      case 'i':
        return Render(va_arg(arguments, std::int32_t));
      case 'u':
        return Render(va_arg(arguments, std::uint32_t));
      case 'w':
        return Refer(va_arg(arguments, const char16_t*));
      default:
        return false;
    }
  }

  template <class Value>
  bool Render(const Value& value) {
    const std::size_t offset = rendered_.str().size();
    rendered_ << value;
    entries_.push_back({nullptr, offset, rendered_.str().size() - offset});
    return true;
  }

  bool Refer(const char16_t* text) {
    if (text == nullptr) return false;
    entries_.push_back({text, 0, std::char_traits<char16_t>::length(text)});
    return true;
  }

  std::vector<Entry> entries_;
  ostrum::oUTF16StringStream rendered_;
};

bool IsDecimalDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// Reads the digits at `position` and moves past them. A number too large for size_t saturates,
// so that it is simply above the number of arguments.
std::size_t ReadPlaceholderNumber(std::u16string_view message, std::size_t& position) {
  constexpr std::size_t kSaturated = std::numeric_limits<std::size_t>::max();
  std::size_t number = 0;
  for (; position < message.size() && IsDecimalDigit(message[position]); ++position) {
    const auto digit = static_cast<std::size_t>(message[position] - u'0');
    number = number > (kSaturated - digit) / 10 ? kSaturated : number * 10 + digit;
  }
  return number;
}

// Writes the result into the caller's buffer when there is one, and measures it either way.
class ResultWriter {
public:
  explicit ResultWriter(char16_t* output) : output_(output) {}

  [[nodiscard]] std::size_t length() const { return length_; }

  bool Append(char16_t unit) {
    if (length_ + 1 > kLongestResult) return false;
    if (output_ != nullptr) output_[length_] = unit;
    ++length_;
    return true;
  }

  // The text, followed by a NUL that the next write or the final terminator covers.
  bool AppendTerminated(std::u16string_view text) {
    if (text.size() > kLongestResult - length_) return false;
    if (output_ != nullptr) {
      text.copy(output_ + length_, text.size());
      output_[length_ + text.size()] = u'\0';
    }
    length_ += text.size();
    return true;
  }

  void Terminate() {
    if (output_ != nullptr) output_[length_] = u'\0';
  }

private:
  char16_t* output_;
  std::size_t length_ = 0;
};

// Walks the message; on failure the buffer keeps what was written so far.
[[nodiscard]] ResultCode Substitute(std::u16string_view message, const ArgumentTexts& arguments,
                                    ResultWriter& writer) {
  std::size_t position = 0;
  while (position < message.size()) {
    const char16_t unit = message[position++];
    if (unit != u'^') {
      if (!writer.Append(unit)) return kErr_BadParameter;
      continue;
    }
    // The unit that ends the digits is not consumed: the walk goes on from it, so a '^' there
    // starts the next placeholder.
    const std::size_t number = ReadPlaceholderNumber(message, position);
    if (number > arguments.size()) return kErr_BadParameter;
    const bool appended =
        number == 0 ? writer.Append(u'^') : writer.AppendTerminated(arguments.Text(number));
    if (!appended) return kErr_BadParameter;
  }
  writer.Terminate();
  return 0;
}

}  // namespace

ResultCode VVarArgsReplace(const char16_t* message, char16_t* output, std::uint32_t* count,
                           const unsigned char* types, std::va_list arguments) {
  if (message == nullptr) throw Zavo::ZavoVRException(kErr_NullPointer);
  if (*message == u'\0' || count == nullptr) return kErr_BadParameter;
  *count = 0;
  if (types == nullptr) return kErr_BadParameter;

  ArgumentListCopy list(arguments);
  ArgumentTexts texts;
  if (!texts.Read(types, list.list())) return kErr_BadParameter;

  ResultWriter writer(output);
  const ResultCode result = Substitute(std::u16string_view(message), texts, writer);
  *count = static_cast<std::uint32_t>(writer.length());
  return result;
}

ResultCode VReplace(const char16_t* message, char16_t* output, std::uint32_t* count,
                    const unsigned char* types, ...) {
  std::va_list arguments;
  va_start(arguments, types);
  // va_end must run even when the work throws (a null message, or out of memory).
  try {
    const ResultCode result = VVarArgsReplace(message, output, count, types, arguments);
    va_end(arguments);
    return result;
  } catch (...) {
    va_end(arguments);
    throw;
  }
}

}  // namespace Korrin::StringUtils
