#pragma once
// A line of the script language that "コードの実行" runs, drawn from the
// language's grammar (fuzz_bytes.h): assignments to every kind of word that
// stores (common and stage variables, the statuses under every object
// prefix, the system values), operands of every kind (literals, those words,
// groups, rand()), operators of every level, and one draw in five at an
// extreme: a literal at the ends of int32 or past them, a variable index at
// the ends of its vector or outside it.
//
// A sound line shows no error whatever the state it meets: it divides only
// by literals other than 0 and assigns only to words that store (an empty
// target slot, a variable index outside its vector and a status of no chara
// fail without a message). With faults, one line in two may be one the
// language reports (eval_messages.h): cut short, dividing by what may be 0,
// assigning to a result, naming an unknown object, rand() with other than
// two arguments, an operator without an operand, words run together, or a
// jumble of the language's characters.
//
//   std::string sound = FuzzCodeLine(in, false);   // "tg2.hp = (S3 + 1) * 2"
//   std::string any = FuzzCodeLine(in, true);      // also "C1 = 7 / (S2 - 1"

#include <string>

#include "fuzz/stage_gen/fuzz_bytes.h"

std::string FuzzCodeLine(cFuzzBytes& in, bool bFaults);
