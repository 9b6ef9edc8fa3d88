#include "records/save/format_number.h"

void FormatNumber(std::string& str, int32_t value, int32_t width, int zeroPad, int plusSign) {
  // Widened so the most negative value has a magnitude too.
  const int64_t wide = value;
  // Widened so the most negative value can be negated: 2147483648 fits in int64_t but not in
  // int32_t.
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string sign;
  if (wide < 0) {
    sign = "-";
  } else if (plusSign) {
    sign = "+";
  }
  // No padding when width is zero or less, or when the digits already fill it. Example: digits "7"
  // with width 3 need 2 pad characters.
  const std::size_t missing =
      width > 0 && static_cast<std::size_t>(width) > digits.size() ? width - digits.size() : 0;
  str = sign + std::string(missing, zeroPad ? '0' : ' ') + digits;
}

void FormatPlayTime(std::string& str, int32_t time) {
  std::string minutes;
  std::string seconds;
  std::string hundredths;
  // Worked example: 6543 gives 6543/6000 = 1 minute, 6543/100 = 65 and 65 % 60 = 5 seconds, and 43
  // hundredths. Minutes are never wrapped into hours.
  FormatNumber(minutes, time / 6000, 2, 1, 0);
  FormatNumber(seconds, time / 100 % 60, 2, 1, 0);
  FormatNumber(hundredths, time % 100, 2, 1, 0);
  str = minutes + ":" + seconds + "." + hundredths;
}

int32_t CountDigits(int32_t value) {
  // Unsigned negation also covers INT32_MIN: 0u - 0x80000000 is 0x80000000, which gives 10 digits.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}
