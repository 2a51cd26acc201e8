/*
 * Prints a JSON document in a fixed layout: the two outer levels get their own line breaks, and
 * what lies deeper goes to a recursive one-line form. Keys and plain values share one path, so
 * both are quoted and escaped alike.
 */
#include "tools/save/JsonLayout.h"

namespace Vellmora::savetool {

namespace {

// The replace handler keeps dump from throwing on invalid UTF-8.
std::string Scalar(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string JsonLayout::Compact(const nlohmann::ordered_json& value) {
  std::string text;
  if (value.is_object()) {
    text += '{';
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it != value.begin()) text += ", ";
      text += Scalar(it.key()) + ": " + Compact(it.value());
    }
    return text + '}';
  }
  if (value.is_array()) {
    text += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) text += ", ";
      text += Compact(value[i]);
    }
    return text + ']';
  }
  return Scalar(value);
}

std::string JsonLayout::Member(const nlohmann::ordered_json& value) {
  bool ofObjects = value.is_array() && !value.empty();
  // A scalar iterates as itself here, but ofObjects is already false then and stays so. An empty
  // array also takes the one-line form and prints as [].
  for (const auto& element : value) ofObjects = ofObjects && element.is_object();
  if (!ofObjects) return Compact(value);
  std::string text = "[\n";
  for (std::size_t i = 0; i < value.size(); ++i) {
    text += "    " + Compact(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
  }
  return text + "  ]";
}

std::string JsonLayout::Print(const nlohmann::ordered_json& document) {
  if (!document.is_object() || document.empty()) return Compact(document) + '\n';
  std::string text = "{\n";
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it != document.begin()) text += ",\n";
    text += "  " + Scalar(it.key()) + ": " + Member(it.value());
  }
  return text + "\n}\n";
}

}  // namespace Vellmora::savetool
