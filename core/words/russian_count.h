#pragma once

#include <cstddef>
#include <string_view>

namespace slovokrut {

/// Of the three forms a Russian noun takes after a number, the one `count` asks for: `one`
/// after 1, 21, 101 …, `few` after 2 to 4, 22 to 24 …, `many` after the rest, 11 to 14 among
/// them. In the genitive, as after «после», `few` and `many` are the same plural.
constexpr std::string_view CountForm(std::size_t count, std::string_view one, std::string_view few,
                                     std::string_view many) {
  const std::size_t lastTwo = count % 100;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  const std::size_t last = count % 10;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

}  // namespace slovokrut
