#pragma once
// The messages the script language shows for a text it cannot run, each as
// the words before and after what it names (the function, the object, the
// text being reduced; nothing for the others). One table for the evaluator,
// which shows them, and for those that play scripts with such texts on
// purpose and must tell the language's own reports from other errors.
//
//   ShowErrorMessage(EvalMessage(kEvalDivisionByZero, "C1 = 7 / 0"));
//   IsEvalMessage("0除算が行われました！(C1 = 7 / 0)");   // true

#include <array>
#include <string>
#include <string_view>

struct cEvalMessage {
  std::string_view head;
  std::string_view tail;  // empty when the message names nothing
};

inline constexpr cEvalMessage kEvalMissingParen = {"\")\"が見つかりません！", ""};
inline constexpr cEvalMessage kEvalBadArguments = {"関数 ", " の引数が不正です！"};
inline constexpr cEvalMessage kEvalUnknownObject = {"オブジェクト \"", ".\" が認識できません！"};
inline constexpr cEvalMessage kEvalBadAssignment = {"代入先が不正です！", ""};
inline constexpr cEvalMessage kEvalDivisionByZero = {"0除算が行われました！(", ")"};

inline constexpr std::array<cEvalMessage, 5> kEvalMessages = {kEvalMissingParen, kEvalBadArguments, kEvalUnknownObject,
                                                              kEvalBadAssignment, kEvalDivisionByZero};

// The message naming named (ignored by a message that names nothing).
std::string EvalMessage(const cEvalMessage& message, std::string_view named = {});

// Whether text is one of the messages above, whatever it names.
bool IsEvalMessage(std::string_view text);
