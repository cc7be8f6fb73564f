/*
 * Decodes each character, a stray byte as U+FFFD, and writes it back with control characters
 * replaced, so the result is valid UTF-8.
 */
#include "text/visible_text.hpp"

#include "text/utf8.hpp"

namespace dayvane {

std::string visibleUtf8(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint next = codePointAt(text, at);
    appendUtf8(visible, visibleCharacter(next.character));
    at += next.length;
  }
  return visible;
}

}  // namespace dayvane
