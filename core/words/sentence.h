#pragma once

// A message as it stands on its own, in the window's error box or under a button of the page.
// The core words its refusals as the command line shows them, after «slovokrut-cli:» and a
// place: without a closing full stop, and most in lower case.

#include <string>
#include <string_view>

namespace slovokrut {

/// `words` as a sentence: a small letter that opens it becomes its capital (CapitalOf, for
/// the Latin and Russian letters), and a full stop closes it unless it ends in a mark that
/// ends a sentence already (. ! ? …) or one after which a full stop would not stand (, ; : -
/// and white space). Empty words stay empty. In UTF-8, and in UTF-16 for the front ends that
/// hold their texts so, a lone surrogate kept.
std::string Sentence(std::string_view words);
std::u16string Sentence(std::u16string_view words);

}  // namespace slovokrut
