// Reading and writing the XML form of a property list with pugixml.
#include "ostrum/proplist_xml.h"

#include <charconv>
#include <new>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

#include "ostrum/utility.h"
#include "platform/unicode_codec.h"

namespace ostrum::proplist::xml {
namespace {

namespace unicode = sys::unicode;

// Turns a property list into XML text and back through a pugixml document. Writing walks the list
// recursively, values before child lists, and gives each name and text a plain attribute or a
// hexadecimal one, depending on whether XML can hold it. Reading parses the whole text first,
// checks that it has a single root element, then fills the caller's list recursively, accepting
// either form. A bad text ends in an exception, which can leave that list partly filled.
constexpr const char* kRootElement = "plist";
constexpr const char* kValueElement = "value";
constexpr const char* kListElement = "list";
constexpr const char* kNameAttribute = "name";
constexpr const char* kNameHexAttribute = "name-utf8-hex";
constexpr const char* kTextAttribute = "text";
constexpr const char* kTextHexAttribute = "text-utf16-hex";

// Files nest lists only a few levels deep; the limit keeps a hostile file from exhausting the
// stack of the recursive reader.
constexpr int kMaxDepth = 256;

// No end-of-line or white-space normalisation: values keep their CR, LF and TAB characters.
constexpr unsigned kParseOptions = pugi::parse_escapes;

// The characters of XML 1.0 documents.
bool IsXmlCharacter(char32_t value) {
  return value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
         (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
}

bool XmlCanCarry(const String16& text) {
  const char16_t* next = text.data();
  const char16_t* const end = next + text.size();
  while (next != end) {
    // The loop has no step of its own: the decoder moves `next` past the units it consumed.
    if (!IsXmlCharacter(unicode::DecodeUTF16(next, end))) return false;  // surrogates included
  }
  return true;
}

bool XmlCanCarry(const String8& text) {
  const char8_t* next = text.data();
  const char8_t* const end = next + text.size();
  while (next != end) {
    const char8_t* const start = next;
    const char32_t value = unicode::DecodeUTF8(next, end);
    // A replacement that is not the three bytes of U+FFFD itself marks malformed bytes.
    if (value == unicode::kReplacement && next - start != 3) return false;
    if (!IsXmlCharacter(value)) return false;
  }
  return true;
}

constexpr char kHexDigits[] = "0123456789abcdef";

template <class Unit>
std::string ToHex(const std::basic_string<Unit>& text) {
  constexpr int kDigits = static_cast<int>(sizeof(Unit)) * 2;
  std::string hex;
  hex.reserve(text.size() * kDigits);
  for (const Unit unit : text) {
    const auto bits = static_cast<unsigned>(unit);
    // Highest digit first, with leading zeros kept, so that each unit has a fixed width and needs
    // no separator: the char16_t 0x1F becomes "001f", the char8_t 0x41 becomes "41".
    for (int digit = kDigits - 1; digit >= 0; --digit) {
      hex.push_back(kHexDigits[(bits >> (4 * digit)) & 0xFu]);
    }
  }
  return hex;
}

template <class Unit>
std::basic_string<Unit> FromHex(std::string_view hex) {
  constexpr std::size_t kDigits = sizeof(Unit) * 2;
  // Only whole units pass, which keeps every slice below inside `hex`; an empty text passes too
  // and gives an empty string.
  if (hex.size() % kDigits != 0) throw std::runtime_error("property list: bad hexadecimal text");
  std::basic_string<Unit> text;
  text.reserve(hex.size() / kDigits);
  for (std::size_t start = 0; start < hex.size(); start += kDigits) {
    unsigned bits = 0;
    const char* const last = hex.data() + start + kDigits;
    const auto result = std::from_chars(hex.data() + start, last, bits, 16);
    // from_chars succeeds on a valid prefix, so the end must be checked as well: "00g1" parses as
    // 0 and stops at the g.
    if (result.ec != std::errc{} || result.ptr != last) {
      throw std::runtime_error("property list: bad hexadecimal text");
    }
    text.push_back(static_cast<Unit>(bits));
  }
  return text;
}

// The result points into `text` and is valid only while that string lives. A temporary will do in
// WriteText, because set_value copies the characters before the full expression ends.
const char* AsChars(const String8& text) { return reinterpret_cast<const char*>(text.c_str()); }

void WriteName(pugi::xml_node node, const String8& name) {
  if (XmlCanCarry(name)) {
    // The value is passed as a zero-terminated string; XmlCanCarry has already refused any NUL, so
    // nothing is cut off.
    node.append_attribute(kNameAttribute).set_value(AsChars(name));
  } else {
    node.append_attribute(kNameHexAttribute).set_value(ToHex(name).c_str());
  }
}

void WriteText(pugi::xml_node node, const String16& text) {
  if (XmlCanCarry(text)) {
    node.append_attribute(kTextAttribute).set_value(AsChars(utility::UTF16to8(text)));
  } else {
    node.append_attribute(kTextHexAttribute).set_value(ToHex(text).c_str());
  }
}

void WriteList(pugi::xml_node node, const PropList& list) {
  for (const auto& [name, text] : list.Values()) {
    pugi::xml_node value = node.append_child(kValueElement);
    WriteName(value, name);
    WriteText(value, text);
  }
  for (const auto& [name, child] : list.Children()) {
    pugi::xml_node childNode = node.append_child(kListElement);
    WriteName(childNode, name);
    WriteList(childNode, *child);
  }
}

// Collects the output in a string the caller owns, which must outlive the writer. pugixml may
// deliver the document in several pieces, hence the append.
class StringWriter final : public pugi::xml_writer {
public:
  explicit StringWriter(std::string& text) : text_(text) {}
  void write(const void* data, std::size_t size) override {
    text_.append(static_cast<const char*>(data), size);
  }

private:
  std::string& text_;
};

[[noreturn]] void Malformed(const char* what) {
  throw std::runtime_error(std::string("property list: ") + what);
}

String8 ReadName(pugi::xml_node node) {
  // The handle tests true when the attribute exists, even with an empty value, so an empty name is
  // accepted. If both forms are present, the plain one wins.
  if (const pugi::xml_attribute name = node.attribute(kNameAttribute)) {
    return String8(reinterpret_cast<const char8_t*>(name.value()));
  }
  if (const pugi::xml_attribute hex = node.attribute(kNameHexAttribute)) {
    return FromHex<char8_t>(hex.value());
  }
  Malformed("an entry has no name");
}

String16 ReadText(pugi::xml_node node) {
  if (const pugi::xml_attribute text = node.attribute(kTextAttribute)) {
    return utility::UTF8to16(String8(reinterpret_cast<const char8_t*>(text.value())));
  }
  if (const pugi::xml_attribute hex = node.attribute(kTextHexAttribute)) {
    return FromHex<char16_t>(hex.value());
  }
  Malformed("a value has no text");
}

void ReadList(pugi::xml_node node, PropList& list, int depth) {
  // The root is read at depth 0, so 256 levels of lists below it are accepted and the 257th
  // throws.
  if (depth > kMaxDepth) Malformed("lists nest too deeply");
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Indentation and comments do not trip this check: kParseOptions leaves out the flags that
    // would keep white-space-only text and comments as nodes.
    if (child.type() != pugi::node_element) Malformed("text outside a value");
    const std::string_view element = child.name();
    if (element == kValueElement) {
      // When a name is repeated, the last value read replaces the earlier ones.
      list.SetValue(ReadName(child), ReadText(child));
    } else if (element == kListElement) {
      // AddChild returns an empty list even for a repeated name, so the later list replaces the
      // earlier one and the two are not merged.
      ReadList(child, *list.AddChild(ReadName(child)), depth + 1);
    } else {
      Malformed("unknown element");
    }
  }
}

// The one element at the top of the document.
pugi::xml_node RootElement(const pugi::xml_document& document) {
  pugi::xml_node root;
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_pcdata) Malformed("text outside the root element");
    // The declaration may stand beside the root, so nodes of other kinds are passed over.
    if (node.type() != pugi::node_element) continue;
    if (root) Malformed("more than one root element");
    root = node;
  }
  if (!root || std::string_view(root.name()) != kRootElement) Malformed("not a property list");
  return root;
}

}  // namespace

std::string Write(const PropList& list) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  WriteList(document.append_child(kRootElement), list);

  std::string text;
  StringWriter writer(text);
  // Indenting cannot alter the data, since names and texts are attributes and the added white
  // space falls between elements.
  document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return text;
}

void Read(const std::string& text, PropList& list) {
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  // The parser answers a failed allocation with a status of its own: that is a want of memory,
  // not a malformed text, and must not make a caller set a well-formed file aside.
  if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (!result) Malformed(result.description());
  ReadList(RootElement(document), list, 0);
}

}  // namespace ostrum::proplist::xml
