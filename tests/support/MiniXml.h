// A small XML reader for tests that check what a host wrote as SVG: elements
// with attributes and text, entities decoded. It rejects what an XML parser
// would reject among the things the SVG host could get wrong (unbalanced or
// mismatched tags, a bare "<" or "&", a control character, a repeated
// attribute), so a test that parses a file also proves it well formed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // character data directly inside, entities decoded
  std::vector<std::unique_ptr<XmlElement>> children;

  std::string Attribute(const std::string& key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
  // Every element below this one (depth first) with the given name.
  std::vector<const XmlElement*> All(const std::string& elementName) const;
};

// The root element, or null with a message in *error.
std::unique_ptr<XmlElement> ParseXml(const std::string& text, std::string* error);
