#pragma once

#include <QString>
#include <cstddef>
#include <string>

class TButton;
class TEdit;
class TLabel;

/// The syllable of an edit box in code page 1251. Throws the core's UnfitSyllable naming the
/// character when the box holds one the syllable buffer cannot: it has no room beside the
/// bytes for a character outside the code page, and ends at a zero.
std::string SyllableText(const QString& text);

/// A syllable box as the window names it to the user: by the button beside it and, where two
/// buttons share a caption, by the label above its row.
struct SyllableBox {
  const TEdit* box;
  const TButton* button;
  const TLabel* row = nullptr;
};

/// The error box's text for a syllable longer than `limit` characters.
QString SyllableTooLongText(const SyllableBox& syllable, std::size_t limit);
