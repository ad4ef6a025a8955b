#pragma once

// Text that went into code page 1251 the wrong way. UTF-8 read as code page 1251 turns each
// Russian letter into two characters, «Р» or «С» and a mark or a rare letter («Привет» reads
// «РџСЂРёРІРµС‚»); undone by a game, it would come out as other nonsense, so the guess names
// the mistake instead. Russian text in code page 1251 is almost never well-formed UTF-8: two
// letters in a row (bytes C0..FF) already break it.

#include <optional>
#include <string>
#include <string_view>

namespace slovokrut {

/// When the code page 1251 bytes `text` are well-formed UTF-8 holding at least one character
/// of two bytes or more (a last character may be cut short, as at the end of a sample): a
/// Russian sentence (UTF-8) without a closing full stop that says so, quoting the first such
/// word both ways. Otherwise nothing.
std::optional<std::string> Utf8ReadAsCp1251(std::string_view text);

}  // namespace slovokrut
