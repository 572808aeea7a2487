// The error category of the library's result codes.
#include <string>
#include <system_error>

#include "zavo/frame/result_codes.h"
#include "zavo/modern/errors.h"

namespace zavo {
namespace {

class ResultCategory final : public std::error_category {
public:
  [[nodiscard]] const char* name() const noexcept override { return "zavo result"; }
  [[nodiscard]] std::string message(int value) const override {
    return Zavo::ResultCodeText(static_cast<ResultCode>(value));
  }
};

}  // namespace

const std::error_category& result_category() noexcept {
  static const ResultCategory category;
  return category;
}

}  // namespace zavo
