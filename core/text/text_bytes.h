#pragma once

namespace slovokrut {

/// How a text the core works on without converting it holds its characters: a byte each in
/// code page 1251, or UTF-8 as it came.
enum class TextBytes { Cp1251, Utf8 };

}  // namespace slovokrut
