/*
 * Splits the tools' JSON-lines output and parses it into ordered JSON values, either every line or
 * only the lines of one kind.
 */
#include "support/json/json_lines.h"

#include <sstream>
#include <string_view>

std::vector<nlohmann::ordered_json> JsonLinesOfKind(const std::string& text, const std::string& kind,
                                                    eBadJsonLine bad) {
  constexpr std::string_view kKindKey = "{\"kind\":\"";
  const std::string wanted = std::string(kKindKey) + kind + "\"";
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The wanted prefix includes the closing quote, so the kind "end" does not match a line of
    // kind "ending".
    if (line.starts_with(kKindKey) && !line.starts_with(wanted)) continue;
    // With Skip, a line that is no JSON comes back discarded instead of throwing, and the check
    // below drops it.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(line, nullptr, bad == eBadJsonLine::Throw);
    if (!json.is_discarded() && json.is_object() && json.contains("kind") && json["kind"] == kind) {
      lines.push_back(std::move(json));
    }
  }
  return lines;
}

std::vector<nlohmann::ordered_json> JsonLines(const std::string& text) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(text);
  // Every line is parsed, and an empty line throws here as well.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

nlohmann::ordered_json ParseJsonText(const std::string& text, eBadJsonLine bad) {
  return nlohmann::ordered_json::parse(text, nullptr, bad == eBadJsonLine::Throw);
}
