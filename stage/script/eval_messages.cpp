/*
 * Builds an evaluator message from head, named text and tail, and recognizes any such message
 * whatever it names.
 */
#include "stage/script/eval_messages.h"

std::string EvalMessage(const cEvalMessage& message, std::string_view named) {
  std::string text(message.head);
  if (!message.tail.empty()) {
    text += named;
    text += message.tail;
  }
  return text;
}

bool IsEvalMessage(std::string_view text) {
  for (const cEvalMessage& message : kEvalMessages) {
    // The length check keeps head and tail from overlapping inside a short text.
    if (message.tail.empty() ? text == message.head
                             : text.size() >= message.head.size() + message.tail.size() &&
                                   text.starts_with(message.head) && text.ends_with(message.tail)) {
      return true;
    }
  }
  return false;
}
