#pragma once

#include <string>
#include <string_view>

namespace slovokrut {

/// Appends the UTF-8 of `text` to `out`.
void EncodeUtf8(std::u32string_view text, std::string& out);

}  // namespace slovokrut
