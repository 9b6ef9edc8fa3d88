#include "fuzz/stage_gen/fuzz_code.h"

#include <array>
#include <iterator>
#include <string_view>

#include "stage/script/eval_keywords.h"

namespace {

// Groups and calls nest this deep at most; each holds up to three operands.
constexpr int32_t kDepth = 2;
constexpr int32_t kOperands = 3;
// One draw in this many is an extreme.
constexpr int32_t kExtremeShare = 5;

// Literals at the ends of the variables' range, of int32 and past it (read
// saturated), and a word that is no number (read as 0).
constexpr std::string_view kExtremeLiterals[] = {"0",          "-1",          "999999",      "-999999",
                                                 "1000000",    "2147483647",  "-2147483648", "99999999999",
                                                 "-99999999999", "x"};
// Divisors no state can make 0.
constexpr std::string_view kDivisors[] = {"1", "2", "3", "7", "-1", "-2", "999999", "2147483647", "-2147483648"};
// Variable indexes at the ends of the vectors (1001 entries) and outside
// them; an empty index reads as 0.
constexpr std::string_view kExtremeIndexes[] = {"0", "1000", "1001", "-1", "2147483647", "99999999999", ""};
// Names before a full stop that are no object.
constexpr std::string_view kUnknownObjects[] = {"foo", "1", "tg5", "TG", "my1", "sy"};
// What a call of rand() may hold besides two arguments.
constexpr std::string_view kBadArguments[] = {"", "1", "1, 2, 3", ", 1", "1,", "(1, 2)"};
// The characters of the language, for jumbles.
constexpr std::string_view kJumble = " ()=+-*/%.,0123456789CSmytgplsv";

template <class T, std::size_t N>
const T& Choose(cFuzzBytes& in, const T (&choices)[N]) {
  return choices[in.Range(0, static_cast<int32_t>(N) - 1)];
}

template <std::size_t N>
std::string_view PickWord(cFuzzBytes& in, const std::array<std::string_view, N>& table) {
  return table[static_cast<std::size_t>(in.Range(0, static_cast<int32_t>(N) - 1))];
}

class cLineDraw {
 public:
  explicit cLineDraw(cFuzzBytes& in) : m_In(in) {}

  std::string Line() {
    std::string line = Statement();
    if (m_In.Chance(4)) line += " " + Statement();
    return line;
  }

  std::string Faulty() {
    switch (m_In.Range(0, 7)) {
      case 0: {  // cut short: may leave a group or a call open
        const std::string line = Line();
        return line.substr(0, static_cast<std::size_t>(m_In.Range(0, static_cast<int32_t>(line.size()))));
      }
      case 1: {  // dividing by what may be 0
        const std::string divisor = m_In.Chance(3) ? "0" : Operand(kDepth - 1, false);
        return Word() + " = " + Operand(kDepth - 1) + (m_In.Chance(2) ? " / " : " % ") + divisor;
      }
      case 2:  // assigning to a literal or to the result of an assignment
        return m_In.Chance(2) ? Literal() + " = " + Expression(kDepth) : Word() + " = " + Word() + " = " + Expression(1);
      case 3:
        return std::string(Choose(m_In, kUnknownObjects)) + "." + std::string(PickWord(m_In, kEvalStatuses)) + " = " +
               Expression(1);
      case 4:
        return Word() + " = rand(" + std::string(Choose(m_In, kBadArguments)) + ")";
      case 5:  // an operator at an end or beside another
        switch (m_In.Range(0, 2)) {
          case 0: return Operator(true) + " " + Expression(1);
          case 1: return Word() + " = " + Expression(1) + " " + Operator(true);
          default: return Word() + " = " + Operand(0) + " " + Operator(true) + " " + Operator(true) + " " + Operand(0);
        }
      case 6:  // words run together, a name that is no function
        return m_In.Chance(2) ? Word() + "=" + Literal() + "+" + Literal() : Word() + " = abs(" + Literal() + ")";
      default: {
        std::string jumble;
        const int32_t length = m_In.Range(1, 24);
        const int32_t last = static_cast<int32_t>(kJumble.size()) - 1;
        for (int32_t i = 0; i < length; ++i) jumble += kJumble[static_cast<std::size_t>(m_In.Range(0, last))];
        return jumble;
      }
    }
  }

 private:
  std::string Statement() { return Word() + " = " + Expression(kDepth); }

  // Operands joined by operators; with sound divisors only a literal other
  // than 0 follows "/" and "%" (the reduction never puts anything else there).
  std::string Expression(int32_t depth, bool bSoundDivisors = true) {
    std::string text = Operand(depth, bSoundDivisors);
    const int32_t operands = m_In.Range(1, kOperands);
    for (int32_t i = 1; i < operands; ++i) {
      const std::string op = Operator();
      const bool bDivides = op == "/" || op == "%";
      text += " " + op + " " + (bDivides && bSoundDivisors ? std::string(Choose(m_In, kDivisors)) : Operand(depth, bSoundDivisors));
    }
    return text;
  }

  std::string Operand(int32_t depth, bool bSoundDivisors = true) {
    switch (m_In.Range(0, depth > 0 ? 3 : 1)) {
      case 0: return Literal();
      case 1: return Word();
      case 2: return "(" + Expression(depth - 1, bSoundDivisors) + ")";
      default:
        return "rand(" + Expression(depth - 1, bSoundDivisors) + ", " + Expression(depth - 1, bSoundDivisors) + ")";
    }
  }

  // An arithmetic operator; with the assignment too where any will do.
  std::string Operator(bool bAssignToo = false) {
    const int32_t last = static_cast<int32_t>(kEvalOperators.size()) - 1;
    return std::string(kEvalOperators[static_cast<std::size_t>(m_In.Range(bAssignToo ? 0 : 1, last))]);
  }

  std::string Literal() {
    if (m_In.Chance(kExtremeShare)) return std::string(Choose(m_In, kExtremeLiterals));
    return std::to_string(m_In.Range(-10, 10));
  }

  // A word that stores, with an object prefix one time in two.
  std::string Word() {
    std::string word = m_In.Chance(2) ? std::string(PickWord(m_In, kEvalObjects)) + "." : std::string();
    switch (m_In.Range(0, 2)) {
      case 0: {
        word += PickWord(m_In, kEvalVariablePrefixes);
        word += m_In.Chance(kExtremeShare) ? std::string(Choose(m_In, kExtremeIndexes)) : std::to_string(m_In.Range(1, 8));
        return word;
      }
      case 1: return word + std::string(PickWord(m_In, kEvalStatuses));
      default: return word + std::string(PickWord(m_In, kEvalSystemValues));
    }
  }

  cFuzzBytes& m_In;
};

}  // namespace

std::string FuzzCodeLine(cFuzzBytes& in, bool bFaults) {
  cLineDraw draw(in);
  if (bFaults && in.Chance(2)) return draw.Faulty();
  return draw.Line();
}
