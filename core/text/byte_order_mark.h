#pragma once

// A text saved as UTF-16 starts with its byte order mark, U+FEFF in the order of its bytes:
// FF FE for the low byte first (what Windows calls Unicode), FE FF for the high byte first.
// Neither pair can start UTF-8, and in code page 1251 it would be the letters «яю» or «юя».

#include <optional>
#include <string_view>

namespace slovokrut {

enum class Utf16Order { LowFirst, HighFirst };

/// The order of the UTF-16 whose byte order mark starts `text`, or none without a mark.
inline std::optional<Utf16Order> Utf16MarkOrder(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return Utf16Order::LowFirst;
  if (text.starts_with("\xFE\xFF")) return Utf16Order::HighFirst;
  return std::nullopt;
}

}  // namespace slovokrut
