#pragma once
// The lines of one kind in the JSON-lines output of build/gamerun and
// build/stagerun. Both print "kind" as each line's first key, so a line that
// starts by naming another kind is passed over unparsed: a test asking a long
// run for a few kinds in turn otherwise parsed every line each time. A line
// that does not start as the tools print is parsed and checked as before.
//
// The parsing lives in a library of its own, optimised as the libraries are:
// the test programs are built for compile speed, and parsing is the one heavy
// thing many of their tests do themselves.
//
//   for (const auto& end : JsonLinesOfKind(run.out, "end")) ...

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class eBadJsonLine { Throw, Skip };

std::vector<nlohmann::ordered_json> JsonLinesOfKind(const std::string& text, const std::string& kind,
                                                    eBadJsonLine bad = eBadJsonLine::Throw);
// Every line; a line that is no JSON throws.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& text);
// One JSON text (a file the tools wrote); Skip gives a discarded value for bad text.
nlohmann::ordered_json ParseJsonText(const std::string& text, eBadJsonLine bad = eBadJsonLine::Throw);
