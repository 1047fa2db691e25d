#include "code_page.h"

#include <iconv.h>
#include <cerrno>
#include <optional>

namespace profile {
namespace {

bool IsCp932Trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The length of the well-formed UTF-8 sequence at the start of text, or 1 for a stray byte, so that
// one character the target lacks becomes one "?".
std::size_t Utf8SkipLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

std::size_t Cp932SkipLength(std::string_view text) { return Cp932CharLength(text, 0); }

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One iconv descriptor per direction and thread, opened at its first use: opening one costs more
// than converting a short value, and reads convert every name and value they pass.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted text; a character that cannot be converted becomes "?" when skip_length says
  // how long it is, and fails the whole conversion (nothing) when it is null.
  std::optional<std::string> Run(std::string_view in, std::size_t (*skip_length)(std::string_view)) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.resize(in.size() * 3 + 16);
    std::size_t used = 0;
    while (!in.empty()) {
      char* in_ptr = const_cast<char*>(in.data());
      std::size_t in_left = in.size();
      char* out_ptr = out.data() + used;
      std::size_t out_left = out.size() - used;
      const std::size_t result = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      const int error = errno;
      in.remove_prefix(in.size() - in_left);
      used = out.size() - out_left;
      if (result != static_cast<std::size_t>(-1)) break;
      if (error == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // An invalid or unconvertible character, or one cut off at the end.
      if (skip_length == nullptr) return std::nullopt;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      if (used == out.size()) out.resize(out.size() * 2);
      out[used++] = '?';
      in.remove_prefix(skip_length(in));
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromCp932() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

// Without a working converter only ASCII passes; everything else becomes "?".
std::string AsciiOnly(std::string_view text, std::size_t (*skip_length)(std::string_view)) {
  std::string out;
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    text.remove_prefix(c < 0x80 ? 1 : skip_length(text));
  }
  return out;
}

// ASCII is the same in both encodings.
std::string Convert(Converter& converter, std::string_view in, std::size_t (*skip_length)(std::string_view)) {
  if (IsAscii(in)) return std::string(in);
  return converter.ok() ? *converter.Run(in, skip_length) : AsciiOnly(in, skip_length);
}

}  // namespace

bool IsCp932LeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t Cp932CharLength(std::string_view text, std::size_t pos) {
  return pos + 1 < text.size() && IsCp932LeadByte(text[pos]) && IsCp932Trail(static_cast<unsigned char>(text[pos + 1]))
             ? 2
             : 1;
}

std::string Utf8ToCp932(std::string_view utf8) { return Convert(ToCp932(), utf8, Utf8SkipLength); }

std::string Cp932ToUtf8(std::string_view cp932) { return Convert(FromCp932(), cp932, Cp932SkipLength); }

std::optional<std::string> Utf8ToCp932Exactly(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  if (!ToCp932().ok()) return std::nullopt;
  return ToCp932().Run(utf8, nullptr);
}

std::size_t Utf8PrefixLength(std::string_view utf8, std::size_t max_bytes) {
  if (utf8.size() <= max_bytes) return utf8.size();
  std::size_t length = max_bytes;
  // Step back over at most three continuation bytes to the start of the character that the limit cuts.
  for (int step = 0; step < 3 && length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80; ++step) {
    --length;
  }
  return length;
}

}  // namespace profile
