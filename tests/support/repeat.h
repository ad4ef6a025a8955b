#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slovokrut::test {

/// `piece` written `times` times over.
std::string Repeat(std::string_view piece, std::size_t times);
std::u16string Repeat(std::u16string_view piece, std::size_t times);

}  // namespace slovokrut::test
