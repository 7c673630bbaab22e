// A strict JSON reader for the fuzz targets (RFC 8259: one value, nothing
// after it but white space, strings of valid UTF-8 with valid escapes), so
// that what the exporter writes is checked by a reader that shares no code
// with its writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox::fuzz {

// Parses one JSON text by recursive descent into a tree of values that own their strings.
// ParseJson starts a Reader at offset zero, and Value looks at the next character to pick the
// object, array, string, literal or number path, calling itself for nested values. The methods
// share the cursor At, which moves forward through In and never passes its end. A false result
// ends the whole parse, so the cursor is not rewound and the output may be left partly filled.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  std::string Text;  // a string's decoded UTF-8, a number's or literal's spelling
  std::vector<JsonValue> Items;  // an array's items, an object's values
  std::vector<std::string> Keys;  // an object's keys, one for each item

  // Linear search by decoded key. Parsing keeps duplicate keys, and the first one wins here. A
  // value that is not an object has no keys and gives null. The pointer stays good only while
  // Items is left unchanged.
  const JsonValue* Get(std::string_view key) const {
    for (std::size_t i = 0; i < Keys.size(); ++i) {
      if (Keys[i] == key) return &Items[i];
    }
    return nullptr;
  }
};

namespace json_detail {

struct Reader {
  std::string_view In;
  std::size_t At = 0;
  int Depth = 0;

  void Space() {
    while (At < In.size() && (In[At] == ' ' || In[At] == '\t' || In[At] == '\n' || In[At] == '\r')) ++At;
  }
  bool Take(char c) {
    if (At < In.size() && In[At] == c) {
      ++At;
      return true;
    }
    return false;
  }
  // Moves the cursor only on a full match, so callers can try several words in turn from the same
  // place.
  bool Literal(std::string_view word) {
    if (In.substr(At, word.size()) != word) return false;
    At += word.size();
    return true;
  }

  // Encodes one code point as one to four bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
  // 0x29). It does not check for surrogates or values above 0x10FFFF; the caller in String rules
  // both out.
  static void Append(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(std::uint32_t& value) {
    // Safe from unsigned wraparound because At is at most In.size().
    if (In.size() - At < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = In[At++];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // One UTF-8 sequence, copied; false when the bytes are not valid UTF-8.
  bool Utf8(std::string& out) {
    const auto b = static_cast<unsigned char>(In[At]);
    std::size_t length = 0;
    // Range allowed for the second byte, narrowed below for some lead bytes; later bytes always
    // use 0x80 to 0xBF.
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      // After 0xE0 a second byte under 0xA0 would be overlong; after 0xED one above 0x9F would
      // encode a surrogate, such as ED A0 80 for U+D800.
      lo = b == 0xE0 ? 0xA0 : 0x80;
      hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      // The same for four bytes: 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 at most 0x8F
      // to stay within U+10FFFF.
      lo = b == 0xF0 ? 0x90 : 0x80;
      hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (In.size() - At < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(In[At + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    out.append(In.substr(At, length));
    At += length;
    return true;
  }

  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (At < In.size()) {
      const auto c = static_cast<unsigned char>(In[At]);
      if (c == '"') {
        ++At;
        return true;
      }
      // Control characters must be escaped, so a raw newline or tab fails.
      if (c < 0x20) return false;
      // Tested before the cursor moves, since Utf8 reads the lead byte at At and advances by
      // itself.
      if (c >= 0x80) {
        if (!Utf8(out)) return false;
        continue;
      }
      ++At;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (At >= In.size()) return false;
      const char e = In[At++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!Hex4(unit)) return false;
          if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low half alone
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          Append(out, unit);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  // Checks the grammar and keeps the spelling without converting it, so no precision or range is
  // lost.
  bool Number(std::string& out) {
    const std::size_t begin = At;
    Take('-');
    // A leading zero ends the integer part. In "01" the 1 is left unread, and the caller then
    // fails on it.
    if (Take('0')) {
    } else if (At < In.size() && In[At] >= '1' && In[At] <= '9') {
      while (At < In.size() && In[At] >= '0' && In[At] <= '9') ++At;
    } else {
      return false;
    }
    if (Take('.')) {
      if (At >= In.size() || In[At] < '0' || In[At] > '9') return false;
      while (At < In.size() && In[At] >= '0' && In[At] <= '9') ++At;
    }
    if (Take('e') || Take('E')) {
      // Takes at most one sign; "1e+-2" fails at the digit test.
      if (!Take('+')) Take('-');
      if (At >= In.size() || In[At] < '0' || In[At] > '9') return false;
      while (At < In.size() && In[At] >= '0' && In[At] <= '9') ++At;
    }
    out.assign(In.substr(begin, At - begin));
    return true;
  }

  // Expects a freshly constructed v, because text and items are appended and null leaves Type at
  // its default.
  bool Value(JsonValue& v) {
    // Bounds the recursion so that deeply nested input cannot exhaust the stack: 64 nested arrays
    // pass if the innermost is empty, but a number inside it would be level 65.
    if (++Depth > 64) return false;
    Space();
    bool ok = false;
    if (At >= In.size()) {
      ok = false;
    } else if (In[At] == '{') {
      v.Type = JsonValue::Kind::Object;
      ++At;
      Space();
      ok = Take('}');
      // Leaves with ok false on any break. After a comma another key is required, so {"a":1,}
      // fails in String.
      while (!ok) {
        std::string key;
        JsonValue member;
        Space();
        if (!String(key)) break;
        Space();
        if (!Take(':') || !Value(member)) break;
        // Pushed together only once both have parsed, which keeps Keys and Items the same length.
        v.Keys.push_back(std::move(key));
        v.Items.push_back(std::move(member));
        Space();
        if (Take('}')) ok = true;
        else if (!Take(',')) break;
      }
    } else if (In[At] == '[') {
      v.Type = JsonValue::Kind::Array;
      ++At;
      Space();
      ok = Take(']');
      while (!ok) {
        JsonValue item;
        if (!Value(item)) break;
        v.Items.push_back(std::move(item));
        Space();
        if (Take(']')) ok = true;
        else if (!Take(',')) break;
      }
    } else if (In[At] == '"') {
      v.Type = JsonValue::Kind::String;
      ok = String(v.Text);
    } else if (Literal("true") || Literal("false")) {
      v.Type = JsonValue::Kind::Bool;
      ok = true;
    } else if (Literal("null")) {
      ok = true;
    } else {
      // Everything else lands here, including a stray ']' after a trailing comma; Number refuses
      // whatever does not start with a minus or a digit.
      v.Type = JsonValue::Kind::Number;
      ok = Number(v.Text);
    }
    --Depth;
    return ok;
  }
};

}  // namespace json_detail

// Parses the whole of `text` as one JSON value; false when it is not JSON.
inline bool ParseJson(std::string_view text, JsonValue& value) {
  json_detail::Reader reader{text};
  if (!reader.Value(value)) return false;
  reader.Space();
  // Anything but white space after the value leaves the cursor short of the end, so "1 2" is
  // refused.
  return reader.At == text.size();
}

}  // namespace quillbox::fuzz
