#pragma once

// The quick way through Unicode text for the transformations that change Russian letters one
// at a time and leave every other character as it is: the letter substitutions and the
// syllable insertion. The letters are the characters U+0400 .. U+047F, in UTF-8 the two-byte
// sequences D0 xx and D1 xx, in UTF-16 one unit each. Each is written out from a table made by
// running the transformation itself on the letter, and everything else is copied, so the text
// never goes through code page 1251.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/kernels/byte_kernels.h"

namespace slovokrut {

class LetterRewrite {
 public:
  /// Transforms code page 1251 text in place, throwing TransformError for a text it refuses.
  using Transform = std::function<void(std::string&)>;

  /// The rewrite that does what `transform` does to a text one character at a time, or
  /// nullptr when `transform` changes a character that is no such letter, or refuses one
  /// (then the tables cannot stand in for it). `transform` must treat each byte on its own,
  /// as the substitutions and the insertion do; it is not kept.
  static std::unique_ptr<LetterRewrite> For(const Transform& transform);

  /// Whether the insertion (or, `decode`, its undoing) has a quick way: the insertion
  /// changes each letter on its own, but its decoding looks at what follows a letter, which no
  /// table can stand in for. A front end that keeps code page 1251 takes the quick insertion
  /// by InsertSyllableInto instead of a rewrite.
  static bool HasQuickInsertion(bool decode);

  /// The rewrite that inserts `syllable` (code page 1251) in `mode`, or nullptr where
  /// HasQuickInsertion says there is none.
  static std::unique_ptr<LetterRewrite> ForInsertion(InsertMode mode, std::string_view syllable,
                                                     bool decode);

  /// The rewrite of the substitution `table` (either way).
  static std::unique_ptr<LetterRewrite> ForSubstitution(const SubstitutionTable& table);

  /// Rewrites UTF-8 `in` into `out`, which holds MaxUtf8Output(in.size()) bytes, up to its
  /// first byte that is not valid UTF-8. Returns the bytes of `in` done and sets `produced`.
  std::size_t RewriteUtf8(std::string_view in, char* out, std::size_t& produced) const;

  /// Rewrites UTF-16 `in` into `out`, which holds MaxUtf16Output(in.size()) units, and
  /// returns the units written. A unit that is no letter is copied, a lone surrogate too.
  std::size_t RewriteUtf16(std::u16string_view in, char16_t* out) const;

  /// Most bytes of UTF-8 output for one byte of input.
  std::size_t Utf8Growth() const;

  /// The room the rewrites need for an input of the given size whatever it holds; these and
  /// Utf16Room throw OutOfMemory for a room that does not fit in std::size_t.
  std::size_t MaxUtf8Output(std::size_t inputBytes) const;
  std::size_t MaxUtf16Output(std::size_t inputUnits) const;

  /// The room RewriteUtf16 needs for `in` itself: the units it writes and the slack its
  /// copies may touch beyond them.
  std::size_t Utf16Room(std::u16string_view in) const;

  /// How the entries of a table are copied: each as long as the letter it stands for, sixteen
  /// bytes each of which the entry's length are kept, or each by its own length.
  enum class Copy { Same, Block, Any };

 private:
  template <typename CharT>
  struct Table {
    Copy copy = Copy::Same;
    std::size_t longest = 0;             // units of the longest entry
    std::vector<CharT> pool;             // the entries
    std::vector<std::uint32_t> offsets;  // of each entry in `pool`
    std::vector<std::uint32_t> lengths;  // of each entry
  };

  LetterRewrite() = default;

  template <typename CharT>
  static Table<CharT> MakeTable(const std::vector<std::basic_string<CharT>>& entries);

  Table<char> utf8_;
  Table<char16_t> utf16_;
  // Where every letter becomes a letter: the vector kernel's form of `utf8_`.
  std::optional<LetterMap> letters_;
  // The letters whose entries in `utf8_` are not the letters themselves.
  LetterSet grown_;
  // The units each of those adds in UTF-16 where all add as many (an insertion), so that the
  // room for a text is counted by its letters of `grown_` alone.
  std::optional<std::size_t> unitGrowth_;
};

}  // namespace slovokrut
